// What the embedded engine does at the edges SQL Server sets: statements
// nested too deeply, long condition lists, number ranges and scales, and
// what a view or a join on a join reports.
#include "AdoTestUtil.h"

#include "support/QtPrinters.h"
#include "support/db/TestDatabase.h"

using namespace adotest;

namespace {

QString repeated(const char* text, int times)
{
    return QString::fromLatin1(text).repeated(times);
}

class EngineLimits : public ::testing::Test {
protected:
    EngineLimits() : db(QString::fromLatin1(contactsSchema())), c(db.connection()) { }

    // The native error of the batch, 0 when it ran.
    long nativeOf(const QString& sql)
    {
        const long hr = errorOf([&] { c->Execute(sql); });
        return hr == 0 ? 0 : c->errors()[0].NativeError;
    }
    vb::Variant value(const QString& sql) { return c->Execute(sql)->fields()[0].Value(); }

    testsupport::TestDatabase db;
    ado::ConnectionPtr c;
};

} // namespace

TEST_F(EngineLimits, DeepNestsFailAsTooDeepInsteadOfCrashing)
{
    SKIP_ON_SERVER("SQLite's own nesting limit");
    // One the translator refuses; two only SQLite's parser or its expression
    // depth refuses: all reach the Errors collection as the same error.
    const QString deep[] = {
        QStringLiteral("SELECT ") + repeated("(", 10000) + QLatin1Char('1') + repeated(")", 10000),
        QStringLiteral("SELECT ") + repeated("CASE WHEN 1 = 1 THEN ", 40) + QLatin1Char('1') + repeated(" END", 40),
        QStringLiteral("SELECT 1") + repeated(" + 1", 4999),
    };
    for (const QString& sql : deep) {
        EXPECT_EQ(nativeOf(sql), 191) << sql.left(60).toStdString();
        EXPECT_EQ(c->errors()[0].Description,
                  QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query or break it "
                                 "up into smaller queries."));
    }
}

TEST_F(EngineLimits, NestsAndListsSqliteTakesRunWithoutParenthesesOfTheirOwn)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (7, 'Ana')"));
    struct Case {
        QString sql;
        long expected;
    };
    QStringList ors, likes;
    for (int i = 1; i <= 1000; ++i)
        ors << QStringLiteral("id = %1").arg(i);
    for (int i = 0; i < 87; ++i)
        likes << QStringLiteral("nombre LIKE '%%a%1%%'").arg(i % 3 == 0 ? QString() : QString::number(i));
    const Case cases[] = {
        {QStringLiteral("SELECT COUNT(*) FROM contactos WHERE ") + ors.join(QStringLiteral(" OR ")), 1},
        {QStringLiteral("SELECT COUNT(*) FROM contactos WHERE ") + ors.join(QStringLiteral(" AND ")), 0},
        {QStringLiteral("SELECT COUNT(*) FROM contactos WHERE ") + likes.join(QStringLiteral(" OR ")), 1},
        {QStringLiteral("SELECT ") + repeated("(", 100) + QStringLiteral("id") + repeated(")", 100)
             + QStringLiteral(" FROM contactos"),
         7},
        {QStringLiteral("SELECT 1") + repeated(" + 1", 899), 900},
        // As deep as SQLite's parser goes: the translation adds no level.
        {QStringLiteral("SELECT ") + repeated("CASE WHEN id > 0 THEN ", 18) + QLatin1Char('7') + repeated(" END", 18)
             + QStringLiteral(" FROM contactos"),
         7},
        {QStringLiteral("SELECT ") + repeated("(SELECT ", 18) + QLatin1Char('7') + repeated(")", 18), 7},
        {QStringLiteral("SELECT ") + repeated("ABS(", 30) + QStringLiteral("id") + repeated(")", 30)
             + QStringLiteral(" FROM contactos"),
         7},
        {QStringLiteral("SELECT id FROM contactos WHERE ") + repeated("(id = 7 AND ", 60) + QStringLiteral("1 = 1")
             + repeated(")", 60),
         7},
    };
    for (const Case& k : cases) {
        long got = -1;
        const long error = errorOf([&] { got = value(k.sql).intValue(); });
        EXPECT_EQ(error, 0) << (error ? c->errors()[0].Description.toStdString() : std::string()) << "\n"
                            << k.sql.left(80).toStdString();
        EXPECT_EQ(got, k.expected) << k.sql.left(80).toStdString();
    }
}

TEST_F(EngineLimits, IntegerTypesKeepTheirRanges)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre, edad, nivel) VALUES (1, 'Ana', 1, 1)"));
    struct Case {
        const char* sql;
        long native;
        const char* message;
    };
    const Case cases[] = {
        {"INSERT INTO contactos (id, nombre) VALUES (99999999999, 'x')", 8115,
         "Arithmetic overflow error converting expression to data type int."},
        {"INSERT INTO contactos (id, nombre, nivel) VALUES (2, 'x', 300)", 220,
         "Arithmetic overflow error for data type tinyint, value = 300."},
        {"UPDATE contactos SET edad = 40000", 220, "Arithmetic overflow error for data type smallint, value = 40000."},
        {"UPDATE contactos SET nivel = -1", 220, "Arithmetic overflow error for data type tinyint, value = -1."},
        {"UPDATE contactos SET id = 99999999999.5", 8115,
         "Arithmetic overflow error converting expression to data type int."},
        {"UPDATE contactos SET id = id * 3000000000", 8115, nullptr},
        {"SELECT CAST(2147483647 AS int) + 1", 8115,
         "Arithmetic overflow error converting expression to data type int."},
        {"SELECT id + 2147483647 FROM contactos", 8115, nullptr},
        {"INSERT INTO contactos (id, nombre, edad) SELECT id + 1, nombre, id * 100000 FROM contactos", 220, nullptr},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(nativeOf(QString::fromLatin1(k.sql)), k.native) << k.sql;
        EXPECT_EQ(c->errors()[0].SQLState, QStringLiteral("22003")) << k.sql; // numeric value out of range
        if (k.message) {
            EXPECT_EQ(c->errors()[0].Description, QString::fromLatin1(k.message)) << k.sql;
        }
    }
    EXPECT_EQ(value(QStringLiteral("SELECT id FROM contactos")).intValue(), 1);
    // bigint and literals beyond int are wider, as SQL Server types them.
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(2147483647 AS bigint) + 1")).intValue(), 2147483648LL);
    EXPECT_EQ(value(QStringLiteral("SELECT 2147483648 + 1")).intValue(), 2147483649LL);
    c->Execute(QStringLiteral("UPDATE contactos SET grande = 99999999999, id = 2147483647"));
    EXPECT_EQ(value(QStringLiteral("SELECT grande + 1 FROM contactos")).intValue(), 100000000000LL);
}

TEST_F(EngineLimits, SumOfIntsOverflowsAsAnInt)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (2147483647, 'a')\r\n"
                              "INSERT INTO contactos (id, nombre) VALUES (1, 'b')"));
    EXPECT_EQ(nativeOf(QStringLiteral("SELECT SUM(id) FROM contactos")), 8115);
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(CAST(id AS bigint)) FROM contactos")).intValue(), 2147483648LL);
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(id) FROM contactos WHERE id = 1")).intValue(), 1);
}

TEST_F(EngineLimits, ValuesOfTheSameShapeAreCheckedEveryTime)
{
    // Statements that differ only in their values share one prepared form:
    // the range and the scale hold for each of them.
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre, importe, saldo) VALUES (1, 'a', 1.5, 2.5)"));
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre, importe, saldo) VALUES (2, 'b', 1.5, 2.5)"));
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre, importe, saldo) VALUES (3, 'c', 1.129, 2.33335)"));
    EXPECT_EQ(nativeOf(QStringLiteral(
                  "INSERT INTO contactos (id, nombre, importe, saldo) VALUES (99999999999, 'd', 1.5, 2.5)")),
              8115);
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT importe, saldo FROM contactos ORDER BY id")),
              QStringLiteral("1.5|2.5;1.5|2.5;1.13|2.3334"));
}

TEST_F(EngineLimits, DecimalsAndMoneyKeepTheirScale)
{
    c->Execute(QStringLiteral("CREATE TABLE importes (k int PRIMARY KEY, d decimal(18,4), m money, c decimal(12,2))"));
    c->Execute(
        QStringLiteral("INSERT INTO importes (k, d, m, c) VALUES (1, 1.123456789, 1, 1.005)\r\n"
                       "INSERT INTO importes (k, d, m, c) VALUES (2, '2.00005', 10.123456, 2)\r\n"
                       "INSERT INTO importes (k, d, m, c) SELECT 3, d * 3, m / 3, d FROM importes WHERE k = 1\r\n"
                       "UPDATE importes SET c = c / 3 WHERE k = 2"));
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT d, m, c FROM importes ORDER BY k")),
              QStringLiteral("1.1235|1|1.01;2.0001|10.1235|0.67;3.3705|0.3333|1.12"));
    // money arithmetic keeps four decimals; with a decimal it is a decimal.
    EXPECT_EQ(vb::CDbl(value(QStringLiteral("SELECT m / 3 FROM importes WHERE k = 1"))), 0.3333);
    EXPECT_EQ(vb::CDbl(value(QStringLiteral("SELECT CAST(1 AS money) / 3 * 3"))), 0.9999);
    EXPECT_EQ(vb::CDbl(value(QStringLiteral("SELECT SUM(m) FROM importes"))), 11.4568);
}

TEST_F(EngineLimits, RecordsetWritesKeepRangesAndScales)
{
    auto rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT * FROM contactos"), c, ado::adOpenDynamic, ado::adLockOptimistic);
    rs->AddNew();
    rs->fields()["id"] = vb::Variant(std::int64_t{1});
    rs->fields()["nombre"] = vb::Variant("Ana");
    rs->fields()["importe"] = vb::Variant(1.23456);
    rs->Update();
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT importe FROM contactos")), QStringLiteral("1.23"));
    EXPECT_NE(errorOf([&] {
                  rs->fields()["nivel"] = vb::Variant(std::int64_t{300});
                  rs->Update();
              }),
              0);
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT nivel FROM contactos")), QStringLiteral("none"));
}

TEST_F(EngineLimits, ChangesThroughAViewCountTheirRows)
{
    c->Execute(QStringLiteral("CREATE VIEW v_contactos AS SELECT id, nombre FROM contactos"));
    long affected = -1;
    c->Execute(QStringLiteral("INSERT INTO v_contactos (id, nombre) VALUES (1, 'Ana')"), &affected);
    EXPECT_EQ(affected, 1);
    c->Execute(QStringLiteral("INSERT INTO v_contactos (id, nombre) VALUES (2, 'Luis')"), &affected);
    EXPECT_EQ(affected, 1); // the same statement shape, run again
    c->Execute(QStringLiteral("UPDATE v_contactos SET nombre = 'X'"), &affected);
    EXPECT_EQ(affected, 2);
    c->Execute(QStringLiteral("DELETE FROM v_contactos WHERE id = 1"), &affected);
    EXPECT_EQ(affected, 1);
    c->Execute(QStringLiteral("DELETE FROM contactos WHERE id = 99"), &affected);
    EXPECT_EQ(affected, 0);
}

TEST_F(EngineLimits, AJoinOnAJoinNamesColumnsAsTheyAreNamed)
{
    rawExec(c,
            "CREATE TABLE A (K int); CREATE TABLE B (K int, J int); CREATE TABLE C (J int, N varchar(5));"
            "INSERT INTO A VALUES (1); INSERT INTO B VALUES (1, 5); INSERT INTO C VALUES (5, 'x');");
    auto rs = c->Execute(QStringLiteral("SELECT A.K, C.J, B.J AS BJ FROM A LEFT OUTER JOIN B INNER JOIN C ON B.J = C.J "
                                        "ON A.K = B.K"));
    EXPECT_EQ(rs->fields()["J"].Value().intValue(), 5);
    EXPECT_EQ(rs->fields()[1].Name(), QStringLiteral("J"));
    EXPECT_EQ(rs->fields()["BJ"].Value().intValue(), 5);
    auto derived = c->Execute(QStringLiteral("SELECT x.J FROM (SELECT C.J FROM A LEFT JOIN B JOIN C ON B.J = C.J ON "
                                             "A.K = B.K) x"));
    EXPECT_EQ(derived->fields()["J"].Value().intValue(), 5);
}
