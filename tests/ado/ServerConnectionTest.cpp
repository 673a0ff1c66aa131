#include "AdoTestUtil.h"

#include "platform/engine/ProviderFailure.h"

#include "support/db/ServerDatabase.h"

#include <QCoreApplication>

using namespace adotest;

namespace {

QString serverString(const testsupport::TestServer& s, const QString& database, const QString& extra = {})
{
    return QStringLiteral("Provider=SQLOLEDB;Server=%1;Database =%2;UId=%3;Pwd=;").arg(s.server, database, s.user)
        + extra;
}

// A fresh database of its own on the test server for each test.
class ServerConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = testsupport::ServerDatabase::create();
        if (!database)
            GTEST_SKIP() << testsupport::kNoTestServer;
        c = database->open();
    }

    std::unique_ptr<testsupport::ServerDatabase> database;
    ado::ConnectionPtr c;
};

long count(const ado::ConnectionPtr& c, const QString& table)
{
    auto rs = c->Execute(QStringLiteral("SELECT count(*) AS n FROM ") + table);
    return static_cast<long>(rs->fields()[0].Value().intValue());
}

// "valores", a column of each kind of value and a text key, and "marcas",
// for a transaction's own writes.
void makeValores(const ado::ConnectionPtr& c)
{
    c->Execute(QStringLiteral("CREATE TABLE valores (codigo varchar(4) NOT NULL PRIMARY KEY, nombre varchar(60) NULL, "
                              "importe money NULL, factor float NULL, alta datetime NULL, cantidad int NULL, "
                              "activo bit NULL, nota text NULL)"));
    c->Execute(QStringLiteral("CREATE TABLE marcas (n int NOT NULL)"));
}

// One row of "valores" written through a recordset, the key its code.
void writeValores(const ado::ConnectionPtr& c, const char* codigo)
{
    auto rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT * FROM valores"), c, ado::adOpenKeyset, ado::adLockOptimistic);
    rs->AddNew();
    rs->fields()["codigo"] = vb::Variant(codigo);
    rs->fields()["nombre"] = vb::Variant("O'Brien; \\n ? $1 :x ñ€ ");
    rs->fields()["importe"] = vb::Variant(vb::Currency{-123456789});
    rs->fields()["factor"] = vb::Variant(0.1 + 0.2);
    rs->fields()["alta"] = vb::Variant(QDateTime(QDate(2026, 2, 28), QTime(23, 59, 58, 997)));
    rs->fields()["cantidad"] = vb::Variant(-2147483647);
    rs->fields()["activo"] = vb::Variant(true);
    rs->fields()["nota"] = vb::Variant(QString(5000, QLatin1Char('x')) + QStringLiteral("'?"));
    rs->Update();
    rs->Close();
}

std::vector<vb::Variant> readValores(const ado::ConnectionPtr& c, const char* codigo)
{
    auto rs = c->Execute(
        QStringLiteral("SELECT nombre, importe, factor, alta, cantidad, activo, nota FROM valores WHERE codigo = '%1'")
            .arg(QString::fromLatin1(codigo)));
    std::vector<vb::Variant> out;
    for (int i = 0; i < 7; ++i)
        out.push_back(rs->fields()[i].Value());
    return out;
}

} // namespace

TEST_F(ServerConnection, ABatchGoesOnAfterAFailingStatementAndReportsItsErrors)
{
    c->Execute(QStringLiteral("CREATE TABLE lote (codigo varchar(4) PRIMARY KEY, nombre varchar(10) NOT NULL)"));
    long affected = -1;
    const QString batch = QStringLiteral("INSERT INTO lote VALUES ('A', 'uno');\n"
                                         "INSERT INTO lote VALUES ('A', 'otra vez');\n"
                                         "INSERT INTO lote VALUES ('B', 'dos');\n"
                                         "INSERT INTO lote VALUES ('C', NULL)");
    EXPECT_EQ(errorOf([&] { c->Execute(batch, &affected); }), hrIntegrity);
    EXPECT_EQ(affected, 2);
    // Each failing statement gives its error and "The statement has been terminated."
    ASSERT_EQ(c->errors().Count(), 4);
    EXPECT_EQ(c->errors()[0].NativeError, 2627);
    EXPECT_EQ(c->errors()[1].NativeError, 3621);
    EXPECT_EQ(c->errors()[2].NativeError, 515);
    EXPECT_EQ(c->errors()[0].Source, QStringLiteral("Zelto ODBC Provider"));
    EXPECT_EQ(count(c, QStringLiteral("lote")), 2);

    // Single inserts of one shape: each one's own values decide.
    for (const char* code : {"E", "F", "E"})
        errorOf([&] { c->Execute(QStringLiteral("INSERT INTO lote VALUES ('%1', 'n')").arg(QLatin1String(code))); });
    EXPECT_EQ(c->errors()[0].NativeError, 2627);
    EXPECT_EQ(errorOf([&] { c->Execute(QStringLiteral("INSERT INTO lote VALUES ('G', 'demasiado largo')")); }),
              static_cast<long>(static_cast<int>(0x80040E57u)));
    EXPECT_EQ(c->errors()[0].NativeError, 8152);
    EXPECT_EQ(count(c, QStringLiteral("lote")), 4);

    // A batch that does not compile runs nothing of it, as on SQL Server.
    EXPECT_EQ(errorOf([&] {
                  c->Execute(QStringLiteral("INSERT INTO lote VALUES ('D', 'x')\nSELECT sin_columna FROM lote"));
              }),
              hrSyntax);
    EXPECT_EQ(c->errors()[0].NativeError, 207);
    EXPECT_EQ(count(c, QStringLiteral("lote")), 4);
}

TEST_F(ServerConnection, RecordsetsAreClientSideWithTheColumnsDeclaredTypes)
{
    c->Execute(QStringLiteral("CREATE TABLE arts (codigo varchar(12) NOT NULL PRIMARY KEY, precio money, "
                              "stock int)"));
    QStringList rows;
    for (int i = 1; i <= 300; ++i)
        rows << QStringLiteral("('A%1', %2, %3)").arg(i).arg(i * 0.5).arg(i % 7);
    c->Execute(QStringLiteral("INSERT INTO arts VALUES ") + rows.join(QLatin1Char(',')));
    auto rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT codigo, precio, stock FROM arts ORDER BY precio"), c, ado::adOpenStatic);
    EXPECT_EQ(rs->RecordCount(), 300);
    EXPECT_EQ(rs->fields()[0].DefinedSize(), 12);
    EXPECT_EQ(rs->fields()[1].Type(), ado::adCurrency);
    EXPECT_EQ(rs->fields()[2].Type(), ado::adInteger);
    rs->MoveLast();
    EXPECT_EQ(rs->AbsolutePosition(), 300);
    EXPECT_EQ(rs->fields()[0].Value().stringValue(), QStringLiteral("A300"));
    EXPECT_EQ(rs->fields()[1].Value().currencyValue().scaled, 1500000);
    rs->setAbsolutePosition(2);
    EXPECT_EQ(rs->fields()[0].Value().stringValue(), QStringLiteral("A2"));
    // A statement without rows leaves the recordset closed.
    auto none = ado::Recordset::create();
    none->Open(QStringLiteral("UPDATE arts SET precio = 0 WHERE codigo = 'nadie'"), c);
    EXPECT_EQ(none->State(), ado::adStateClosed);
}

TEST_F(ServerConnection, RecordsetsWriteThroughTheTablesKey)
{
    c->Execute(QStringLiteral("CREATE TABLE escritos (codigo varchar(4) NOT NULL PRIMARY KEY, nombre varchar(20) NULL, "
                              "cantidad int NOT NULL DEFAULT 5, importe numeric(19,4) NULL)"));
    auto rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT codigo, nombre, cantidad, importe FROM escritos"), c, ado::adOpenKeyset,
             ado::adLockOptimistic);
    rs->AddNew();
    rs->fields()["codigo"] = vb::Variant("A");
    rs->fields()["nombre"] = vb::Variant("uno");
    rs->Update();
    EXPECT_EQ(rs->fields()["cantidad"].Value().intValue(), 5); // the default, as stored
    rs->fields()["nombre"] = vb::Variant::null();
    rs->Update();
    rs->AddNew();
    rs->fields()["codigo"] = vb::Variant("B");
    rs->Update();

    // Another workstation changes the row's key: this one can no longer find it.
    c->Execute(QStringLiteral("UPDATE escritos SET codigo = 'Z' WHERE codigo = 'B'"));
    rs->fields()["nombre"] = vb::Variant("x");
    EXPECT_EQ(errorOf([&] { rs->Update(); }), ado::hresult::RowNotLocated);
    rs->CancelUpdate();

    rs->MoveFirst();
    rs->Delete();
    auto rows = c->Execute(QStringLiteral("SELECT codigo, nombre FROM escritos ORDER BY codigo"));
    ASSERT_FALSE(rows->EOF_());
    EXPECT_EQ(rows->fields()[0].Value().stringValue(), QStringLiteral("Z"));
    EXPECT_TRUE(rows->fields()[1].Value().isNull());
    rows->MoveNext();
    EXPECT_TRUE(rows->EOF_());
    auto a = c->Execute(QStringLiteral("SELECT count(*) FROM escritos WHERE codigo = 'A'"));
    EXPECT_EQ(a->fields()[0].Value().intValue(), 0);
}

TEST_F(ServerConnection, AnAmountAndATextAreStoredAsWritten)
{
    c->Execute(QStringLiteral("CREATE TABLE montos (codigo varchar(4) NOT NULL PRIMARY KEY, nombre varchar(20) NULL, "
                              "importe money NULL)"));
    auto rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT codigo, nombre, importe FROM montos"), c, ado::adOpenKeyset, ado::adLockOptimistic);
    rs->AddNew();
    rs->fields()["codigo"] = vb::Variant("M");
    rs->fields()["nombre"] = vb::Variant("O'Brien; ñ€");
    rs->fields()["importe"] = vb::Variant(vb::Currency{-123456789});
    rs->Update();
    auto back = c->Execute(QStringLiteral("SELECT nombre, importe FROM montos"));
    EXPECT_EQ(back->fields()[0].Value().stringValue(), QStringLiteral("O'Brien; ñ€"));
    EXPECT_EQ(back->fields()[1].Value().currencyValue().scaled, -123456789);
}

TEST_F(ServerConnection, SchemaRowsetsNameTheTablesAndColumns)
{
    c->Execute(QStringLiteral("CREATE TABLE ta_usuarios (nombre varchar(20) NOT NULL, administrador smallint)"));
    auto tables = c->OpenSchema(ado::adSchemaTables,
                                {vb::Variant(), vb::Variant(), vb::Variant("TA_USUARIOS"), vb::Variant("TABLE")});
    ASSERT_FALSE(tables->EOF_());
    EXPECT_EQ(tables->fields()["TABLE_SCHEMA"].Value().stringValue(), QStringLiteral("dbo"));
    EXPECT_EQ(tables->fields()["TABLE_NAME"].Value().stringValue(), QStringLiteral("ta_usuarios"));
    auto columns = c->OpenSchema(ado::adSchemaColumns,
                                 {vb::Variant(), vb::Variant(), vb::Variant("ta_usuarios"), vb::Variant("NOMBRE")});
    ASSERT_EQ(columns->RecordCount(), 1);
    EXPECT_EQ(columns->fields()["CHARACTER_MAXIMUM_LENGTH"].Value().intValue(), 20);
    EXPECT_EQ(columns->fields()["IS_NULLABLE"].Value().boolValue(), false);
    EXPECT_EQ(columns->fields()["ORDINAL_POSITION"].Value().intValue(), 1);
}

TEST_F(ServerConnection, TransactionsCommitAndRollBack)
{
    c->Execute(QStringLiteral("CREATE TABLE mov (n int)"));
    EXPECT_EQ(c->BeginTrans(), 1);
    c->Execute(QStringLiteral("INSERT INTO mov VALUES (1)"));
    EXPECT_EQ(c->BeginTrans(), 2);
    c->Execute(QStringLiteral("INSERT INTO mov VALUES (2)"));
    c->RollbackTrans();
    c->CommitTrans();
    EXPECT_EQ(count(c, QStringLiteral("mov")), 1);
    c->BeginTrans();
    c->Execute(QStringLiteral("INSERT INTO mov VALUES (3)"));
    c->RollbackTrans();
    EXPECT_EQ(count(c, QStringLiteral("mov")), 1);
    EXPECT_NE(errorOf([&] { c->CommitTrans(); }), 0);
    EXPECT_EQ(c->errors()[0].NativeError, 3902);
}

TEST_F(ServerConnection, CreateMakesAMissingDatabaseOnTheServer)
{
    const QString name = database->name() + QStringLiteral("_nueva");
    auto made = ado::Connection::create();
    made->Open(serverString(database->server(), name, QStringLiteral("Create=yes;")));
    made->Execute(QStringLiteral("CREATE TABLE t (a int)"));
    made->Close();
    auto again = ado::Connection::create();
    again->Open(serverString(database->server(), name, QStringLiteral("Create=yes;"))); // there already: kept
    EXPECT_EQ(count(again, QStringLiteral("t")), 0);
    again->Close();
    testsupport::ServerDatabase::drop(database->server(), name);
}

TEST_F(ServerConnection, AMissingDatabaseIsTheDriversError)
{
    auto other = ado::Connection::create();
    EXPECT_EQ(errorOf([&] { other->Open(serverString(database->server(), QStringLiteral("zelto_no_existe"))); }),
              hrUnspecified);
    ASSERT_GE(other->errors().Count(), 1);
    EXPECT_TRUE(other->errors()[0].Description.contains(QLatin1String("zelto_no_existe")));
    EXPECT_EQ(other->State(), ado::adStateClosed);
}

TEST_F(ServerConnection, AFailedStatementInsideATransactionLeavesTheRestOfIt)
{
    // As on SQL Server: the failing statement is undone, the transaction goes on.
    c->Execute(QStringLiteral("CREATE TABLE tx (codigo varchar(4) PRIMARY KEY)"));
    c->BeginTrans();
    c->Execute(QStringLiteral("INSERT INTO tx VALUES ('A')"));
    EXPECT_EQ(errorOf([&] { c->Execute(QStringLiteral("INSERT INTO tx VALUES ('A')")); }), hrIntegrity);
    EXPECT_EQ(errorOf([&] { c->Execute(QStringLiteral("INSERT INTO tx VALUES ('B')")); }), 0);
    c->CommitTrans();
    EXPECT_EQ(count(c, QStringLiteral("tx")), 2);
}

// The first statement after a transaction or a savepoint begins has nothing
// before it to keep; a later one undoes itself alone. Each way the
// transaction and its savepoints go on and commit what stands.
TEST_F(ServerConnection, AFailureRightAfterABeginOrASavepointUndoesOnlyItself)
{
    c->Execute(QStringLiteral("CREATE TABLE tx (codigo varchar(4) PRIMARY KEY)"));
    c->Execute(QStringLiteral("INSERT INTO tx VALUES ('A')"));
    const auto duplicate = [&] { return errorOf([&] { c->Execute(QStringLiteral("INSERT INTO tx VALUES ('A')")); }); };
    c->BeginTrans();
    EXPECT_EQ(duplicate(), hrIntegrity);
    c->Execute(QStringLiteral("INSERT INTO tx VALUES ('B')"));
    c->BeginTrans(); // a record in its savepoint, refused
    EXPECT_EQ(duplicate(), hrIntegrity);
    c->RollbackTrans();
    c->BeginTrans(); // the next record: one row stored, one refused
    c->Execute(QStringLiteral("INSERT INTO tx VALUES ('C')"));
    EXPECT_EQ(duplicate(), hrIntegrity);
    c->Execute(QStringLiteral("INSERT INTO tx VALUES ('D')"));
    c->CommitTrans();
    EXPECT_EQ(duplicate(), hrIntegrity); // after a savepoint ended
    c->CommitTrans();
    auto rs = c->Execute(QStringLiteral("SELECT codigo FROM tx ORDER BY codigo"));
    QStringList stored;
    for (; !rs->EOF_(); rs->MoveNext())
        stored << rs->fields()[0].Value().stringValue();
    EXPECT_EQ(stored, QStringList({"A", "B", "C", "D"}));
}

// A recordset's write refused inside a transaction undoes itself alone too.
TEST_F(ServerConnection, ARecordsetWriteRefusedInsideATransactionLeavesTheRestOfIt)
{
    c->Execute(QStringLiteral("CREATE TABLE tx (codigo varchar(4) PRIMARY KEY)"));
    c->BeginTrans();
    c->Execute(QStringLiteral("INSERT INTO tx VALUES ('A')"));
    auto rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT codigo FROM tx"), c, ado::adOpenKeyset, ado::adLockOptimistic);
    rs->AddNew();
    rs->fields()["codigo"] = vb::Variant("A");
    EXPECT_EQ(errorOf([&] { rs->Update(); }), hrIntegrity);
    rs->CancelUpdate();
    c->Execute(QStringLiteral("INSERT INTO tx VALUES ('B')"));
    c->CommitTrans();
    EXPECT_EQ(count(c, QStringLiteral("tx")), 2);
}

// A recordset's write inside a transaction that has written (the engine's
// savepoint then travels in the same text as the write) stores each value as
// the same write outside a transaction.
TEST_F(ServerConnection, ARecordsetWriteInsideATransactionStoresValuesAsOutsideOne)
{
    makeValores(c);
    writeValores(c, "FUER");
    c->BeginTrans();
    c->Execute(QStringLiteral("INSERT INTO marcas (n) VALUES (1)"));
    writeValores(c, "DENT");
    c->CommitTrans();
    const std::vector<vb::Variant> outside = readValores(c, "FUER");
    const std::vector<vb::Variant> inside = readValores(c, "DENT");
    ASSERT_EQ(outside.size(), inside.size());
    for (std::size_t i = 0; i < outside.size(); ++i)
        EXPECT_TRUE(outside[i] == inside[i]) << "column " << i << ": " << vb::CStr(outside[i]).toStdString() << " / "
                                             << vb::CStr(inside[i]).toStdString();
    EXPECT_EQ(vb::CStr(inside[0]), QStringLiteral("O'Brien; \\n ? $1 :x ñ€"));
}

TEST_F(ServerConnection, ARecordsetWriteRefusedAfterOthersInATransactionUndoesOnlyItself)
{
    makeValores(c);
    c->BeginTrans();
    c->Execute(QStringLiteral("INSERT INTO marcas (n) VALUES (1)"));
    writeValores(c, "UNO");
    EXPECT_EQ(errorOf([&] { writeValores(c, "UNO"); }), hrIntegrity);
    writeValores(c, "DOS");
    c->CommitTrans();
    EXPECT_EQ(count(c, QStringLiteral("valores")), 2);
    EXPECT_EQ(count(c, QStringLiteral("marcas")), 1);
}
