#include "AdoTestUtil.h"

#include "platform/sqlite/StatementShape.h"
#include "support/db/TestDatabase.h"

using ado::sqlite::makeTemplate;
using ado::sqlite::shapeOf;
using ado::sqlite::ShapeTemplate;
using namespace adotest;

TEST(StatementShape, TextsDifferingOnlyInValuesShareAShape)
{
    const auto a = shapeOf(QStringLiteral("INSERT INTO t (a, b, c) VALUES (1, 'x', N'ñ')"));
    const auto b = shapeOf(QStringLiteral("INSERT INTO t (a, b, c) VALUES (22, 'it''s', N'z')"));
    EXPECT_EQ(a.key, b.key);
    ASSERT_EQ(b.count(), 3u);
    EXPECT_EQ(b.literal(0), u"22");
    EXPECT_EQ(b.literal(1), u"'it''s'");
    EXPECT_EQ(b.literal(2), u"N'z'");
    // Kinds are part of the shape: integer, decimal, text, empty text.
    for (const char* other : {"INSERT INTO t (a, b, c) VALUES (1.5, 'x', N'ñ')",
                              "INSERT INTO t (a, b, c) VALUES ('1', 'x', N'ñ')",
                              "INSERT INTO t (a, b, c) VALUES (1, '', N'ñ')",
                              "INSERT INTO t (a, b, c) VALUES (1, 'x', 'ñ')"})
        EXPECT_NE(shapeOf(QString::fromUtf8(other)).key, a.key) << other;
}

TEST(StatementShape, LiteralsThatShapeTheStatementStayInIt)
{
    struct Case { const char* a; const char* b; };
    const Case differ[] = {
        {"SELECT TOP 5 * FROM t", "SELECT TOP 6 * FROM t"},
        {"SELECT * FROM t ORDER BY a, 2", "SELECT * FROM t ORDER BY a, 3"},
        {"SELECT a FROM t GROUP BY a, 1", "SELECT a FROM t GROUP BY a, 2"},
        {"UPDATE t SET a = 1 WHERE b LIKE 'x%'", "UPDATE t SET a = 1 WHERE b LIKE 'y%'"},
        {"UPDATE t SET a = CAST(b AS varchar(10))", "UPDATE t SET a = CAST(b AS varchar(20))"},
        {"UPDATE t SET a = CAST(b AS decimal(10, 2))", "UPDATE t SET a = CAST(b AS decimal(10, 3))"},
        {"UPDATE t SET a = CONVERT(nchar(3), b)", "UPDATE t SET a = CONVERT(nchar(4), b)"},
    };
    for (const Case& k : differ)
        EXPECT_NE(shapeOf(QLatin1String(k.a)).key, shapeOf(QLatin1String(k.b)).key) << k.a;
    EXPECT_FALSE(shapeOf(QStringLiteral("UPDATE t SET a = 'open")).valid);
}

TEST(StatementShape, TemplatesNeedEveryValueOnceAndDistinct)
{
    ShapeTemplate tpl;
    const auto sample = shapeOf(QStringLiteral("UPDATE t SET a = N'x', b = 7 WHERE c = '31/12/2026'"));
    ASSERT_TRUE(makeTemplate(sample, QStringLiteral("UPDATE t SET a = 'x', b = 7 WHERE (c = ss_todate('31/12/2026'))"), tpl));
    EXPECT_EQ(tpl.sqlite, QStringLiteral("UPDATE t SET a = ?1, b = ?2 WHERE (c = ss_todate(?3))"));
    // Reordered by the translator: the parameters follow the values.
    ASSERT_TRUE(makeTemplate(sample, QStringLiteral("UPDATE t SET b = 7, a = 'x' WHERE c = '31/12/2026'"), tpl));
    EXPECT_EQ(tpl.parameterOf, (std::vector<int>{1, 0, 2}));
    // A value rewritten, duplicated or dropped by the translator: no template.
    EXPECT_FALSE(makeTemplate(sample, QStringLiteral("UPDATE t SET a = 'x', b = 7 WHERE c = '2026-12-31'"), tpl));
    EXPECT_FALSE(makeTemplate(sample, QStringLiteral("UPDATE t SET a = 'x', b = 7, d = 7 WHERE c = '31/12/2026'"), tpl));
    EXPECT_FALSE(makeTemplate(sample, QStringLiteral("UPDATE t SET a = 'x' WHERE c = '31/12/2026'"), tpl));
    // The same value twice in the sample could be told apart wrongly.
    EXPECT_FALSE(makeTemplate(shapeOf(QStringLiteral("UPDATE t SET a = 1 WHERE b = 1")),
                              QStringLiteral("UPDATE t SET a = 1 WHERE b = 1"), tpl));
    // Empty texts are part of the shape: they stay written, however many.
    ASSERT_TRUE(makeTemplate(shapeOf(QStringLiteral("INSERT INTO t (a, b, c, d) VALUES ('', 'x', '', 2)")),
                             QStringLiteral("INSERT INTO t (a, b, c, d) VALUES ('', 'x', '', 2)"), tpl));
    EXPECT_EQ(tpl.sqlite, QStringLiteral("INSERT INTO t (a, b, c, d) VALUES ('', ?1, '', ?2)"));
    EXPECT_EQ(tpl.parameterOf, (std::vector<int>{1, 3}));
}

TEST(StatementShape, StatementsSharingAShapeStoreTheirOwnValues)
{
    SKIP_ON_SERVER("the embedded engine's statement cache, read from its file");
    testsupport::TestDatabase db(QStringLiteral("CREATE TABLE t (id int PRIMARY KEY, n varchar(20), f datetime, m money)"));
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
    EXPECT_EQ(errorOf([&] { c->Execute(QStringLiteral("INSERT INTO t (id, n, f, m) VALUES (1, 'x', '01/01/2026', 0.5)")); }),
              hrIntegrity);
    EXPECT_EQ(c->errors()[0].NativeError, 2627);
    // A function's number arguments are values like any other.
    c->Execute(QStringLiteral("UPDATE t SET m = CHARINDEX('''', n, 1) WHERE id = 3"));
    c->Execute(QStringLiteral("UPDATE t SET m = CHARINDEX('''', n, 3) WHERE id = 2"));
    EXPECT_EQ(rawValue(c, "SELECT group_concat(id || ':' || m, ' ') FROM t"), "1:1.5 2:0 3:2");
}
