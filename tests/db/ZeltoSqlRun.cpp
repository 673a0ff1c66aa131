#include "db/ZeltoSqlRun.h"

#include "support/TestServer.h"

#include <QProcess>

namespace dbtest {

ProgramRun runZeltoSql(const testsupport::TestDatabase& target, const QStringList& arguments, const QByteArray& input)
{
    QStringList args;
    if (target.path().isEmpty()) {
        const auto server = testsupport::testServer();
        args << QStringLiteral("--server") << server->server << QStringLiteral("--database") << target.databaseName()
             << QStringLiteral("--user") << server->user;
    } else {
        args << target.path();
    }
    QProcess p;
    p.start(QStringLiteral(ZELTO_SQL_PROGRAM), args + arguments);
    p.write(input);
    p.closeWriteChannel();
    ProgramRun out;
    // However long it takes; ctest's own timeout bounds a hang.
    if (!p.waitForFinished(-1))
        return out;
    out.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    out.output = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return out;
}

} // namespace dbtest
