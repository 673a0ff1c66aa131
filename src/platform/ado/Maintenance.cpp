#include "platform/ado/Maintenance.h"

#include "platform/ado/Connection.h"
#include "platform/engine/DatabaseEngine.h"

namespace ado {

QString serverToolsAdvice()
{
    return QStringLiteral("La base de datos está en un servidor: cópiela y verifíquela con las herramientas del "
                          "servidor (en PostgreSQL pg_dump y pg_restore; en SQL Server BACKUP DATABASE y "
                          "DBCC CHECKDB).");
}

QString engineName(const Connection& connection)
{
    const DatabaseEngine* engine = connection.databaseEngine();
    return engine ? engine->kindName() : QStringLiteral("sin conexión");
}

QString databaseFile(const Connection& connection)
{
    const DatabaseEngine* engine = connection.databaseEngine();
    return engine ? engine->databaseFile() : QString();
}

MaintenanceOutcome copyDatabase(Connection& connection, const QString& destination)
{
    DatabaseEngine* engine = connection.databaseEngine();
    if (!engine || engine->databaseFile().isEmpty())
        return {false, {serverToolsAdvice()}};
    const QString failure = engine->copyFile(destination);
    if (!failure.isEmpty())
        return {false, {QStringLiteral("No se pudo copiar la base de datos: ") + failure}};
    return {true, {}};
}

MaintenanceOutcome checkDatabase(Connection& connection)
{
    DatabaseEngine* engine = connection.databaseEngine();
    if (!engine || engine->databaseFile().isEmpty())
        return {false, {serverToolsAdvice()}};
    QStringList problems = engine->checkFile();
    return {problems.isEmpty(), problems};
}

MaintenanceOutcome quickCheckDatabase(Connection& connection)
{
    DatabaseEngine* engine = connection.databaseEngine();
    if (!engine || engine->databaseFile().isEmpty())
        return {true, {}};
    QStringList problems = engine->quickCheckFile();
    return {problems.isEmpty(), problems};
}

} // namespace ado
