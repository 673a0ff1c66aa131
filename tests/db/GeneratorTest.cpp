// zelto-gendata: the rows it writes straight into a database file read back
// through the program's own data layer as the program's own rows do.

#include "db/Cuit.h"
#include "db/DbQueries.h"
#include "db/SqlScript.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

using dbtest::number;
using dbtest::text;

class Generator : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool_ = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zelto-gendata");
        if (!QFileInfo(tool_).isExecutable())
            GTEST_SKIP() << "zelto-gendata is not built next to this test";
        file_ = folder_.file(QStringLiteral("big.db"));
    }

    int generate(const QStringList& counts)
    {
        QProcess p;
        p.start(tool_, counts + QStringList{QStringLiteral("--schema"), testsupport::sourcePath(QStringLiteral("db/schema.sql")), file_});
        if (!p.waitForFinished(120000))
            return -1;
        output_ = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    testsupport::TempFolder folder_;
    QString tool_;
    QString file_;
    QString output_;
};

TEST_F(Generator, WritesCompaniesPeopleAndLedgerThatTheProgramReads)
{
    ASSERT_EQ(generate({"--companies", "50", "--contacts", "80", "--attendees", "30", "--ledger", "120"}), 0) << output_.toStdString();
    auto connection = dbtest::openDatabase(file_);
    ado::Connection& db = *connection;

    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES")), 50);
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM MA_CONTACTOS")), 80);
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM MA_ASISTENTES")), 30);
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")), 120);
    // People belong to generated customers; companies have their province.
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM MA_CONTACTOS WHERE CuentaRel NOT IN (SELECT CODIGO FROM VT_CLIENTES)")), 0);
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE PROVINCIA NOT IN (SELECT CODIGO FROM TA_ESTADOS)")), 0);
    // Codes are whole codes of the account levels the settings give.
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE LEN(CODIGO) <> 12")), 0);
    EXPECT_EQ(text(db, QStringLiteral("SELECT MIN(CODIGO) FROM VT_CLIENTES")), QStringLiteral("112010000001"));

    // Dates read as dates, amounts as amounts, and the balances add up.
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE YEAR(FECHA) NOT BETWEEN 2024 AND 2026")), 0);
    EXPECT_EQ(number(db, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE FECHA > '31/12/2026'")), 0);
    const double ledger = number(db, QStringLiteral("SELECT SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE -IMPORTE END) FROM MV_ASIENTOS"));
    EXPECT_GT(ledger, 0.0);
    EXPECT_NEAR(number(db, QStringLiteral("SELECT SUM(SALDO) FROM VE_SALDOSCTA")), ledger, 0.01);
    // Collections settle the invoices they name.
    EXPECT_NEAR(number(db, QStringLiteral("SELECT SUM(PAGO) FROM VE_CPTES_SALDOS")) +
                    number(db, QStringLiteral("SELECT SUM(A.IMPORTE) FROM MV_APLICACION A WHERE NOT EXISTS "
                                              "(SELECT 1 FROM VE_CPTES_SALDOS S WHERE S.CUENTA = A.CUENTA AND S.NUMERO = A.NUMERO_ORIGEN AND S.TC = 'FA')")),
                number(db, QStringLiteral("SELECT SUM(IMPORTE) FROM MV_APLICACION")), 0.01);

    auto rs = db.Execute(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM MA_CUENTASADIC"));
    while (!rs->EOF_()) {
        EXPECT_TRUE(dbtest::validCuit(vb::CStr(rs->fields().Item(0).Value())));
        rs->MoveNext();
    }
}

TEST_F(Generator, EnlargesAnExistingDatabaseAfterItsLastCustomer)
{
    ASSERT_EQ(generate({"--companies", "20", "--contacts", "0", "--attendees", "0", "--ledger", "0"}), 0) << output_.toStdString();
    ASSERT_EQ(generate({"--companies", "5", "--contacts", "3", "--attendees", "0", "--ledger", "4"}), 0) << output_.toStdString();
    auto connection = dbtest::openDatabase(file_);
    EXPECT_EQ(number(*connection, QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES")), 25);
    EXPECT_EQ(text(*connection, QStringLiteral("SELECT MAX(CODIGO) FROM VT_CLIENTES")), QStringLiteral("112010000025"));
    EXPECT_EQ(number(*connection, QStringLiteral("SELECT COUNT(*) FROM MA_CONTACTOS")), 3);
    EXPECT_EQ(number(*connection, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")), 4);
}

TEST_F(Generator, RefusesAnUnknownOption)
{
    EXPECT_EQ(generate({"--bogus", "3"}), 2);
    EXPECT_FALSE(QFileInfo::exists(file_));
}

} // namespace
