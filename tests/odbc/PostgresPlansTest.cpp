// The plans PostgreSQL makes for the program's hot statements in their
// translated form: the data sheet's page query seeks on the key's index (a
// whole key or a text key under the case-blind collation, also from where
// a page found before starts), the date column
// it shows as text costs no function call per row, and a look-up by the
// start of a code reads a range of the code's index.
#include "PostgresPlan.h"
#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/ServerCatalog.h"
#include "platform/odbc/Statement.h"
#include "support/TestServer.h"
#include "support/db/ServerDatabase.h"

#include <gtest/gtest.h>

using namespace ado::odbc;

namespace {

const char* kSchema = "CREATE TABLE planilla (\n"
                      "  ID int NOT NULL PRIMARY KEY,\n"
                      "  CODIGO varchar(10) NOT NULL,\n"
                      "  ALTA datetime NULL\n"
                      ")\n"
                      "CREATE INDEX ix_planilla_codigo ON planilla (CODIGO)\n";

class PostgresPlans : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = testsupport::ServerDatabase::create(QString::fromLatin1(kSchema));
        if (!database)
            GTEST_SKIP() << testsupport::kNoTestServer;
        session = testsupport::postgresSession(*database);
        // Sizes at which a plan is chosen for real.
        Statement(*session).execute(QStringLiteral(
            "INSERT INTO \"planilla\" (\"ID\", \"CODIGO\", \"ALTA\") SELECT i, 'C' || lpad(i::text, 6, '0'), "
            "date '2020-01-01' + i % 900 FROM generate_series(1, 50000) AS i"));
        Statement(*session).execute(QStringLiteral("ANALYZE \"planilla\""));
        catalog = std::make_unique<ServerCatalog>(*session);
    }

    // PostgreSQL's plan of the statement's translation, with each node's output.
    QString plan(const QString& sql) { return testsupport::postgresPlan(*session, *catalog, sql, true); }

    std::unique_ptr<testsupport::ServerDatabase> database;
    std::unique_ptr<Session> session;
    std::unique_ptr<ServerCatalog> catalog;
};

} // namespace

TEST_F(PostgresPlans, HotStatementsReadTheirIndexes)
{
    struct Case {
        const char* what;
        const char* sql;
        const char* index; // the index the plan must read with a condition
        const char* condition;
    };
    const Case cases[] = {
        {"page 10 by the whole key",
         "SELECT [ID], [CODIGO], CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], ID FROM (SELECT TOP 50 * FROM planilla "
         "WHERE ID NOT IN (SELECT TOP 450 ID FROM planilla ) ) AS Paginacion ",
         "planilla_pkey", "Index Cond: (planilla.\"ID\" >"},
        {"page 10 by a text key, descending",
         "SELECT [ID], [CODIGO] FROM (SELECT TOP 50 * FROM planilla WHERE CODIGO NOT IN (SELECT TOP 450 CODIGO "
         "FROM planilla ORDER BY CODIGO DESC) ORDER BY CODIGO DESC) AS Paginacion ",
         "ix_planilla_codigo", "Index Cond: ((planilla.\"CODIGO\")::text <"},
        {"a text page found before, read from where it starts",
         "SELECT [ID], [CODIGO] FROM (SELECT TOP 50 * FROM planilla WHERE CODIGO NOT IN (SELECT TOP 50 CODIGO "
         "FROM planilla WHERE CODIGO > N'C004000' ORDER BY CODIGO) and CODIGO > N'C004000' ORDER BY CODIGO) AS "
         "Paginacion ",
         // The keys skipped are read on the index from the page's start on.
         "ix_planilla_codigo", "Index Cond: (planilla_1.\"CODIGO\" > 'C004000'::text)"},
        {"look-up by the start of a code",
         "SELECT TOP 20 CODIGO, ID FROM planilla WHERE CODIGO LIKE N'C0123%' ORDER BY CODIGO", "ix_planilla_codigo",
         "Index Cond: (((planilla.\"CODIGO\")::text >="},
    };
    for (const Case& k : cases) {
        const QString p = plan(QString::fromLatin1(k.sql));
        EXPECT_TRUE(p.contains(QStringLiteral(" using ") + QLatin1String(k.index))) << k.what << "\n"
                                                                                    << p.toStdString();
        EXPECT_TRUE(p.contains(QLatin1String(k.condition))) << k.what << "\n" << p.toStdString();
        EXPECT_FALSE(p.contains(QLatin1String("Seq Scan"))) << k.what << "\n" << p.toStdString();
        // CONVERT of a date with a constant style is inlined to its to_char.
        EXPECT_FALSE(p.contains(QLatin1String("ss_datetext"))) << k.what << "\n" << p.toStdString();
    }
}
