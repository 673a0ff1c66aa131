// Values an IDENTITY(seed, increment) column and DEFAULT give a row, on the
// embedded file and on the PostgreSQL server. Each expected value is SQL
// Server's documented one: "IDENTITY (Property)" (the first row takes the
// seed, each next one the last plus the increment), "SET IDENTITY_INSERT" (a
// value stored above the current one becomes the current one),
// "IDENT_CURRENT" (the seed while the table never had a row), "INSERT"
// (DEFAULT: the column's default, NULL where it has none, the identity's next
// value; DEFAULT VALUES likewise for every column) and error 515 for a NOT
// NULL column without a default.
#include "db/ZeltoSqlRun.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

struct IdentityCase {
    const char* name;
    const char* statements; // run one by one, split at ';'
    const char* query;
    const char* expected; // rows joined by ';', values by '|'; "#n" for SQL Server's error n
};

void PrintTo(const IdentityCase& c, std::ostream* os)
{
    *os << c.name;
}

const IdentityCase kIdentityCases[] = {
    {"SeedAndIncrement",
     "CREATE TABLE S (Id int IDENTITY(100,5) PRIMARY KEY, R int);INSERT INTO S (R) VALUES (1);"
     "INSERT INTO S (R) VALUES (2)",
     "SELECT Id, R FROM S ORDER BY Id", "100|1;105|2"},
    {"SeveralRowsInOneInsert",
     "CREATE TABLE S (Id int IDENTITY(100,5) PRIMARY KEY, R int);"
     "INSERT INTO S (R) VALUES (1), (2), (3)",
     "SELECT Id, R FROM S ORDER BY Id", "100|1;105|2;110|3"},
    {"InsertSelectNumbersEachRow",
     "CREATE TABLE S (Id int IDENTITY(100,5) PRIMARY KEY, R int);"
     "INSERT INTO S (R) VALUES (1);INSERT INTO S (R) SELECT R + 1 FROM S;"
     "INSERT INTO S (R) SELECT R + 2 FROM S",
     "SELECT Id, R FROM S ORDER BY Id", "100|1;105|2;110|3;115|4"},
    {"SeedWithIncrementOne",
     "CREATE TABLE S (Id int IDENTITY(1000,1) PRIMARY KEY, R int);INSERT INTO S (R) VALUES (1);"
     "INSERT INTO S (R) VALUES (2)",
     "SELECT Id FROM S ORDER BY Id", "1000;1001"},
    {"NegativeIncrementCountsDown",
     "CREATE TABLE S (Id int IDENTITY(10,-2) PRIMARY KEY, R int);"
     "INSERT INTO S (R) VALUES (1);INSERT INTO S (R) VALUES (2);"
     "INSERT INTO S (R) VALUES (3)",
     "SELECT Id FROM S ORDER BY R", "10;8;6"},
    {"NegativeSeed",
     "CREATE TABLE S (Id int IDENTITY(-5,1) PRIMARY KEY, R int);INSERT INTO S (R) VALUES (1);"
     "INSERT INTO S (R) VALUES (2)",
     "SELECT Id FROM S ORDER BY R", "-5;-4"},
    {"IdentityBesideAnotherKey",
     "CREATE TABLE S (Code varchar(5) PRIMARY KEY, Id int IDENTITY(1000,10) NOT NULL);"
     "INSERT INTO S (Code) VALUES ('a');INSERT INTO S (Code) VALUES ('b')",
     "SELECT Code, Id FROM S ORDER BY Code", "a|1000;b|1010"},
    {"ExplicitValueAboveTheCurrentOneLeadsOn",
     "CREATE TABLE S (Id int IDENTITY(100,5) PRIMARY KEY, R int);INSERT INTO S (R) VALUES (1);"
     "SET IDENTITY_INSERT S ON;INSERT INTO S (Id, R) VALUES (500, 2);SET IDENTITY_INSERT S OFF;"
     "INSERT INTO S (R) VALUES (3)",
     "SELECT Id, R FROM S ORDER BY R", "100|1;500|2;505|3"},
    {"ExplicitValueBelowTheCurrentOneLeavesIt",
     "CREATE TABLE S (Id int IDENTITY(100,5) PRIMARY KEY, R int);INSERT INTO S (R) VALUES (1);"
     "INSERT INTO S (R) VALUES (2);SET IDENTITY_INSERT S ON;INSERT INTO S (Id, R) VALUES (101, 3);"
     "SET IDENTITY_INSERT S OFF;INSERT INTO S (R) VALUES (4)",
     "SELECT Id, R FROM S ORDER BY R", "100|1;105|2;101|3;110|4"},
    {"DeletedValuesAreNotMadeAgain",
     "CREATE TABLE S (Id int IDENTITY(100,5) PRIMARY KEY, R int);"
     "INSERT INTO S (R) VALUES (1);INSERT INTO S (R) VALUES (2);DELETE FROM S;"
     "INSERT INTO S (R) VALUES (3)",
     "SELECT Id FROM S", "110"},
    {"IdentCurrentIsTheSeedBeforeAnyRow", "CREATE TABLE S (Id int IDENTITY(100,5) PRIMARY KEY, R int)",
     "SELECT IDENT_CURRENT('S')", "100"},
    {"IdentCurrentAndScopeIdentityAfterRows",
     "CREATE TABLE S (Id int IDENTITY(100,5) PRIMARY KEY, R int);"
     "INSERT INTO S (R) VALUES (1);INSERT INTO S (R) VALUES (2)",
     "SELECT IDENT_CURRENT('S'), SCOPE_IDENTITY(), @@IDENTITY", "105|105|105"},
    {"IdentityInsertOnANameBeyondAscii",
     "CREATE TABLE [Cliente Ñandú] (Id int IDENTITY(1,1) PRIMARY KEY, N varchar(10));"
     "SET IDENTITY_INSERT [cliente ñandú] ON;INSERT INTO [CLIENTE ÑANDÚ] (Id, N) VALUES (7, 'a');"
     "SET IDENTITY_INSERT [Cliente Ñandú] OFF;INSERT INTO [Cliente Ñandú] (N) VALUES ('b')",
     "SELECT Id, N FROM [cliente ñandú] ORDER BY Id", "7|a;8|b"},
    {"DefaultInValues",
     "CREATE TABLE D (Id int IDENTITY(1,1), a int, b int DEFAULT 7, c varchar(5));"
     "INSERT INTO D (a, b) VALUES (1, DEFAULT)",
     "SELECT Id, a, b, c FROM D", "1|1|7|NULL"},
    {"DefaultInSeveralRows",
     "CREATE TABLE D (Id int IDENTITY(1,1), a int, b int DEFAULT 7, c varchar(5));"
     "INSERT INTO D (a, b, c) VALUES (DEFAULT, 2, DEFAULT), (3, DEFAULT, 'x'), (4, 5, 'y')",
     "SELECT Id, a, b, c FROM D ORDER BY Id", "1|NULL|2|NULL;2|3|7|x;3|4|5|y"},
    {"DefaultValues",
     "CREATE TABLE D (Id int IDENTITY(1,1), a int, b int DEFAULT 7, c varchar(5));"
     "INSERT INTO D DEFAULT VALUES;INSERT INTO D DEFAULT VALUES",
     "SELECT Id, a, b, c FROM D ORDER BY Id", "1|NULL|7|NULL;2|NULL|7|NULL"},
    {"DefaultValuesTakeTheSeed",
     "CREATE TABLE D (Id int IDENTITY(100,5) PRIMARY KEY, b int DEFAULT 7);"
     "INSERT INTO D DEFAULT VALUES;INSERT INTO D (b) VALUES (DEFAULT)",
     "SELECT Id, b FROM D ORDER BY Id", "100|7;105|7"},
    {"DefaultForTheIdentityColumnIsRefused",
     "CREATE TABLE D (Id int IDENTITY(1,1), a int);"
     "INSERT INTO D (Id, a) VALUES (DEFAULT, 1)",
     "SELECT COUNT(*) FROM D", "#339"},
    {"DefaultValuesIntoANotNullColumnWithoutDefault",
     "CREATE TABLE E (a int NOT NULL, b int DEFAULT 1);"
     "INSERT INTO E DEFAULT VALUES",
     "SELECT COUNT(*) FROM E", "#515"},
    {"DefaultForANotNullColumnWithoutDefault",
     "CREATE TABLE E (a int NOT NULL, b int DEFAULT 1);"
     "INSERT INTO E (a, b) VALUES (DEFAULT, 2)",
     "SELECT COUNT(*) FROM E", "#515"},
};

class IdentityValues : public ::testing::TestWithParam<IdentityCase> { };

TEST_P(IdentityValues, AsSqlServerGivesThem)
{
    const IdentityCase& c = GetParam();
    testsupport::TestDatabase db{QString()};
    ado::Connection& cn = *db.connection();
    try {
        for (const QString& statement : QString::fromUtf8(c.statements).split(QLatin1Char(';')))
            cn.Execute(statement);
        const auto rs = cn.Execute(QString::fromUtf8(c.query));
        QStringList rows;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList values;
            const ado::Fields fields = rs->fields();
            for (int i = 0; i < fields.Count(); ++i) {
                const vb::Variant v = fields[i].Value();
                values << (v.type() == vb::VarType::Null ? QStringLiteral("NULL") : vb::CStr(v));
            }
            rows << values.join(QLatin1Char('|'));
        }
        EXPECT_EQ(rows.join(QLatin1Char(';')).toStdString(), c.expected);
    } catch (const vb::VbError& e) {
        const QString refused
            = QStringLiteral("#%1").arg(cn.errors().Count() > 0 ? cn.errors().Item(0).NativeError : 0);
        EXPECT_EQ(refused.toStdString(), c.expected) << e.Description().toStdString();
    }
}

// Rows written with DEFAULT in some of their columns are one statement:
// a row refused leaves none of them stored, as SQL Server keeps a
// statement's rows all or none.
TEST(IdentityDefaults, RowsWithDefaultsAreOneStatement)
{
    testsupport::TestDatabase db{QString()};
    ado::Connection& cn = *db.connection();
    cn.Execute(QStringLiteral("CREATE TABLE F (id int PRIMARY KEY, a int DEFAULT 5, b nvarchar(5) NULL)"));
    EXPECT_THROW(cn.Execute(QStringLiteral("INSERT INTO F (id, a) VALUES (1, DEFAULT), (2, 7), (1, DEFAULT)")),
                 vb::VbError);
    EXPECT_EQ(cn.errors().Item(0).NativeError, 2627);
    EXPECT_EQ(vb::CStr(cn.Execute(QStringLiteral("SELECT COUNT(*) FROM F"))->fields()[0].Value()), QStringLiteral("0"));
    cn.Execute(QStringLiteral("INSERT INTO F (id, a, b) VALUES (1, DEFAULT, N'x'), (2, 7, DEFAULT), (3, DEFAULT, "
                              "DEFAULT)"));
    const auto rs = cn.Execute(QStringLiteral("SELECT id, a, COALESCE(b, '-') FROM F ORDER BY id"));
    QStringList rows;
    for (; !rs->EOF_(); rs->MoveNext())
        rows << vb::CStr(rs->fields()[0].Value()) + QLatin1Char('|') + vb::CStr(rs->fields()[1].Value())
                + QLatin1Char('|') + vb::CStr(rs->fields()[2].Value());
    EXPECT_EQ(rows.join(QLatin1Char(';')).toStdString(), "1|5|x;2|7|-;3|5|-");
}

INSTANTIATE_TEST_SUITE_P(Identity, IdentityValues, ::testing::ValuesIn(kIdentityCases),
                         [](const ::testing::TestParamInfo<IdentityCase>& p) { return std::string(p.param.name); });

// A script loaded by `zelto-sql --migrar` as SQL Server's tools write one:
// explicit values under IDENTITY_INSERT on a table whose name has letters
// beyond ASCII, then rows left to the identity and to DEFAULT.
TEST(IdentityValuesScript, AScriptLoadedByMigrarKeepsSeedsAndExplicitValues)
{
    testsupport::TestDatabase target{QString()};
    const QString file = target.folder().write(
        QStringLiteral("clientes.sql"),
        QByteArray("\xEF\xBB\xBF"
                   "CREATE TABLE [dbo].[Cliente Ñandú]([Id] [int] IDENTITY(100,5) NOT NULL, [Nombre] [nvarchar](20) "
                   "NULL, [Alta] [int] NULL CONSTRAINT [DF_Alta] DEFAULT ((1)), CONSTRAINT [PK_Cliente] PRIMARY KEY "
                   "CLUSTERED ([Id] ASC))\r\nGO\r\n"
                   "SET IDENTITY_INSERT [dbo].[Cliente Ñandú] ON \r\nGO\r\n"
                   "INSERT [dbo].[Cliente Ñandú] ([Id], [Nombre], [Alta]) VALUES (200, N'uno', 0)\r\nGO\r\n"
                   "SET IDENTITY_INSERT [dbo].[Cliente Ñandú] OFF\r\nGO\r\n"
                   "INSERT [dbo].[Cliente Ñandú] ([Nombre], [Alta]) VALUES (N'dos', DEFAULT)\r\n"
                   "INSERT [dbo].[Cliente Ñandú] DEFAULT VALUES\r\nGO\r\n"));
    const dbtest::ProgramRun run = dbtest::runZeltoSql(target, {QStringLiteral("--migrar"), file});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    const auto rs = target.connection()->Execute(
        QStringLiteral("SELECT Id, COALESCE(Nombre, '-'), Alta FROM [Cliente Ñandú] ORDER BY Id"));
    QStringList rows;
    for (; !rs->EOF_(); rs->MoveNext())
        rows << vb::CStr(rs->fields()[0].Value()) + QLatin1Char('|') + vb::CStr(rs->fields()[1].Value())
                + QLatin1Char('|') + vb::CStr(rs->fields()[2].Value());
    EXPECT_EQ(rows.join(QLatin1Char(';')).toStdString(), "200|uno|0;205|dos|1;210|-|1");
}

} // namespace
