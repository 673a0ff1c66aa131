#pragma once

#include <QString>
#include <optional>

namespace testsupport {

// The database server the tests may use, from ZELTO_TEST_SERVER
// ("pg:127.0.0.1:PORT", user "zelto" without a password, as scripts/test
// starts it); nothing when it is not set.
struct TestServer {
    QString server; // as the program's connection values write it
    QString host;
    int port = 0;
    QString user = QStringLiteral("zelto");
};
std::optional<TestServer> testServer();

// Whether this run of a test program puts its databases on the test server
// (ZELTO_TEST_ENGINE=server, as ctest's "server" runs set it).
bool serverEngineRequested();
// Whether the databases of this run are on the test server.
bool onServer();

// The message of a test skipped for want of a server.
inline const char* const kNoTestServer
    = "ZELTO_TEST_SERVER is not set (scripts/test starts a PostgreSQL server and sets it)";

} // namespace testsupport

// A test of what only the embedded engine has (its file, its locks, its
// limits) skips itself on the server run, saying why.
#define SKIP_ON_SERVER(reason)                                                                                         \
    do {                                                                                                               \
        if (testsupport::onServer())                                                                                   \
            GTEST_SKIP() << "embedded engine only: " << (reason);                                                      \
    } while (false)

// A test that still fails on PostgreSQL for a known difference skips itself
// on the server run, saying which.
#define NOT_YET_ON_SERVER(reason)                                                                                      \
    do {                                                                                                               \
        if (testsupport::onServer())                                                                                   \
            GTEST_SKIP() << "not yet on PostgreSQL: " << (reason);                                                     \
    } while (false)
