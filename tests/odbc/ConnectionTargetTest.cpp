#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/Dialect.h"

#include <gtest/gtest.h>

using namespace ado::odbc;

namespace {

bool knownDsn(const QString& name)
{
    return name.compare(QLatin1String("Oficina"), Qt::CaseInsensitive) == 0;
}

} // namespace

TEST(ConnectionTarget, EachServerFormReachesItsDriver)
{
    struct Case {
        const char* server;
        ServerKind kind;
        const char* odbc;
    };
    const Case cases[] = {
        {"pg:db.local", ServerKind::PostgreSql,
         "Driver=PostgreSQL "
         "Unicode;Server=db.local;Port=5432;Database=ZELTO;UID=ana;PWD=s3;BoolsAsChar=0;Protocol=7.4-0;CommLog=0;Debug="
         "0;"},
        {"PG:127.0.0.1:6543", ServerKind::PostgreSql,
         "Driver=PostgreSQL "
         "Unicode;Server=127.0.0.1;Port=6543;Database=ZELTO;UID=ana;PWD=s3;BoolsAsChar=0;Protocol=7.4-0;CommLog=0;"
         "Debug=0;"},
        {"pg:[::1]:5433", ServerKind::PostgreSql,
         "Driver=PostgreSQL "
         "Unicode;Server=::1;Port=5433;Database=ZELTO;UID=ana;PWD=s3;BoolsAsChar=0;Protocol=7.4-0;CommLog=0;Debug=0;"},
        {"oficina", ServerKind::DataSource, "DSN=oficina;Database=ZELTO;UID=ana;PWD=s3;"},
        {"SRV01", ServerKind::SqlServer,
         "Driver=FreeTDS;Server=SRV01;TDS_Version=7.4;ClientCharset=UTF-8;Database=ZELTO;UID=ana;PWD=s3;"},
        {"SRV01,1433", ServerKind::SqlServer,
         "Driver=FreeTDS;Server=SRV01,1433;TDS_Version=7.4;ClientCharset=UTF-8;Database=ZELTO;UID=ana;PWD=s3;"},
        {"SRV01\\SQLEXPRESS", ServerKind::SqlServer,
         "Driver=FreeTDS;Server=SRV01\\SQLEXPRESS;TDS_Version=7.4;ClientCharset=UTF-8;Database=ZELTO;UID=ana;PWD=s3;"},
    };
    for (const Case& c : cases) {
        const ConnectionTarget t = connectionTarget(
            {QString::fromUtf8(c.server), QStringLiteral("ZELTO"), QStringLiteral("ana"), QStringLiteral("s3")},
            knownDsn);
        EXPECT_EQ(t.kind, c.kind) << c.server;
        EXPECT_EQ(t.odbcString, QString::fromUtf8(c.odbc)) << c.server;
    }
}

TEST(ConnectionTarget, TypedValuesCannotAddAttributes)
{
    struct Case {
        const char* server;
        const char* database;
        const char* user;
        const char* password;
        const char* odbc;
    };
    // A blank database is left to the server's default. The PostgreSQL driver
    // reads database and user names with their braces: such names go in
    // libpq's settings, quoted there; the password is read out of braces.
    const Case cases[] = {
        {"pg:h", " ", "ana;DSN=x", "a}b;c",
         "Driver=PostgreSQL Unicode;Server=h;Port=5432;pqopt={user='ana;DSN=x'};PWD={a}}b;c};"
         "BoolsAsChar=0;Protocol=7.4-0;CommLog=0;Debug=0;"},
        {"pg:h", "postgres;UId=cid;Pwd=x", "ana", "zpw;Create=yes",
         "Driver=PostgreSQL Unicode;Server=h;Port=5432;UID=ana;pqopt={dbname='postgres;UId=cid;Pwd=x'};"
         "PWD={zpw;Create=yes};BoolsAsChar=0;Protocol=7.4-0;CommLog=0;Debug=0;"},
        {"pg:h", "q'd}b", "u}\\v", " \"lead",
         "Driver=PostgreSQL Unicode;Server=h;Port=5432;pqopt={dbname='q\\'d}}b' user='u}}\\\\v'};PWD={ \"lead};"
         "BoolsAsChar=0;Protocol=7.4-0;CommLog=0;Debug=0;"},
        {"srv", "a;b", "ana", "'x",
         "Driver=FreeTDS;Server=srv;TDS_Version=7.4;ClientCharset=UTF-8;Database={a;b};UID=ana;PWD={'x};"},
    };
    for (const Case& c : cases) {
        const ConnectionTarget t = connectionTarget({QString::fromUtf8(c.server), QString::fromUtf8(c.database),
                                                     QString::fromUtf8(c.user), QString::fromUtf8(c.password)},
                                                    {});
        EXPECT_EQ(t.odbcString, QString::fromUtf8(c.odbc)) << c.database;
    }
    EXPECT_EQ(ado::odbcValue(QStringLiteral(" lead")), QStringLiteral("{ lead}"));
    EXPECT_EQ(ado::odbcValue(QStringLiteral("\"q")), QStringLiteral("{\"q}"));
    EXPECT_EQ(ado::odbcValue(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(Dialect, ComesFromTheServersName)
{
    EXPECT_EQ(dialectForDbms(QStringLiteral("Microsoft SQL Server")), Dialect::SqlServer);
    EXPECT_EQ(dialectForDbms(QStringLiteral("PostgreSQL")), Dialect::PostgreSql);
    EXPECT_EQ(dialectForDbms(QStringLiteral("postgresql 15")), Dialect::PostgreSql);
    EXPECT_EQ(dialectForDbms(QString()), Dialect::SqlServer);
    // Names are quoted so that no name breaks out of its quotes.
    EXPECT_EQ(quotedName(QStringLiteral("a\"b"), Dialect::PostgreSql), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(quotedName(QStringLiteral("a]b"), Dialect::SqlServer), QStringLiteral("[a]]b]"));
}
