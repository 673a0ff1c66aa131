#include "AdoTestUtil.h"

#include "platform/odbc/ServerEngine.h"
#include "platform/speaking/Pipeline.h"
#include "platform/sqlite/ShapeBinding.h"
#include "support/db/TestDatabase.h"

#include <QFile>

using ado::sqlite::numberedParameters;
using tsql::makeTemplate;
using tsql::shapeOf;
using tsql::ShapeTemplate;
using namespace adotest;

TEST(StatementShape, TextsDifferingOnlyInValuesShareAShape)
{
    const auto a = shapeOf(QStringLiteral("INSERT INTO t (a, b, c) VALUES (7, 'x', N'ñ')"));
    const auto b = shapeOf(QStringLiteral("INSERT INTO t (a, b, c) VALUES (22, 'it''s', N'z')"));
    EXPECT_EQ(a.key, b.key);
    ASSERT_EQ(b.count(), 3u);
    EXPECT_EQ(b.literal(0), u"22");
    EXPECT_EQ(b.literal(1), u"'it''s'");
    EXPECT_EQ(b.literal(2), u"N'z'");
    // Kinds the translator writes differently are part of the shape:
    // decimals, 0 and 1 (bits), beyond a tinyint, texts, empty texts, texts
    // ending in a blank (cut on storing), texts that read as numbers.
    for (const char* other :
         {"INSERT INTO t (a, b, c) VALUES (1.5, 'x', N'ñ')", "INSERT INTO t (a, b, c) VALUES (1, 'x', N'ñ')",
          "INSERT INTO t (a, b, c) VALUES (300, 'x', N'ñ')", "INSERT INTO t (a, b, c) VALUES ('1', 'x', N'ñ')",
          "INSERT INTO t (a, b, c) VALUES (7, '', N'ñ')", "INSERT INTO t (a, b, c) VALUES (7, 'x ', N'ñ')",
          "INSERT INTO t (a, b, c) VALUES (7, ' 12', N'ñ')", "INSERT INTO t (a, b, c) VALUES (7, 'x', 'ñ')",
          "INSERT INTO t (a, b, c) VALUES (0x07, 'x', N'ñ')"})
        EXPECT_NE(shapeOf(QString::fromUtf8(other)).key, a.key) << other;
    // Binary values share a shape whatever their digits; a word that only
    // starts like one is of another kind.
    const auto pic = shapeOf(QStringLiteral("INSERT INTO t (a, p) VALUES (1, 0x0102ab)"));
    ASSERT_EQ(pic.count(), 2u);
    EXPECT_EQ(pic.literal(1), u"0x0102ab");
    EXPECT_EQ(shapeOf(QStringLiteral("INSERT INTO t (a, p) VALUES (0, 0XF)")).key, pic.key);
    EXPECT_EQ(shapeOf(QStringLiteral("INSERT INTO t (a, p) VALUES (0, 0x)")).key, pic.key);
    EXPECT_NE(shapeOf(QStringLiteral("INSERT INTO t (a, p) VALUES (0, 0xZZ)")).key, pic.key);
    // Laid out on other lines, blanks beside "(", ")" and "," or not: the
    // same tokens, the same shape. Tokens that blanks keep apart, and
    // comments, stay part of it.
    EXPECT_EQ(shapeOf(QStringLiteral("INSERT INTO t(a,b,c)\n   VALUES(22,\t'y',\r\n N'z' )")).key, a.key);
    for (const char* other : {"INSERT INTO t (a, b, c) VALUES (7, 'x', N'ñ') -- x\n",
                              "INSERT INTO t (a, b, c) "
                              "/* c */ VALUES (7, 'x', N'ñ')",
                              "INSERT INTO t (a, b, c) VALUES (7, 'x', N'ñ') - 1",
                              "INSERT INTOt (a, b, c) VALUES (7, "
                              "'x', N'ñ')"})
        EXPECT_NE(shapeOf(QString::fromUtf8(other)).key, a.key) << other;
    // Money written $20.00 is a value after its $; a $ in a name is not.
    const auto money = shapeOf(QStringLiteral("INSERT INTO t (m, n) VALUES ($20.00, $7)"));
    ASSERT_EQ(money.count(), 2u);
    EXPECT_EQ(money.literal(0), u"20.00");
    EXPECT_EQ(money.literal(1), u"7");
    EXPECT_EQ(shapeOf(QStringLiteral("INSERT INTO t (m, n) VALUES ($1.5, $2)")).key, money.key);
    EXPECT_NE(shapeOf(QStringLiteral("INSERT INTO t (m, n) VALUES (1.5, 2)")).key, money.key);
    EXPECT_EQ(shapeOf(QStringLiteral("UPDATE t SET a$1 = 5")).count(), 1u);
}

TEST(StatementShape, LiteralsThatShapeTheStatementStayInIt)
{
    struct Case {
        const char* a;
        const char* b;
    };
    const Case differ[] = {
        {"SELECT TOP 5 * FROM t", "SELECT TOP 6 * FROM t"},
        {"SELECT * FROM t ORDER BY a, 2", "SELECT * FROM t ORDER BY a, 3"},
        {"SELECT a FROM t GROUP BY a, 1", "SELECT a FROM t GROUP BY a, 2"},
        {"UPDATE t SET a = 1 WHERE b LIKE 'x%'", "UPDATE t SET a = 1 WHERE b LIKE 'y%'"},
        {"UPDATE t SET a = CAST(b AS varchar(10))", "UPDATE t SET a = CAST(b AS varchar(20))"},
        {"UPDATE t SET a = CAST(b AS decimal(10, 2))", "UPDATE t SET a = CAST(b AS decimal(10, 3))"},
        {"UPDATE t SET a = CONVERT(nchar(3), b)", "UPDATE t SET a = CONVERT(nchar(4), b)"},
        {"UPDATE t SET a = 1 WHERE b LIKE ('x%')", "UPDATE t SET a = 1 WHERE b LIKE ('y%')"},
        {"UPDATE t SET d = DATEADD('dd', 1, d)", "UPDATE t SET d = DATEADD('mm', 1, d)"},
    };
    for (const Case& k : differ)
        EXPECT_NE(shapeOf(QLatin1String(k.a)).key, shapeOf(QLatin1String(k.b)).key) << k.a;
    EXPECT_FALSE(shapeOf(QStringLiteral("UPDATE t SET a = 'open")).valid);
}

TEST(StatementShape, TemplatesNeedEveryValueOnceAndDistinct)
{
    ShapeTemplate tpl;
    const auto sample = shapeOf(QStringLiteral("UPDATE t SET a = N'x', b = 7 WHERE c = '31/12/2026'"));
    ASSERT_TRUE(
        makeTemplate(sample, QStringLiteral("UPDATE t SET a = 'x', b = 7 WHERE (c = ss_todate('31/12/2026'))"), tpl));
    EXPECT_EQ(numberedParameters(tpl), QStringLiteral("UPDATE t SET a = ?1, b = ?2 WHERE (c = ss_todate(?3))"));
    // Reordered by the translator: the parameters follow the values.
    ASSERT_TRUE(makeTemplate(sample, QStringLiteral("UPDATE t SET b = 7, a = 'x' WHERE c = '31/12/2026'"), tpl));
    EXPECT_EQ(tpl.parameterOf, (std::vector<int>{1, 0, 2}));
    // A value rewritten, duplicated or dropped by the translator: no template.
    EXPECT_FALSE(makeTemplate(sample, QStringLiteral("UPDATE t SET a = 'x', b = 7 WHERE c = '2026-12-31'"), tpl));
    EXPECT_FALSE(
        makeTemplate(sample, QStringLiteral("UPDATE t SET a = 'x', b = 7, d = 7 WHERE c = '31/12/2026'"), tpl));
    EXPECT_FALSE(makeTemplate(sample, QStringLiteral("UPDATE t SET a = 'x' WHERE c = '31/12/2026'"), tpl));
    // A value the sample holds twice is part of its shape: one parameter,
    // written as often as it stands there, and not once rewritten.
    const auto twice = shapeOf(QStringLiteral("UPDATE t SET a = 1, c = N'x' WHERE b = 1 AND d = 'x'"));
    EXPECT_NE(twice.key, shapeOf(QStringLiteral("UPDATE t SET a = 1, c = N'x' WHERE b = 2 AND d = 'x'")).key);
    EXPECT_NE(twice.key, shapeOf(QStringLiteral("UPDATE t SET a = 1, c = N'x' WHERE b = 1 AND d = 'y'")).key);
    EXPECT_EQ(twice.key, shapeOf(QStringLiteral("UPDATE t SET a = 0, c = N'y' WHERE b = 0 AND d = 'y'")).key);
    ASSERT_TRUE(makeTemplate(twice, QStringLiteral("UPDATE t SET a = 1, c = 'x' WHERE b = 1 AND d = 'x'"), tpl));
    EXPECT_EQ(numberedParameters(tpl), QStringLiteral("UPDATE t SET a = ?1, c = ?2 WHERE b = ?3 AND d = ?4"));
    EXPECT_EQ(tpl.parameterOf, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_FALSE(makeTemplate(twice, QStringLiteral("UPDATE t SET a = 1, c = 'x' WHERE b = 1.0 AND d = 'x'"), tpl));
    EXPECT_FALSE(
        makeTemplate(twice, QStringLiteral("UPDATE t SET a = 1, c = 'x' WHERE b = 1 AND d = 'x' AND e = 1"), tpl));
    // Binary values the same as written by the translator (case, a first 0).
    EXPECT_EQ(shapeOf(QStringLiteral("INSERT t VALUES (0xab, 0xAB, 0xabc, 0x0ABC)")).key,
              shapeOf(QStringLiteral("INSERT t VALUES (0x01, 0x01, 0x123, 0x0123)")).key);
    EXPECT_NE(shapeOf(QStringLiteral("INSERT t VALUES (0xab, 0xAB, 0xabc, 0x0ABC)")).key,
              shapeOf(QStringLiteral("INSERT t VALUES (0x01, 0x02, 0x123, 0x0123)")).key);
    // Empty texts are part of the shape: they stay written, however many.
    ASSERT_TRUE(makeTemplate(shapeOf(QStringLiteral("INSERT INTO t (a, b, c, d) VALUES ('', 'x', '', 2)")),
                             QStringLiteral("INSERT INTO t (a, b, c, d) VALUES ('', 'x', '', 2)"), tpl));
    EXPECT_EQ(numberedParameters(tpl), QStringLiteral("INSERT INTO t (a, b, c, d) VALUES ('', ?1, '', ?2)"));
    EXPECT_EQ(tpl.parameterOf, (std::vector<int>{1, 3}));
    // An empty text written as a char(n)'s spaces stays written too; spaces
    // of a sample's own text, or with no empty text to come from, do not.
    ASSERT_TRUE(makeTemplate(shapeOf(QStringLiteral("INSERT INTO t VALUES ('x', '', 2)")),
                             QStringLiteral("INSERT INTO t (a, b, c) VALUES ('x', '   ', 2)"), tpl));
    EXPECT_EQ(numberedParameters(tpl), QStringLiteral("INSERT INTO t (a, b, c) VALUES (?1, '   ', ?2)"));
    EXPECT_FALSE(makeTemplate(shapeOf(QStringLiteral("INSERT INTO t VALUES (' ', '', 2)")),
                              QStringLiteral("INSERT INTO t (a, b, c) VALUES (' ', ' ', 2)"), tpl));
    EXPECT_FALSE(makeTemplate(shapeOf(QStringLiteral("INSERT INTO t VALUES ('x', '  ', 2)")),
                              QStringLiteral("INSERT INTO t (a, b, c) VALUES ('x', '   ', 2)"), tpl));
    EXPECT_FALSE(makeTemplate(shapeOf(QStringLiteral("INSERT INTO t VALUES ('x', 'y', 2)")),
                              QStringLiteral("INSERT INTO t (a, b, c) VALUES ('x', '   ', 2)"), tpl));
    // A text padded to a fixed width, when the translator says it pads: its
    // parameter carries the blanks; not when another text could be the one.
    const auto padded = shapeOf(QStringLiteral("INSERT INTO t VALUES ('ab', 'x')"));
    EXPECT_FALSE(makeTemplate(padded, QStringLiteral("INSERT INTO t (a, b) VALUES ('ab  ', 'x')"), tpl));
    ASSERT_TRUE(makeTemplate(padded, QStringLiteral("INSERT INTO t (a, b) VALUES ('ab  ', 'x')"), tpl, true));
    EXPECT_EQ(numberedParameters(tpl), QStringLiteral("INSERT INTO t (a, b) VALUES (?1, ?2)"));
    EXPECT_EQ(tpl.paddingOf(0), 2);
    EXPECT_EQ(tpl.paddingOf(1), 0);
    EXPECT_EQ(tsql::withLiterals(tpl, shapeOf(QStringLiteral("INSERT INTO t VALUES ('c''', 'y')"))),
              QStringLiteral("INSERT INTO t (a, b) VALUES ('c''  ', 'y')"));
    EXPECT_FALSE(makeTemplate(shapeOf(QStringLiteral("INSERT INTO t VALUES ('ab', 'ab ')")),
                              QStringLiteral("INSERT INTO t (a, b) VALUES ('ab  ', 'ab ')"), tpl, true));
}

TEST(StatementShape, StatementsSharingAShapeStoreTheirOwnValues)
{
    SKIP_ON_SERVER("the embedded engine's statement cache, read from its file");
    testsupport::TestDatabase db(
        QStringLiteral("CREATE TABLE t (id int PRIMARY KEY, n varchar(20), f datetime, m money)"));
    auto& c = db.connection();
    for (int i = 1; i <= 5; ++i)
        c->Execute(QStringLiteral("INSERT INTO t (id, n, f, m) VALUES (%1, 'n''%1', '0%1/01/2026', %1.5)").arg(i));
    c->Execute(QStringLiteral("UPDATE t SET n = 'a' WHERE id = 1"));
    c->Execute(QStringLiteral("UPDATE t SET n = 'b' WHERE id = 2"));
    c->Execute(QStringLiteral("UPDATE t SET n = 'c' WHERE id = 2")); // same shape, again
    // Rows with the same empty texts share a shape and keep their own values.
    c->Execute(QStringLiteral("INSERT INTO t (id, n, f, m) VALUES (6, '', '01/02/2026', 1)"));
    c->Execute(QStringLiteral("INSERT INTO t (id, n, f, m) VALUES (7, '', '02/02/2026', 2)"));
    EXPECT_EQ(rawValue(c, "SELECT group_concat(id || ':' || n || ':' || f, ' ') FROM t WHERE id > 5"),
              "6::2026-02-01 00:00:00 7::2026-02-02 00:00:00");
    c->Execute(QStringLiteral("DELETE FROM t WHERE id > 5"));
    EXPECT_EQ(rawValue(c, "SELECT group_concat(id || ':' || n || ':' || f || ':' || m, ' ') FROM t"),
              "1:a:2026-01-01 00:00:00:1.5 2:c:2026-01-02 00:00:00:2.5 3:n'3:2026-01-03 00:00:00:3.5 "
              "4:n'4:2026-01-04 00:00:00:4.5 5:n'5:2026-01-05 00:00:00:5.5");
    long affected = 0;
    c->Execute(QStringLiteral("DELETE FROM t WHERE id > 3"), &affected);
    EXPECT_EQ(affected, 2);
    // A failing statement of a known shape reports its error as any other.
    EXPECT_EQ(
        errorOf([&] { c->Execute(QStringLiteral("INSERT INTO t (id, n, f, m) VALUES (1, 'x', '01/01/2026', 0.5)")); }),
        hrIntegrity);
    EXPECT_EQ(c->errors()[0].NativeError, 2627);
    // A function's number arguments are values like any other.
    c->Execute(QStringLiteral("UPDATE t SET m = CHARINDEX('''', n, 1) WHERE id = 3"));
    c->Execute(QStringLiteral("UPDATE t SET m = CHARINDEX('''', n, 3) WHERE id = 2"));
    EXPECT_EQ(rawValue(c, "SELECT group_concat(id || ':' || m, ' ') FROM t"), "1:1.5 2:0 3:2");
    // A bit takes any number but 0 as 1: a number beyond 1 is no value of the
    // shape learned from a 1.
    c->Execute(QStringLiteral("ALTER TABLE t ADD b bit NULL"));
    c->Execute(QStringLiteral("UPDATE t SET b = 1 WHERE id = 3"));
    c->Execute(QStringLiteral("UPDATE t SET b = 7 WHERE id = 2"));
    EXPECT_EQ(rawValue(c, "SELECT group_concat(id || ':' || b, ' ') FROM t WHERE b IS NOT NULL"), "2:1 3:1");
    // Money written $n.nn, laid out on other lines: one learned shape, each
    // row its own amount, as a statement translated on its own stores it.
    c->Execute(QStringLiteral("INSERT INTO t (id, n, f, m) VALUES (10, 'p', '01/01/2026', $19.99)"));
    const std::size_t shapes = c->pipeline()->learnedShapes();
    c->Execute(QStringLiteral("INSERT INTO t (id,n,f,m)\n  VALUES(11, 'q',\n '01/01/2026', $7.5)"));
    c->Execute(QStringLiteral("INSERT INTO t (id, n, f, m) VALUES (12, 'r', '01/01/2026', $.25)"));
    EXPECT_EQ(c->pipeline()->learnedShapes(), shapes);
    c->Execute(QStringLiteral("/* on its own */ INSERT INTO t (id, n, f, m) VALUES (13, 's', '01/01/2026', $7.5)"));
    EXPECT_EQ(rawValue(c, "SELECT group_concat(id || ':' || m || ':' || typeof(m), ' ') FROM t WHERE id >= 10"),
              "10:19.99:real 11:7.5:real 12:0.25:real 13:7.5:real");
    // A char(n) column takes its texts padded to n: a first text as long as
    // n does not make the shorter ones after it go unpadded.
    c->Execute(QStringLiteral("CREATE TABLE w (id int, c char(4), v varchar(4))"));
    c->Execute(QStringLiteral("INSERT INTO w VALUES (2, 'abcd', 'abcd')\nINSERT INTO w VALUES (3, 'ab', 'ab')\n"
                              "INSERT INTO w VALUES (4, 'a''b''', 'x')\nINSERT INTO w VALUES (5, 'wxyz', 'w')\n"
                              "INSERT INTO w VALUES (7, 'cd', 'ef')\nINSERT INTO w VALUES (8, N'ñ', 'ñ')"));
    c->Execute(QStringLiteral("INSERT INTO w VALUES (6, 'w', 'wxyz')"));
    EXPECT_EQ(rawValue(c, "SELECT group_concat(id || ':[' || c || ']:[' || v || ']', ' ') FROM w"),
              "2:[abcd]:[abcd] 3:[ab  ]:[ab] 4:[a'b']:[x] 5:[wxyz]:[w] 7:[cd  ]:[ef] 8:[ñ   ]:[ñ] 6:[w   ]:[wxyz]");
}

// On the server, a change of a known shape is sent as the translation of the
// shape with its own literals written in: it must send what a fresh
// translation sends and store what it stores, whatever the values hold.
TEST(StatementShape, ServerChangesOfAKnownShapeSendWhatAFreshTranslationSends)
{
    if (!testsupport::onServer())
        GTEST_SKIP() << "the server engine's translations";
    const char* columns = "(id int PRIMARY KEY, n varchar(40) NULL, w nvarchar(40) NULL, c char(4) NULL, b bit NULL, "
                          "ti tinyint NULL, si smallint NULL, i int NULL, bi bigint NULL, m money NULL, "
                          "d decimal(10,2) NULL, f float NULL)";
    testsupport::TestDatabase db(
        QStringLiteral("CREATE TABLE learned %1\nCREATE TABLE fresh %1").arg(QLatin1String(columns)));
    auto& c = db.connection();
    auto* server = dynamic_cast<ado::odbc::ServerEngine*>(c->databaseEngine());
    ASSERT_NE(server, nullptr);
    QString sent;
    server->session().setTrace([&](const QString& text) { sent = text; });

    // Each case: a sample of the shape, then the value under test. %T is the
    // table, %I the row.
    struct Case {
        const char* sample;
        const char* value;
    };
    const Case cases[] = {
        {"INSERT INTO %T (id, n) VALUES (%I, 'abc')", "INSERT INTO %T (id, n) VALUES (%I, 'it''s ''quoted''')"},
        {"INSERT INTO %T (id, n) VALUES (%I, 'abc')", "INSERT INTO %T (id, n) VALUES (%I, 'back\\slash\\')"},
        {"INSERT INTO %T (id, n) VALUES (%I, 'abc')",
         "INSERT INTO %T (id, n) VALUES (%I, 'x\\'' + ''); DELETE FROM x; --')"},
        {"INSERT INTO %T (id, w) VALUES (%I, N'ñandú')", "INSERT INTO %T (id, w) VALUES (%I, N'O''Brien ÿ €')"},
        {"INSERT INTO %T (id, n, w) VALUES (%I, 'x  ', N'y ')",
         "INSERT INTO %T (id, n, w) VALUES (%I, 'ab   ', N'c ')"},
        {"INSERT INTO %T (id, n, c) VALUES (%I, ' ', '  ')", "INSERT INTO %T (id, n, c) VALUES (%I, '    ', ' ')"},
        {"INSERT INTO %T (id, n, w, c) VALUES (%I, '', N'', '')",
         "INSERT INTO %T (id, n, w, c) VALUES (%I, '', N'', '')"},
        {"INSERT INTO %T (id, n, c) VALUES (%I, '12', '3.5')", "INSERT INTO %T (id, n, c) VALUES (%I, '0042', '-1.')"},
        {"INSERT INTO %T (id, i, m) VALUES (%I, '12', '3.5')",
         "INSERT INTO %T (id, i, m) VALUES (%I, ' 42 ', '-1.25')"},
        {"INSERT INTO %T (id, b, ti, si) VALUES (%I, 1, 7, 300)",
         "INSERT INTO %T (id, b, ti, si) VALUES (%I, 0, 255, 32767)"},
        {"INSERT INTO %T (id, b, ti, si) VALUES (%I, 5, 0, -300)",
         "INSERT INTO %T (id, b, ti, si) VALUES (%I, 9, 1, -32768)"},
        {"INSERT INTO %T (id, i, bi) VALUES (%I, 70000, 3000000000)",
         "INSERT INTO %T (id, i, bi) VALUES (%I, -2147483647, -9223372036854775807)"},
        {"INSERT INTO %T (id, m, d, f) VALUES (%I, 1.5, 2.25, 1e3)",
         "INSERT INTO %T (id, m, d, f) VALUES (%I, -12345.6789, 99999999.99, -2.5E-3)"},
        {"INSERT INTO %T (id, m, d, f) VALUES (%I, .5, 1., 0.125)",
         "INSERT INTO %T (id, m, d, f) VALUES (%I, 0.0001, 0.01, .000001)"},
        {"UPDATE %T SET n = 'p', f = 2.5 WHERE id = %I", "UPDATE %T SET n = 'it''s', f = -0.5 WHERE id = %I"},
        {"INSERT INTO %T (id, m, d) VALUES (%I, $1.5, 2.25)",
         "INSERT INTO %T(id,m,d)\n  VALUES (%I,\n $922337203685477.5807, 7.25)"},
    };
    auto text = [](const char* pattern, const char* table, int row) {
        return QString::fromUtf8(pattern)
            .replace(QLatin1String("%T"), QLatin1String(table))
            .replace(QLatin1String("%I"), QString::number(row));
    };
    for (int k = 0; k < int(std::size(cases)); ++k) {
        const bool update = QByteArray(cases[k].value).startsWith("UPDATE");
        const int row = update ? 1 : k + 1;
        c->Execute(text(cases[k].sample, "learned", 1000 + k));
        c->Execute(text(cases[k].value, "learned", row));
        const QString viaShape = sent;
        // The same value as the first statement of its shape: a comment of its own makes it one.
        c->Execute(QStringLiteral("/* %1 */ ").arg(k) + text(cases[k].value, "fresh", row));
        EXPECT_EQ(viaShape.toStdString(),
                  QString(sent).replace(QLatin1String("\"fresh\""), QLatin1String("\"learned\"")).toStdString());
    }
    // The shapes of samples whose values the translator rewrites (cut blanks,
    // quoted numbers for a number column, bits beyond 1) are not learned.
    EXPECT_GE(c->pipeline()->learnedShapes(), 8u);
    const QString rows = QStringLiteral("SELECT * FROM %1 WHERE id < 1000 ORDER BY id");
    EXPECT_EQ(storedRows(c, rows.arg(QLatin1String("learned"))).toStdString(),
              storedRows(c, rows.arg(QLatin1String("fresh"))).toStdString());
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT n FROM learned WHERE id IN (1, 2, 3) ORDER BY id")),
              QStringLiteral("it's;back\\slash\\;x\\' + '); DELETE FROM x; --"));
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT w FROM learned WHERE id = 4")), QStringLiteral("O'Brien ÿ €"));
    EXPECT_EQ(
        storedRows(c, QStringLiteral("SELECT n, w, c, b, ti, si FROM learned WHERE id IN (5, 6, 10, 11) ORDER BY id"))
            .toStdString(),
        std::string(
            "ab|c|none|none|none|none;|none|    |none|none|none;none|none|none|0|255|32767;none|none|none|1|1|-32768"));
    // The update's sample found no row.
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT COUNT(*) FROM learned")),
              QString::number(2 * (std::size(cases) - 1)));
}

// A batch of changes is cut where a change word or a ";" stands outside
// parentheses, texts and comments; each piece's text is what the parser
// keeps of a statement (no blanks or comments around it).
TEST(StatementShape, BatchesOfChangesAreCutIntoStatements)
{
    const auto pieces = [](const char* batch) {
        QStringList out;
        for (const tsql::Shape& s : tsql::shapesOfChanges(QString::fromUtf8(batch)))
            out << s.text;
        return out.join(QLatin1Char('|')).toStdString();
    };
    EXPECT_EQ(pieces("INSERT t VALUES (1, 'a')\nINSERT t VALUES (2, 'b')\n"),
              "INSERT t VALUES (1, 'a')|INSERT t VALUES (2, 'b')");
    EXPECT_EQ(pieces("  UPDATE t SET a = 1; -- note\n /* x */ DELETE FROM t WHERE b = 'INSERT; UPDATE'"),
              "UPDATE t SET a = 1|DELETE FROM t WHERE b = 'INSERT; UPDATE'");
    EXPECT_EQ(pieces("INSERT t SELECT a FROM u WHERE a IN (SELECT b FROM v WHERE c = ';')\n[DELETE]"),
              "INSERT t SELECT a FROM u WHERE a IN (SELECT b FROM v WHERE c = ';')\n[DELETE]");
    EXPECT_EQ(pieces("UPDATE t SET a = 1\nSELECT * FROM t"), "UPDATE t SET a = 1\nSELECT * FROM t");
    EXPECT_EQ(pieces("INSERT t VALUES ('open"), "");
}

// Each statement of a batch has the shape its own text has read alone,
// literal places included: on hand-made batches and on every batch of the
// public Northwind script.
TEST(StatementShape, StatementsOfABatchShapeAsTheirOwnTexts)
{
    QStringList batches = {
        QStringLiteral("INSERT t VALUES (1, N'a', 'b ', 2.5, 1e3)\nINSERT t VALUES (70000, '', N'7', '1.5', -3)"),
        QStringLiteral("UPDATE t SET a = 'x' WHERE b LIKE 'p%';DELETE t WHERE d = DATEADD(day, 2, c)"),
        QStringLiteral("INSERT t (a) SELECT TOP (3) a FROM u ORDER BY 1 /* 'c' */ INSERT t VALUES(N'z')"),
        QStringLiteral("INSERT t VALUES (CAST('5' AS varchar(10)), 0x1F, 2147483648);INSERT t VALUES(32768)"),
    };
    QFile script(QStringLiteral(ZELTO_SOURCE_DIR "/tests/db/data/public/instnwnd.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    QString batch;
    for (const QString& line : QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'))) {
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) != 0) {
            batch += line + QLatin1Char('\n');
            continue;
        }
        if (tsql::changesRows(batch))
            batches << batch;
        batch.clear();
    }
    ASSERT_GT(batches.size(), 20);
    for (const QString& b : batches) {
        const std::vector<tsql::Shape> shapes = tsql::shapesOfChanges(b);
        ASSERT_FALSE(shapes.empty()) << b.left(80).toStdString();
        for (const tsql::Shape& s : shapes) {
            const tsql::Shape alone = shapeOf(s.text);
            ASSERT_TRUE(s.valid && alone.valid) << s.text.toStdString();
            EXPECT_EQ(s.key, alone.key) << s.text.toStdString();
            EXPECT_EQ(s.spans, alone.spans) << s.text.toStdString();
        }
    }
}
