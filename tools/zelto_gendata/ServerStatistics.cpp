/*
 * Refreshes a PostgreSQL server's planner statistics by running ANALYZE over a new ODBC session
 * opened from the same login details. Any other server is left alone.
 */
#include "ServerStatistics.h"

#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/Session.h"
#include "platform/odbc/Statement.h"

namespace gendata {

void refreshStatistics(const QString& server, const QString& database, const QString& user, const QString& password)
{
    using namespace ado::odbc;
    // No connection is opened for servers that are not PostgreSQL.
    if (!ado::isPostgreSqlServer(server))
        return;
    const ConnectionTarget target = connectionTarget({server, database, user, password}, {});
    // The session is separate from the load's connection and closes when it leaves scope.
    const std::unique_ptr<Session> session = Session::connect(target.odbcString, 30, Dialect::PostgreSql);
    Statement(*session).execute(QStringLiteral("ANALYZE"));
}

} // namespace gendata
