#pragma once

#include <QString>

namespace ado {

// One value of an ODBC connection string, in braces ("}" doubled) when it holds
// a character that would end it or start another attribute, begins with a
// quote, or has blanks around it.
QString odbcValue(const QString& value);

// Whether a server value is the "pg:HOST[:PORT]" form (blind to case and to
// blanks around it).
bool isPostgreSqlServer(const QString& server);

} // namespace ado
