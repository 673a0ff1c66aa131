#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/variant/Variant.h"

#include <sqlite3.h>

namespace ado::sqlite {

// A stored value as the recordset returns it: dates as Date, money as
// Currency, bit as Boolean, by the column's declared type.
vb::Variant readValue(sqlite3_stmt* stmt, int index, const ColumnInfo& column);
RawValue readRaw(sqlite3_stmt* stmt, int index);

// Binds a value for a write: dates as "YYYY-MM-DD HH:MM:SS", Boolean as 0/1.
void bindValue(sqlite3_stmt* stmt, int index, const vb::Variant& value);
void bindRaw(sqlite3_stmt* stmt, int index, const RawValue& value);

// The stored text of a date.
QString storedDate(double oleDate);

} // namespace ado::sqlite
