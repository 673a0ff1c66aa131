#include "platform/engine/ProviderFailure.h"
#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/Session.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace ado::odbc;

namespace {

bool driverInstalled(const QString& name)
{
    SQLHENV raw = SQL_NULL_HENV;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &raw)))
        return false;
    Handle env(SQL_HANDLE_ENV, raw);
    SQLSetEnvAttr(env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    SQLWCHAR driver[256];
    SQLWCHAR attributes[1024];
    SQLSMALLINT driverLength = 0;
    SQLSMALLINT attributesLength = 0;
    while (
        succeeded(SQLDriversW(env.get(), direction, driver, 256, &driverLength, attributes, 1024, &attributesLength))) {
        if (fromWide(driver, std::min<SQLSMALLINT>(driverLength, 255)) == name)
            return true;
        direction = SQL_FETCH_NEXT;
    }
    return false;
}

// A port of 127.0.0.1 nobody listens on: a free one, taken and let go.
int closedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

} // namespace

TEST(FreeTds, AnUnreachableServerFailsWithTheDriversState)
{
    if (!driverInstalled(kFreeTdsDriver))
        GTEST_SKIP() << "the FreeTDS ODBC driver is not registered (Debian package tdsodbc)";
    const int port = closedPort();
    ASSERT_GT(port, 0);

    const ConnectionTarget t = connectionTarget(
        {QStringLiteral("127.0.0.1,%1").arg(port), QStringLiteral("ZELTO"), QStringLiteral("sa"), QStringLiteral("x")},
        [](const QString&) { return false; });
    ASSERT_EQ(t.kind, ServerKind::SqlServer);
    try {
        Session::connect(t.odbcString, 5, Dialect::SqlServer);
        FAIL() << "connected to a closed port";
    } catch (const ado::EngineFailure& f) {
        ASSERT_FALSE(f.errors().empty());
        const ado::Error& e = f.errors().front();
        // A connection-class state (FreeTDS says 08S01, the link failed).
        EXPECT_TRUE(e.SQLState.startsWith(QLatin1String("08"))) << e.SQLState.toStdString();
        EXPECT_TRUE(e.Description.contains(QLatin1String("Unable to connect"))) << e.Description.toStdString();
        EXPECT_EQ(e.Number, ado::hresult::Unspecified);
        EXPECT_FALSE(e.Description.isEmpty());
        EXPECT_FALSE(e.Description.startsWith(QLatin1Char('[')));
    }
}

TEST(FreeTds, AServerNamingNoDataSourceIsNotOne)
{
    EXPECT_FALSE(dataSourceExists(QStringLiteral("zelto-no-such-dsn")));
    EXPECT_FALSE(dataSourceExists(QStringLiteral("  ")));
}
