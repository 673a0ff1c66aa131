// zelto-gendata: the rows it writes into a database file or a server's
// database read back through the program's own data layer as the program's
// own rows do.

#include "db/Cuit.h"
#include "db/DbQueries.h"
#include "platform/ado/Recordset.h"
#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/Session.h"
#include "platform/odbc/Statement.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/db/ServerDatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <optional>

namespace {

using dbtest::number;
using dbtest::text;

// The tool writes to a file of the embedded engine, or on the server run to a
// database of the test server that it makes itself.
class Generator : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool_ = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zelto-gendata");
        if (!QFileInfo(tool_).isExecutable())
            GTEST_SKIP() << "zelto-gendata is not built next to this test";
        if (testsupport::onServer()) {
            server_ = testsupport::testServer();
            static int made = 0;
            database_ = QStringLiteral("zelto_gen%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        } else {
            database_ = folder_.file(QStringLiteral("big.db"));
        }
    }
    void TearDown() override
    {
        if (server_)
            testsupport::ServerDatabase::drop(*server_, database_);
    }

    int generate(const QStringList& counts)
    {
        QStringList where{database_};
        if (server_)
            where = QStringList{QStringLiteral("--server"), server_->server, QStringLiteral("--user"), server_->user,
                                database_};
        QProcess p;
        p.start(tool_,
                counts
                    + QStringList{QStringLiteral("--schema"), testsupport::sourcePath(QStringLiteral("db/schema.sql"))}
                    + where);
        if (!p.waitForFinished(-1)) // however long it takes; ctest's own timeout bounds a hang
            return -1;
        output_ = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    // The generated database through the program's own connection (never
    // creating it).
    ado::ConnectionPtr open() const
    {
        auto connection = ado::Connection::create();
        connection->Open(server_ ? testsupport::ServerDatabase::connectionStringFor(*server_, database_)
                                 : QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;").arg(database_));
        return connection;
    }
    bool made() const
    {
        try {
            open();
            return true;
        } catch (const vb::VbError&) {
            return false;
        }
    }

    testsupport::TempFolder folder_;
    std::optional<testsupport::TestServer> server_;
    QString tool_;
    QString database_; // the file, or the name of the server's database
    QString output_;
};

TEST_F(Generator, WritesCompaniesPeopleAndLedgerThatTheProgramReads)
{
    ASSERT_EQ(generate({"--companies", "50", "--contacts", "80", "--attendees", "30", "--ledger", "120"}), 0)
        << output_.toStdString();
    auto connection = open();
    ado::Connection& db = *connection;

    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES")), 50);
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM MA_CONTACTOS")), 80);
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM MA_ASISTENTES")), 30);
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")), 120);
    // People belong to generated customers; companies have their province.
    EXPECT_EQ(number(db,
                     QStringLiteral(
                         "SELECT COUNT(*) FROM MA_CONTACTOS WHERE CuentaRel NOT IN (SELECT CODIGO FROM VT_CLIENTES)")),
              0);
    EXPECT_EQ(number(db,
                     QStringLiteral(
                         "SELECT COUNT(*) FROM VT_CLIENTES WHERE PROVINCIA NOT IN (SELECT CODIGO FROM TA_ESTADOS)")),
              0);
    // Codes are whole codes of the account levels the settings give.
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE LEN(CODIGO) <> 12")), 0);
    EXPECT_EQ(text(db, QStringLiteral("SELECT MIN(CODIGO) FROM VT_CLIENTES")), QStringLiteral("112010000001"));

    // Dates read as dates, amounts as amounts, and the balances add up.
    EXPECT_EQ(
        number(db, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE YEAR(FECHA) NOT BETWEEN 2024 AND 2026")), 0);
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE FECHA > '31/12/2026'")), 0);
    const double ledger = number(
        db, QStringLiteral("SELECT SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE -IMPORTE END) FROM MV_ASIENTOS"));
    EXPECT_GT(ledger, 0.0);
    EXPECT_NEAR(number(db, QStringLiteral("SELECT SUM(SALDO) FROM VE_SALDOSCTA")), ledger, 0.01);
    // Collections settle the invoices they name.
    EXPECT_NEAR(number(db, QStringLiteral("SELECT SUM(PAGO) FROM VE_CPTES_SALDOS"))
                    + number(db,
                             QStringLiteral("SELECT SUM(A.IMPORTE) FROM MV_APLICACION A WHERE NOT EXISTS "
                                            "(SELECT 1 FROM VE_CPTES_SALDOS S WHERE S.CUENTA = A.CUENTA AND S.NUMERO = "
                                            "A.NUMERO_ORIGEN AND S.TC = 'FA')")),
                number(db, QStringLiteral("SELECT SUM(IMPORTE) FROM MV_APLICACION")), 0.01);

    auto rs = db.Execute(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM MA_CUENTASADIC"));
    while (!rs->EOF_()) {
        EXPECT_TRUE(dbtest::validCuit(vb::CStr(rs->fields().Item(0).Value())));
        rs->MoveNext();
    }
}

TEST_F(Generator, EnlargesAnExistingDatabaseAfterItsLastCustomer)
{
    ASSERT_EQ(generate({"--companies", "20", "--contacts", "0", "--attendees", "0", "--ledger", "0"}), 0)
        << output_.toStdString();
    ASSERT_EQ(generate({"--companies", "5", "--contacts", "3", "--attendees", "0", "--ledger", "4"}), 0)
        << output_.toStdString();
    auto connection = open();
    EXPECT_EQ(number(*connection, QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES")), 25);
    EXPECT_EQ(text(*connection, QStringLiteral("SELECT MAX(CODIGO) FROM VT_CLIENTES")), QStringLiteral("112010000025"));
    EXPECT_EQ(number(*connection, QStringLiteral("SELECT COUNT(*) FROM MA_CONTACTOS")), 3);
    EXPECT_EQ(number(*connection, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")), 4);
}

TEST_F(Generator, LeavesThePlannersStatisticsOfTheLoadedRowsOnTheServer)
{
    if (!server_)
        GTEST_SKIP() << "the embedded file is read without planner statistics";
    ASSERT_EQ(generate({"--companies", "40", "--contacts", "0", "--attendees", "0", "--ledger", "0"}), 0)
        << output_.toStdString();
    using namespace ado::odbc;
    const auto session
        = Session::connect(connectionTarget({server_->server, database_, server_->user, QString()}, {}).odbcString, 10,
                           Dialect::PostgreSql);
    Statement st(*session);
    st.execute(QStringLiteral("SELECT count(*)::text FROM pg_stats WHERE tablename = 'MA_CUENTAS'"));
    const auto rows = st.rows(st.columns());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_GT(rows.front().front().stringValue().toInt(), 0) << "the accounts' columns have no statistics";
}

TEST_F(Generator, RefusesAnUnknownOption)
{
    EXPECT_EQ(generate({"--bogus", "3"}), 2);
    EXPECT_FALSE(made());
}

} // namespace
