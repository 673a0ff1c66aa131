#pragma once

#include "platform/ado/ColumnInfo.h"
#include "platform/odbc/Session.h"
#include "platform/variant/Variant.h"

#include <optional>

namespace ado::odbc {

// Reads every row of the statement's current result: blocks of rows bound
// column by column, or one row at a time read in pieces when a column is a
// long text or binary. Values come as the columns' ADO types.
std::vector<Row> fetchAll(const Session& session, SQLHSTMT stmt, const std::vector<ColumnInfo>& columns);

// An exact amount from a decimal text ("-12.34567" rounds to -12.3457);
// nothing when the text is no number or does not fit a Currency.
std::optional<vb::Currency> currencyFromText(QStringView text);

} // namespace ado::odbc
