#pragma once

#include <QString>

namespace ado::odbc {

// The SQL a server takes: SQL Server runs the program's statements as
// written; PostgreSQL needs them translated.
enum class Dialect { SqlServer, PostgreSql };

// From the driver's SQL_DBMS_NAME ("Microsoft SQL Server", "PostgreSQL", ...).
// A server that is not PostgreSQL gets the statements as written.
Dialect dialectForDbms(const QString& dbmsName);

// A name quoted as the dialect quotes names: "name" or [name].
QString quotedName(const QString& name, Dialect dialect);

} // namespace ado::odbc
