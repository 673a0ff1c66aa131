#pragma once

#include <QString>
#include <optional>

namespace testsupport {

// The database server the tests may use, from ZELTO_TEST_SERVER
// ("pg:127.0.0.1:PORT", user "zelto" without a password, as scripts/test
// starts it); nothing when it is not set.
struct TestServer {
    QString server;      // as the program's connection values write it
    QString host;
    int port = 0;
    QString user = QStringLiteral("zelto");
};
std::optional<TestServer> testServer();

// The message of a test skipped for want of a server.
inline const char* const kNoTestServer =
    "ZELTO_TEST_SERVER is not set (scripts/test starts a PostgreSQL server and sets it)";

} // namespace testsupport
