// The plans PostgreSQL makes for look-ups of accounts by name over the
// project's schema, with the statistics a load leaves: the first names in
// order, or the names from a typed start on, read off the index on the
// accounts' name (its collation and NULLs first, as the look-up sorts)
// instead of sorting every account.
#include "PostgresPlan.h"
#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/ServerCatalog.h"
#include "platform/odbc/Statement.h"
#include "support/TestServer.h"
#include "support/db/ServerDatabase.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

using namespace ado::odbc;

namespace {

class PostgresLookupPlan : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = testsupport::ServerDatabase::create(testsupport::TestDatabase::projectSchema());
        if (!database)
            GTEST_SKIP() << testsupport::kNoTestServer;
        session = testsupport::postgresSession(*database);
        // Accounts enough for the plan to be chosen for real, with their
        // statistics as a load leaves them.
        for (const char* sql :
             {"INSERT INTO \"TA_CONFIGURACION\" (\"CLAVE\", \"VALOR\") VALUES ('TituloClientes', '112')",
              "INSERT INTO \"MA_CUENTAS\" (\"Codigo\", \"Descripcion\", \"Titulo\", \"Dada_De_Baja\") SELECT '112' || "
              "lpad(i::text, 7, '0'), 'Empresa ' || (i * 7919) % 50000 || ' S.A.', 0, 0 FROM generate_series(0, 49999) "
              "AS i",
              "INSERT INTO \"MA_CUENTASADIC\" (\"CODIGO\", \"CONTACTO\") SELECT '112' || lpad(i::text, 7, '0'), "
              "'Contacto ' || i % 977 FROM generate_series(0, 49999) AS i",
              "ANALYZE"})
            Statement(*session).execute(QString::fromUtf8(sql));
        catalog = std::make_unique<ServerCatalog>(*session);
    }

    QString plan(const QString& sql) { return testsupport::postgresPlan(*session, *catalog, sql); }

    std::unique_ptr<testsupport::ServerDatabase> database;
    std::unique_ptr<Session> session;
    std::unique_ptr<ServerCatalog> catalog;
};

} // namespace

TEST_F(PostgresLookupPlan, AccountsByNameReadTheNameIndex)
{
    const char* cases[] = {
        "SELECT TOP 50 Descripcion, Codigo FROM MA_CUENTAS WHERE Dada_De_Baja = 0 ORDER BY Descripcion",
        "SELECT TOP 50 Descripcion, Codigo FROM MA_CUENTAS WHERE Descripcion >= 'empresa 5' ORDER BY Descripcion",
    };
    for (const char* sql : cases) {
        const QString p = plan(QString::fromUtf8(sql));
        EXPECT_TRUE(p.contains(QLatin1String("using \"IX_MA_CUENTAS_Descripcion\""))) << sql << "\n" << p.toStdString();
        EXPECT_FALSE(p.contains(QLatin1String("Sort"))) << sql << "\n" << p.toStdString();
    }
}

// The customers' look-up: the view's start test against the title setting is
// weighed as matching many accounts, so their first names are read off the
// name index and only those rows look for their additional data, instead of
// every account being joined and sorted.
TEST_F(PostgresLookupPlan, CustomersLookUpReadsTheNameIndex)
{
    const QString p = plan(QStringLiteral("SELECT TOP 1000 RAZON_SOCIAL, CODIGO, CONTACTO FROM VT_CLIENTES "
                                          "WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL"));
    EXPECT_TRUE(p.contains(QLatin1String("using \"IX_MA_CUENTAS_Descripcion\""))) << p.toStdString();
    EXPECT_FALSE(p.contains(QLatin1String("Sort"))) << p.toStdString();
}

// One customer by its code still finds its account and its additional data
// by their keys.
TEST_F(PostgresLookupPlan, OneCustomerByCodeReadsTheKeys)
{
    const QString p = plan(QStringLiteral("SELECT * FROM VT_CLIENTES WHERE CODIGO = '1120004321'"));
    EXPECT_FALSE(p.contains(QLatin1String("Seq Scan on \"MA_CUENTAS\""))) << p.toStdString();
    EXPECT_FALSE(p.contains(QLatin1String("Seq Scan on \"MA_CUENTASADIC\""))) << p.toStdString();
}
