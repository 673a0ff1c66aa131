#pragma once

#include "platform/variant/Variant.h"

#include <QString>

namespace ado::odbc {

// Reading the rows of the driver's catalogue functions (SQLTables, SQLColumns).

inline QString catalogText(const vb::Variant& v)
{
    return v.type() == vb::VarType::String ? v.stringValue() : QString();
}

inline long catalogNumber(const vb::Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return 0;
    return v.type() == vb::VarType::String ? v.stringValue().toLong() : static_cast<long>(v.intValue());
}

// The server's own schemas, never shown as the program's tables.
inline bool isSystemSchema(const QString& schema)
{
    for (const char* s : {"pg_catalog", "information_schema", "pg_toast", "sys"})
        if (schema.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace ado::odbc
