/*
 * Exercises ADO recordsets against a test database built from the contacts schema. A fixture opens
 * recordsets on its connection and fills a numbers table. The tests check that field types, sizes,
 * precision and scale follow the declared column types even with no rows, and that values come
 * back as VB variants. They also cover navigation and the special positions at BOF and EOF,
 * reading a large result with a bounded number of rows held in memory, and opening by table name.
 */
#include "AdoTestUtil.h"

#include "platform/ado/AdoError.h"
#include "platform/ado/RecordsetImpl.h"
#include "support/db/TestDatabase.h"

using namespace adotest;

namespace {

class RecordsetTest : public ::testing::Test {
protected:
    // c is initialised from db, which is safe only because db is declared before c. Reordering the
    // two members would read an unconstructed database.
    RecordsetTest() : db(QString::fromLatin1(contactsSchema())), c(db.connection()) { }
    // Defaults to a forward-only, read-only cursor unless the test asks otherwise.
    ado::RecordsetPtr open(const QString& sql, int cursor = ado::adOpenForwardOnly, int lock = ado::adLockReadOnly)
    {
        auto rs = ado::Recordset::create();
        rs->Open(sql, c, cursor, lock);
        return rs;
    }
    // Creates numeros with rows 1..n, each with the text "fila " followed by n.
    void fillNumbers(int n)
    {
        rawExec(c, "CREATE TABLE numeros (n int PRIMARY KEY, texto varchar(20))");
        if (testsupport::onServer()) { // rows of a thousand at a time, as SQL Server takes them
            // Inserts in batches of up to 1000 rows. For n = 5000 the batches start at 1, 1001,
            // 2001, 3001 and 4001, and the last one ends at 5000. For n = 10 a single batch covers
            // 1..10.
            for (int from = 1; from <= n; from += 1000) {
                QStringList rows;
                for (int x = from; x <= std::min(n, from + 999); ++x)
                    rows << QStringLiteral("(%1, 'fila %1')").arg(x);
                c->Execute(QStringLiteral("INSERT INTO numeros VALUES ") + rows.join(QLatin1Char(',')));
            }
            return;
        }
        // The recursive query counts x from 1 to n, and || joins the text with the number.
        const std::string sql = "WITH RECURSIVE s(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM s WHERE x < "
            + std::to_string(n) + ") INSERT INTO numeros SELECT x, 'fila ' || x FROM s";
        rawExec(c, sql.c_str());
    }
    testsupport::TestDatabase db;
    ado::ConnectionPtr c;
};

} // namespace

// An empty result still exposes full column metadata. BOF and EOF are both true and RecordCount is
// 0.
TEST_F(RecordsetTest, FieldTypesAndSizesComeFromTheDeclaredTypesEvenWithoutRows)
{
    auto rs = open(QStringLiteral("SELECT * FROM contactos"));
    EXPECT_TRUE(rs->BOF());
    EXPECT_TRUE(rs->EOF_());
    EXPECT_EQ(rs->RecordCount(), 0);
    struct Expect {
        const char* name;
        ado::DataTypeEnum type;
        long size;
        int precision;
        int scale;
    };
    // Columns with no precision or scale of their own expect 255 in those places.
    const Expect expected[] = {
        {"id", ado::adInteger, 4, 10, 255},      {"nombre", ado::adVarChar, 30, 255, 255},
        {"codigo", ado::adChar, 4, 255, 255},    {"notas", ado::adLongVarChar, 2147483647, 255, 255},
        {"saldo", ado::adCurrency, 8, 19, 4},    {"activo", ado::adBoolean, 2, 255, 255},
        {"alta", ado::adDBTimeStamp, 16, 23, 3}, {"nacimiento", ado::adDBDate, 3, 10, 255},
        {"peso", ado::adDouble, 8, 15, 255},     {"importe", ado::adNumeric, 19, 12, 2},
        {"edad", ado::adSmallInt, 2, 5, 255},    {"nivel", ado::adUnsignedTinyInt, 1, 3, 255},
        {"grande", ado::adBigInt, 8, 19, 255},   {"apodo", ado::adVarWChar, 20, 255, 255},
    };
    ASSERT_EQ(rs->fields().Count(), 14);
    for (const Expect& e : expected) {
        const ado::Field f = rs->fields()[e.name];
        EXPECT_EQ(f.Type(), e.type) << e.name;
        EXPECT_EQ(f.DefinedSize(), e.size) << e.name;
        EXPECT_EQ(f.Precision(), e.precision) << e.name;
        EXPECT_EQ(f.NumericScale(), e.scale) << e.name;
    }
    // Name lookup ignores case and returns the declared spelling.
    EXPECT_EQ(rs->fields()["NoMbRe"].Name(), QStringLiteral("nombre"));
    EXPECT_EQ(errorOf([&] { rs->fields()["nada"]; }), ado::err::ItemNotFound);
    // Index 14 is one past the last of the 14 zero-based fields.
    EXPECT_EQ(errorOf([&] { rs->fields()[14]; }), ado::err::ItemNotFound);
    // With no rows there is no current record, so reading a value and moving, including MoveFirst,
    // all fail.
    EXPECT_EQ(errorOf([&] { rs->fields()["id"].Value(); }), ado::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), ado::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->MoveFirst(); }), ado::err::NoCurrentRecord);
}

// The declared types the schema file uses beyond the contacts table.
TEST_F(RecordsetTest, OtherDeclaredTypesAndSizes)
{
    c->Execute(QStringLiteral("CREATE TABLE otros (a ntext NULL, b real NULL, c image NULL, d varbinary(16) NULL, "
                              "e decimal(9,3) NULL, f nchar(3) NULL, g smallmoney NULL)"));
    auto rs = open(QStringLiteral("SELECT * FROM otros"));
    struct Expect {
        const char* name;
        ado::DataTypeEnum type;
        long size;
    };
    const Expect expected[] = {
        {"a", ado::adLongVarWChar, 1073741823},
        {"b", ado::adSingle, 4},
        {"c", ado::adLongVarBinary, 2147483647},
        {"d", ado::adVarBinary, 16},
        {"e", ado::adNumeric, 19},
        {"f", ado::adWChar, 3},
        {"g", ado::adCurrency, 4},
    };
    for (const Expect& e : expected) {
        const ado::Field f = rs->fields()[e.name];
        EXPECT_EQ(f.Type(), e.type) << e.name;
        EXPECT_EQ(f.DefinedSize(), e.size) << e.name;
    }
    // The declared precision 9 and scale 3 carry through, while DefinedSize stays 19 as for
    // importe.
    EXPECT_EQ(rs->fields()["e"].Precision(), 9);
    EXPECT_EQ(rs->fields()["e"].NumericScale(), 3);
}

TEST_F(RecordsetTest, ValuesComeBackAsVbTypes)
{
    c->Execute(QStringLiteral(
        "INSERT INTO contactos (id, nombre, codigo, saldo, activo, alta, nacimiento, peso, importe, edad, nivel, "
        "grande) "
        "VALUES (1, 'Ñandú', 'AB', 12.34, 1, '2026-12-31 10:20:30', '2026-01-02', 1.5, 3.25, 40, 7, 5000000000)"));
    // The name is the text "Null". Every column it leaves out is a real null, checked on the
    // second row.
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (2, 'Null')"));
    auto rs = open(QStringLiteral("SELECT * FROM contactos ORDER BY id"));
    auto v = [&](const char* name) { return rs->fields()[name].Value(); };
    EXPECT_EQ(v("id"), vb::Variant(1));
    EXPECT_EQ(v("id").type(), vb::VarType::Long);
    EXPECT_EQ(v("nombre"), vb::Variant("Ñandú"));
    // ActualSize counts characters: five, where the UTF-8 bytes would number seven.
    EXPECT_EQ(rs->fields()["nombre"].ActualSize(), 5);
    EXPECT_EQ(v("saldo").type(), vb::VarType::Currency);
    // Currency is held scaled by 10000, so 12.34 becomes 123400.
    EXPECT_EQ(v("saldo").currencyValue().scaled, 123400);
    EXPECT_EQ(v("activo"), vb::Variant(true));
    EXPECT_EQ(v("alta").type(), vb::VarType::Date);
    EXPECT_EQ(vb::fromOleDate(v("alta").doubleValue()), QDateTime(QDate(2026, 12, 31), QTime(10, 20, 30)));
    EXPECT_EQ(vb::fromOleDate(v("nacimiento").doubleValue()).date(), QDate(2026, 1, 2));
    EXPECT_EQ(v("peso"), vb::Variant(1.5));
    EXPECT_EQ(v("importe"), vb::Variant(3.25));
    EXPECT_EQ(v("edad").type(), vb::VarType::Integer);
    // 5000000000 does not fit in 32 bits, so the bigint comes back as a Decimal that still holds
    // the full value.
    EXPECT_EQ(v("grande").type(), vb::VarType::Decimal);
    EXPECT_EQ(v("grande").intValue(), 5000000000LL);
    rs->MoveNext();
    EXPECT_TRUE(v("saldo").isNull());
    EXPECT_TRUE(v("alta").isNull());
    // A null value has an ActualSize of 0.
    EXPECT_EQ(rs->fields()["alta"].ActualSize(), 0);
}

TEST_F(RecordsetTest, ExpressionColumnsTakeTheirTypeFromTheirValues)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre, alta) VALUES (1, 'a', '2026-03-04 00:00:00')"));
    auto rs = open(
        QStringLiteral("SELECT count(*) AS n, max(alta) AS ultima, 'x' + max(nombre) AS t, 2.5 AS d FROM contactos"));
    // With no declared column behind them, the types here come from the computed values.
    EXPECT_EQ(rs->fields()["n"].Type(), ado::adInteger);
    EXPECT_EQ(rs->fields()["ultima"].Type(), ado::adDBTimeStamp);
    EXPECT_EQ(rs->fields()["ultima"].Value().type(), vb::VarType::Date);
    EXPECT_EQ(rs->fields()["t"].Type(), ado::adVarChar);
    // A decimal literal is a decimal on a server; the embedded engine has no
    // decimal type of its own and computes it as a Double.
    EXPECT_EQ(rs->fields()["d"].Type(), testsupport::onServer() ? ado::adNumeric : ado::adDouble);
    EXPECT_EQ(vb::CDbl(rs->fields()["d"].Value()), 2.5);
    // A value with no name of its own is named "", as SQL Server names it.
    rs = open(QStringLiteral("SELECT count(*), max(nombre) AS m FROM contactos"));
    // Index 0 is the unnamed count(*).
    EXPECT_EQ(rs->fields()[0].Name(), QString());
    EXPECT_EQ(rs->fields()[1].Name(), QStringLiteral("m"));
}

TEST_F(RecordsetTest, NavigationAndPositions)
{
    fillNumbers(10);
    auto rs = open(QStringLiteral("SELECT n FROM numeros ORDER BY n"), ado::adOpenStatic);
    EXPECT_FALSE(rs->BOF());
    // A static cursor knows its count at once and starts on row 1.
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    EXPECT_EQ(rs->RecordCount(), 10);
    rs->MoveLast();
    EXPECT_EQ(rs->fields()[0].Value(), vb::Variant(10));
    EXPECT_EQ(rs->AbsolutePosition(), 10);
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    // At EOF the position reads -3, and at BOF it reads -2, rather than a row number.
    EXPECT_EQ(rs->AbsolutePosition(), -3);
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), ado::err::NoCurrentRecord);
    rs->MovePrevious();
    EXPECT_EQ(rs->fields()[0].Value(), vb::Variant(10));
    rs->MoveFirst();
    rs->MovePrevious();
    EXPECT_TRUE(rs->BOF());
    EXPECT_EQ(rs->AbsolutePosition(), -2);
    EXPECT_EQ(errorOf([&] { rs->MovePrevious(); }), ado::err::NoCurrentRecord);
    rs->MoveFirst();
    // From row 1, Move(4) lands on row 5, and Move(-2) then lands on row 3.
    rs->Move(4);
    EXPECT_EQ(rs->fields()[0].Value(), vb::Variant(5));
    rs->Move(-2);
    EXPECT_EQ(rs->fields()[0].Value(), vb::Variant(3));
    rs->setAbsolutePosition(9);
    EXPECT_EQ(rs->fields()[0].Value(), vb::Variant(9));
    // Moving past the end lands on EOF instead of raising an error.
    rs->Move(50);
    EXPECT_TRUE(rs->EOF_());

    rs->MoveFirst();
    // From row 1, Move(7) reaches row 8, so GetRows reads 8, 9 and 10 and leaves the cursor at
    // EOF.
    rs->Move(7);
    const auto rows = rs->GetRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], vb::Variant(8));
    EXPECT_TRUE(rs->EOF_());
    rs->MoveFirst();
    // GetRows(2) reads rows 1 and 2 and leaves the cursor on row 3.
    EXPECT_EQ(rs->GetRows(2).size(), 2u);
    EXPECT_EQ(rs->fields()[0].Value(), vb::Variant(3));

    // Requery reruns the query and returns to the first row.
    rs->Requery();
    EXPECT_EQ(rs->fields()[0].Value(), vb::Variant(1));
    rs->Close();
    EXPECT_EQ(rs->State(), ado::adStateClosed);
    // Closing an already closed recordset is an error.
    EXPECT_EQ(errorOf([&] { rs->Close(); }), ado::err::ObjectClosed);
}

TEST_F(RecordsetTest, ALargeResultIsReadLazily)
{
    // The loop below requires that no more than 1024 rows are ever held at once.
    constexpr int n = 5000; // several times what may be held at once
    fillNumbers(n);
    auto rs = open(QStringLiteral("SELECT n, texto FROM numeros ORDER BY n"));
    EXPECT_EQ(rs->fields()["texto"].Value(), vb::Variant("fila 1"));
    // RecordCount is exact even though most rows have not been read yet.
    EXPECT_EQ(rs->RecordCount(), n);
    EXPECT_LE(rs->impl()->rowsInMemory(), 1024);
    long seen = 0;
    long held = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        ++seen;
        held = std::max(held, rs->impl()->rowsInMemory());
    }
    EXPECT_EQ(seen, n);
    EXPECT_LE(held, 1024);
    // Back to the start after walking to the end: read again, still exact.
    rs->MoveFirst();
    EXPECT_EQ(rs->fields()["n"].Value(), vb::Variant(1));
    rs->MoveLast();
    EXPECT_EQ(rs->fields()["n"].Value(), vb::Variant(n));
    rs->setAbsolutePosition(100);
    EXPECT_EQ(rs->fields()["n"].Value(), vb::Variant(100));
}

TEST_F(RecordsetTest, OpenByTableNameAndOnAStatementWithoutRows)
{
    fillNumbers(3);
    auto rs = ado::Recordset::create();
    // adCmdTable opens the table by its bare name, and Source keeps that name as given.
    rs->Open(QStringLiteral("numeros"), c, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdTable);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->Source(), QStringLiteral("numeros"));
    auto none = ado::Recordset::create();
    // A statement that returns no rows leaves the recordset closed. The count of 2 below confirms
    // that the delete ran.
    none->Open(QStringLiteral("DELETE FROM numeros WHERE n = 1"), c);
    EXPECT_EQ(none->State(), ado::adStateClosed);
    EXPECT_EQ(open(QStringLiteral("SELECT * FROM numeros"))->RecordCount(), 2);
    // Opening a recordset that is already open fails with ObjectOpen.
    EXPECT_EQ(errorOf([&] { rs->Open(QStringLiteral("SELECT 1"), c); }), ado::err::ObjectOpen);
}
