/*
 * Checks which reporter an ADO error names as its Source. Connection strings that are refused fail
 * inside ADO: each leaves exactly one error, from ADODB.Connection, with the expected number and
 * SQLState. Once a test database is open, a failing update leaves errors whose Source is the open
 * engine's provider name.
 */
#include "AdoTestUtil.h"

#include "platform/engine/DatabaseEngine.h"
#include "support/db/TestDatabase.h"

using namespace adotest;

// Each error names who reports it: ADO itself before any engine answers, the
// open engine's own provider afterwards (never the embedded one's on a server).
TEST(ProviderNames, ErrorsNameTheirReporter)
{
    struct Case {
        const char* connection;
        long number;
        const char* state;
    };
    const Case refused[] = {
        {"Provider=OraOLEDB.Oracle;Server=ventas;Database=x", static_cast<long>(static_cast<int>(0x800A0E7Au)),
         "IM002"},
        {"Provider=SQLOLEDB;Server= ;Database=x", static_cast<long>(static_cast<int>(0x80004005u)), "08001"},
    };
    for (const Case& k : refused) {
        auto c = ado::Connection::create();
        EXPECT_EQ(errorOf([&] { c->Open(QString::fromUtf8(k.connection)); }), k.number) << k.connection;
        // ASSERT stops this iteration's checks before errors()[0] is read when the count is not
        // exactly one.
        ASSERT_EQ(c->errors().Count(), 1) << k.connection;
        EXPECT_EQ(c->errors()[0].Source, QStringLiteral("ADODB.Connection")) << k.connection;
        EXPECT_EQ(c->errors()[0].SQLState, QString::fromUtf8(k.state)) << k.connection;
    }

    // Column n takes at most three characters, which the insert below exceeds.
    testsupport::TestDatabase db(QStringLiteral("CREATE TABLE corto (id int PRIMARY KEY, n varchar(3) NULL)"));
    auto& c = db.connection();
    // The provider name comes from the engine the connection opened, so the Source checks below
    // follow whichever engine the run uses.
    const QString provider = c->databaseEngine()->providerName();
    EXPECT_EQ(provider,
              testsupport::onServer() ? QStringLiteral("Zelto ODBC Provider")
                                      : QStringLiteral("Zelto SQLite Provider"));
    auto rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT * FROM corto"), c, ado::adOpenDynamic, ado::adLockOptimistic);
    rs->AddNew();
    rs->fields()["id"] = vb::Variant(1);
    // "largo" is five characters against varchar(3), and the test expects Update to fail on it.
    rs->fields()["n"] = vb::Variant("largo");
    EXPECT_NE(errorOf([&] { rs->Update(); }), 0);
    // Two errors are expected here. The loop requires the provider as the Source of each one, so
    // neither may name ADODB.Connection.
    ASSERT_EQ(c->errors().Count(), 2);
    for (const ado::Error& e : c->errors())
        EXPECT_EQ(e.Source, provider) << e.Description.toStdString();
}
