/*
 * Reads the choice of test server and engine from the environment.
 */
#include "support/TestServer.h"

namespace testsupport {

std::optional<TestServer> testServer()
{
    const QString value = qEnvironmentVariable("ZELTO_TEST_SERVER").trimmed();
    if (!value.startsWith(QLatin1String("pg:"), Qt::CaseInsensitive))
        return std::nullopt;
    TestServer s;
    s.server = value;
    const QString hostPort = value.mid(3);
    const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
    s.host = colon < 0 ? hostPort : hostPort.left(colon);
    s.port = colon < 0 ? 5432 : hostPort.mid(colon + 1).toInt();
    return s;
}

bool serverEngineRequested()
{
    return qEnvironmentVariable("ZELTO_TEST_ENGINE").trimmed().compare(QLatin1String("server"), Qt::CaseInsensitive)
        == 0;
}

bool onServer()
{
    // Computed once per process, so changes to the environment after the first call are not seen.
    static const bool on = serverEngineRequested() && testServer().has_value();
    return on;
}

} // namespace testsupport
