#include "platform/ado/Maintenance.h"

#include "platform/ado/Connection.h"
#include "platform/odbc/ServerEngine.h"
#include "platform/odbc/Session.h"
#include "platform/sqlite/Backup.h"
#include "platform/sqlite/Engine.h"

namespace ado {

QString serverToolsAdvice()
{
    return QStringLiteral("La base de datos está en un servidor: cópiela y verifíquela con las herramientas del "
                          "servidor (en PostgreSQL pg_dump y pg_restore; en SQL Server BACKUP DATABASE y "
                          "DBCC CHECKDB).");
}

QString engineName(const Connection& connection)
{
    if (connection.engine())
        return QStringLiteral("SQLite (archivo)");
    const auto* server = dynamic_cast<const odbc::ServerEngine*>(connection.databaseEngine());
    if (!server)
        return QStringLiteral("sin conexión");
    return server->session().dialect() == odbc::Dialect::PostgreSql ? QStringLiteral("PostgreSQL")
                                                                      : QStringLiteral("SQL Server");
}

QString databaseFile(const Connection& connection)
{
    const Engine* embedded = connection.engine();
    return embedded ? embedded->path() : QString();
}

MaintenanceOutcome copyDatabase(Connection& connection, const QString& destination)
{
    Engine* embedded = connection.engine();
    if (!embedded)
        return {false, {serverToolsAdvice()}};
    const QString failure = sqlite::backupTo(*embedded, destination);
    if (!failure.isEmpty())
        return {false, {QStringLiteral("No se pudo copiar la base de datos: ") + failure}};
    return {true, {}};
}

MaintenanceOutcome checkDatabase(Connection& connection)
{
    Engine* embedded = connection.engine();
    if (!embedded)
        return {false, {serverToolsAdvice()}};
    QStringList problems = sqlite::checkIntegrity(*embedded);
    return {problems.isEmpty(), problems};
}

} // namespace ado
