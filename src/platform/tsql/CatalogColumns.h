#pragma once

#include "platform/tsql/Translator.h"

#include <QString>

// The columns of SQL Server's catalogue views as the translator describes
// them (CatalogViews.cpp, ConstraintViews.cpp): names as nvarchar(128),
// numbers as int, dates as datetime.
namespace tsql {

inline Column textColumn(const char* name)
{
    return Column{QString::fromLatin1(name), QStringLiteral("nvarchar(128)"), TypeClass::Text, 128, false, false};
}

inline Column intColumn(const char* name)
{
    return Column{QString::fromLatin1(name), QStringLiteral("int"), TypeClass::Integer, 0, false, false};
}

inline Column dateColumn(const char* name)
{
    return Column{QString::fromLatin1(name), QStringLiteral("datetime"), TypeClass::Date, 0, false, false};
}

} // namespace tsql
