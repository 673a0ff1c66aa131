/*
 * Builds the program's start-up parameter string for a test database, first making sure a server
 * login exists for the user when the tests run on the server.
 */
#include "support/db/ProgramStart.h"

#include "support/TestServer.h"

namespace testsupport {

void ensureProgramUser(const QString& user)
{
    if (onServer())
        ServerDatabase::ensureLogin(*testServer(), user);
}

QString startupParameters(const TestDatabase& db, const QString& user)
{
    ensureProgramUser(user);
    return QStringLiteral("@Server=%1;@DbName=%2;@Usuario=%3;@Password=;").arg(db.server(), db.databaseName(), user);
}

} // namespace testsupport
