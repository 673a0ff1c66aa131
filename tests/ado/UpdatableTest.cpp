#include "AdoTestUtil.h"

#include "support/db/TestDatabase.h"

using namespace adotest;

namespace {

class Updatable : public ::testing::Test {
protected:
    Updatable() : db(QString::fromLatin1(contactsSchema())), c(db.connection()) { }
    ado::RecordsetPtr edit(const QString& sql, const ado::ConnectionPtr& on = nullptr)
    {
        auto rs = ado::Recordset::create();
        rs->Open(sql, on ? on : c, ado::adOpenDynamic, ado::adLockOptimistic);
        return rs;
    }
    vb::Variant stored(const QString& sql) { return c->Execute(sql)->fields()[0].Value(); }
    testsupport::TestDatabase db;
    ado::ConnectionPtr c;
};

} // namespace

TEST_F(Updatable, AddNewOnAKeySearchThatFoundNothing)
{
    auto rs = edit(QStringLiteral("SELECT TOP 1 * FROM contactos WHERE id = 1"));
    EXPECT_TRUE(rs->BOF());
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), ado::adEditAdd);
    rs->fields()["id"] = vb::Variant("1"); // text read as a number
    rs->fields()["nombre"] = vb::Variant("Ana");
    rs->fields()["saldo"] = vb::Variant("1.234,5");   // regional number
    rs->fields()["alta"] = vb::Variant("31/12/2026"); // day-month-year text
    rs->fields()["activo"] = vb::Variant(true);
    rs->Update();
    EXPECT_EQ(rs->EditMode(), ado::adEditNone);
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->fields()["saldo"].Value().currencyValue().scaled, 12345000);
    EXPECT_EQ(stored(QStringLiteral("SELECT nombre FROM contactos WHERE id = 1")), vb::Variant("Ana"));
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT alta, saldo, activo FROM contactos")),
              QStringLiteral("2026-12-31 00:00:00|1234.5|1"));
}

TEST_F(Updatable, ChangingARowWritesOnlyThatRow)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre, saldo) VALUES (1, 'Ana', 10)\r\n"
                              "INSERT INTO contactos (id, nombre, saldo) VALUES (2, 'Ana', 10)"));
    auto rs = edit(QStringLiteral("SELECT * FROM contactos WHERE id = 2"));
    rs->fields()["nombre"] = vb::Variant("Beatriz");
    EXPECT_EQ(rs->EditMode(), ado::adEditInProgress);
    EXPECT_EQ(rs->fields()["nombre"].Value(), vb::Variant("Beatriz"));
    EXPECT_EQ(rs->fields()["nombre"].OriginalValue(), vb::Variant("Ana"));
    rs->Update();
    EXPECT_EQ(stored(QStringLiteral("SELECT nombre FROM contactos WHERE id = 1")), vb::Variant("Ana"));
    EXPECT_EQ(stored(QStringLiteral("SELECT nombre FROM contactos WHERE id = 2")), vb::Variant("Beatriz"));
    EXPECT_EQ(rs->fields()["nombre"].OriginalValue(), vb::Variant("Beatriz"));
    // A second change of the same row after the first one was saved.
    rs->fields()["saldo"] = vb::Variant(vb::Currency{5000});
    rs->Update();
    EXPECT_EQ(stored(QStringLiteral("SELECT saldo FROM contactos WHERE id = 2")).currencyValue().scaled, 5000);
}

TEST_F(Updatable, CancelUpdateDropsThePendingChange)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (1, 'Ana')"));
    auto rs = edit(QStringLiteral("SELECT * FROM contactos"));
    rs->fields()["nombre"] = vb::Variant("Otro");
    rs->CancelUpdate();
    EXPECT_EQ(rs->fields()["nombre"].Value(), vb::Variant("Ana"));
    rs->AddNew();
    rs->fields()["id"] = vb::Variant(2);
    rs->CancelUpdate();
    EXPECT_EQ(rs->fields()["id"].Value(), vb::Variant(1)); // back on the row it was on
    rs->Update();                                          // nothing pending: nothing written
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM contactos")), vb::Variant(1));
    EXPECT_EQ(stored(QStringLiteral("SELECT nombre FROM contactos")), vb::Variant("Ana"));
}

TEST_F(Updatable, DeleteRemovesTheCurrentRow)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (1, 'a')\r\n"
                              "INSERT INTO contactos (id, nombre) VALUES (2, 'b')\r\n"
                              "INSERT INTO contactos (id, nombre) VALUES (3, 'c')"));
    auto rs = edit(QStringLiteral("SELECT * FROM contactos ORDER BY id"));
    rs->MoveNext();
    rs->Delete();
    EXPECT_EQ(errorOf([&] { rs->fields()["id"].Value(); }), ado::err::NoCurrentRecord);
    rs->MoveNext();
    EXPECT_EQ(rs->fields()["id"].Value(), vb::Variant(3));
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM contactos WHERE id = 2")), vb::Variant(0));
}

TEST_F(Updatable, AValueOfTheWrongTypeRaises3421AtAssignment)
{
    auto rs = edit(QStringLiteral("SELECT * FROM contactos"));
    rs->AddNew();
    struct Case {
        const char* field;
        vb::Variant value;
    };
    const Case cases[] = {
        {"id", vb::Variant("abc")},   {"alta", vb::Variant("31/02/2026")}, {"saldo", vb::Variant("x1")},
        {"edad", vb::Variant(70000)}, {"nivel", vb::Variant(300)},         {"activo", vb::Variant("quizás")},
    };
    for (const Case& k : cases)
        EXPECT_EQ(errorOf([&] { rs->fields()[k.field] = k.value; }), ado::err::WrongType) << k.field;
    rs->fields()["alta"] = vb::Variant::null(); // Null is always accepted
    EXPECT_TRUE(rs->fields()["alta"].Value().isNull());
}

TEST_F(Updatable, ATextLongerThanTheColumnFailsTheUpdateWith8152)
{
    auto rs = edit(QStringLiteral("SELECT TOP 1 * FROM contactos"));
    rs->AddNew();
    rs->fields()["id"] = vb::Variant(1);
    rs->fields()["nombre"] = vb::Variant(QString(31, QLatin1Char('x')));
    EXPECT_EQ(errorOf([&] { rs->Update(); }), static_cast<long>(static_cast<int>(0x80040E57u)));
    ASSERT_EQ(c->errors().Count(), 2);
    EXPECT_EQ(c->errors()[0].NativeError, 8152);
    EXPECT_EQ(rs->EditMode(), ado::adEditAdd); // the caller may fix the value or cancel
    rs->fields()["nombre"] = vb::Variant(QString(30, QLatin1Char('x')));
    rs->Update();
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM contactos")), vb::Variant(1));
}

// binary(n) keeps n bytes, padded with zero bytes as SQL Server pads them;
// a value longer than binary(n) or varbinary(n) fails as a long text does.
TEST_F(Updatable, ABinaryValueIsPaddedToItsColumnAndALongerOneFailsWith8152)
{
    c->Execute(QStringLiteral("CREATE TABLE bytes (id int PRIMARY KEY, b binary(4) NULL, v varbinary(4) NULL)"));
    auto rs = edit(QStringLiteral("SELECT * FROM bytes"));
    rs->AddNew();
    rs->fields()["id"] = vb::Variant(1);
    rs->fields()["b"] = vb::Variant(QString::fromLatin1("\x01\x02", 2));
    rs->fields()["v"] = vb::Variant(QString::fromLatin1("\x01\x02", 2));
    rs->Update();
    EXPECT_EQ(storedRows(c,
                         QStringLiteral("SELECT DATALENGTH(b), CONVERT(varchar(20), b, 1), DATALENGTH(v), "
                                        "CONVERT(varchar(20), v, 1) FROM bytes")),
              QStringLiteral("4|0x01020000|2|0x0102"));
    for (const char* column : {"b", "v"}) {
        rs->AddNew();
        rs->fields()["id"] = vb::Variant(2);
        rs->fields()[column] = vb::Variant(QString::fromLatin1("\x01\x02\x03\x04\x05", 5));
        EXPECT_EQ(errorOf([&] { rs->Update(); }), static_cast<long>(static_cast<int>(0x80040E57u))) << column;
        EXPECT_EQ(c->errors()[0].NativeError, 8152) << column;
        rs->CancelUpdate();
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM bytes")), vb::Variant(1));
}

TEST_F(Updatable, ProviderErrorsOfAnUpdateReachErrors)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (1, 'a')"));
    auto rs = edit(QStringLiteral("SELECT * FROM contactos WHERE 1 = 0"));
    rs->AddNew();
    rs->fields()["id"] = vb::Variant(1);
    rs->fields()["nombre"] = vb::Variant("dup");
    EXPECT_EQ(errorOf([&] { rs->Update(); }), hrIntegrity);
    EXPECT_EQ(c->errors()[0].NativeError, 2627);
    rs->fields()["id"] = vb::Variant(2);
    rs->fields()["nombre"] = vb::Variant::null();
    EXPECT_EQ(errorOf([&] { rs->Update(); }), hrIntegrity);
    EXPECT_EQ(c->errors()[0].NativeError, 515);
    rs->CancelUpdate();
}

TEST_F(Updatable, AnUpdateComparesTheKeyAndTheColumnsItWrites)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre, saldo) VALUES (1, 'Ana', 10)"));
    auto mine = edit(QStringLiteral("SELECT * FROM contactos WHERE id = 1"));
    auto other = db.openAnother();
    // Another session's change to a column this update does not write stays.
    other->Execute(QStringLiteral("UPDATE contactos SET saldo = 99 WHERE id = 1"));
    mine->fields()["nombre"] = vb::Variant("Mía");
    mine->Update();
    EXPECT_EQ(stored(QStringLiteral("SELECT nombre FROM contactos")), vb::Variant("Mía"));
    EXPECT_EQ(stored(QStringLiteral("SELECT saldo FROM contactos")).currencyValue().scaled, 990000);
    EXPECT_EQ(mine->fields()["saldo"].Value().currencyValue().scaled, 990000); // the row as stored now

    // One to the column it writes is not overwritten.
    other->Execute(QStringLiteral("UPDATE contactos SET nombre = 'Otra' WHERE id = 1"));
    mine->fields()["nombre"] = vb::Variant("Yo");
    EXPECT_EQ(errorOf([&] { mine->Update(); }), static_cast<long>(static_cast<int>(0x80040E38u)));
    EXPECT_EQ(stored(QStringLiteral("SELECT nombre FROM contactos")), vb::Variant("Otra"));
    mine->CancelUpdate();

    auto gone = edit(QStringLiteral("SELECT * FROM contactos WHERE id = 1"));
    other->Execute(QStringLiteral("DELETE FROM contactos"));
    EXPECT_NE(errorOf([&] { gone->Delete(); }), 0);
}

TEST_F(Updatable, ReadOnlyAndJoinedRecordsetsRefuseChanges)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (1, 'a')"));
    auto ro = ado::Recordset::create();
    ro->Open(QStringLiteral("SELECT * FROM contactos"), c);
    EXPECT_EQ(errorOf([&] { ro->fields()["nombre"] = vb::Variant("x"); }), 3251);
    EXPECT_EQ(errorOf([&] { ro->AddNew(); }), 3251);
    rawExec(c, "CREATE TABLE notas (id int PRIMARY KEY, texto varchar(10))");
    auto joined = edit(QStringLiteral("SELECT a.id, b.texto FROM contactos a JOIN notas b ON a.id = b.id"));
    EXPECT_EQ(errorOf([&] { joined->AddNew(); }), 3251);
}

TEST_F(Updatable, AViewOverOneTableIsUpdatable)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (1, 'a')"));
    rawExec(c, "CREATE VIEW v_contactos AS SELECT id, nombre FROM contactos");
    auto rs = edit(QStringLiteral("SELECT * FROM v_contactos"));
    rs->fields()["nombre"] = vb::Variant("cambiado");
    rs->Update();
    rs->AddNew();
    rs->fields()["id"] = vb::Variant(2);
    rs->fields()["nombre"] = vb::Variant("nuevo");
    rs->Update();
    EXPECT_EQ(stored(QStringLiteral("SELECT nombre FROM contactos WHERE id = 1")), vb::Variant("cambiado"));
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM contactos")), vb::Variant(2));
}

TEST_F(Updatable, MovingOffAnEditedRowSavesIt)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (1, 'a')\r\n"
                              "INSERT INTO contactos (id, nombre) VALUES (2, 'b')"));
    auto rs = edit(QStringLiteral("SELECT * FROM contactos ORDER BY id"));
    rs->fields()["nombre"] = vb::Variant("A");
    rs->MoveNext();
    EXPECT_EQ(stored(QStringLiteral("SELECT nombre FROM contactos WHERE id = 1")), vb::Variant("A"));
    EXPECT_EQ(rs->fields()["nombre"].Value(), vb::Variant("b"));
}
