#pragma once

#include <QString>
#include <QStringList>

namespace ado {

class Connection;

// Copy and check of the database behind an open connection. Only the
// embedded file is copied and checked here; a server keeps its own tools,
// and the outcome says which.
struct MaintenanceOutcome {
    bool done = false; // the copy was made / the check ran and found nothing
    QStringList lines; // what to tell the user: the problems found, or why not
};

// The database file of an embedded connection; empty on a server.
QString databaseFile(const Connection& connection);

// A consistent copy of the open database into destination (a new file).
MaintenanceOutcome copyDatabase(Connection& connection, const QString& destination);
// The integrity and foreign-key checks of the open database.
MaintenanceOutcome checkDatabase(Connection& connection);
// The quick check before writing into the open database: done when it is
// sound (or on a server, which keeps its own checks); lines say what is wrong.
MaintenanceOutcome quickCheckDatabase(Connection& connection);

// The kind of database the connection reaches, for the user:
// "SQLite (archivo)", "PostgreSQL", "SQL Server"; "sin conexión" when closed.
QString engineName(const Connection& connection);

// What to use instead on a database server.
QString serverToolsAdvice();

} // namespace ado
