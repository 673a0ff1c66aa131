// Paging by "keys not among the first n keys" becomes a seek past the last
// of those keys only where that gives the same rows: one table, a key that
// is never NULL, every inner condition also in the outer WHERE.
#include "platform/tsql/Translator.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class PagingCatalog : public tsql::Catalog {
public:
    PagingCatalog()
    {
        using tsql::TypeClass;
        const std::vector<tsql::Column> columns{
            {QStringLiteral("ID"), QStringLiteral("int"), TypeClass::Integer, 0, false, true},
            {QStringLiteral("CODIGO"), QStringLiteral("varchar(10)"), TypeClass::Text, 10, false, true},
            {QStringLiteral("NOMBRE"), QStringLiteral("varchar(30)"), TypeClass::Text, 30, false, false},
            {QStringLiteral("ALTA"), QStringLiteral("datetime"), TypeClass::Date, 0, false, true}};
        for (const char* name : {"MA_X", "MA_Y", "V_X"}) {
            tsql::Table t;
            t.name = QString::fromLatin1(name);
            t.isView = t.name == QLatin1String("V_X");
            t.columns = columns;
            m_tables.push_back(t);
        }
    }
    const tsql::Table* findTable(const QString& name) const override
    {
        for (const tsql::Table& t : m_tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    }

private:
    std::vector<tsql::Table> m_tables;
};

QString sqlite(const char* sql)
{
    static const PagingCatalog catalog;
    const tsql::Translation t = tsql::translate(QString::fromUtf8(sql), catalog);
    if (!t.ok)
        return QStringLiteral("failed: ") + t.failure.message;
    return t.statements.back().text;
}

} // namespace

TEST(KeyPaging, SeeksPastTheLastKeyOfTheEarlierPages)
{
    struct Case {
        const char* sql;
        const char* sqlite;
    };
    const Case cases[] = {
        // The data sheet's page query, no condition.
        {"SELECT ID, NOMBRE FROM (SELECT TOP 2000 *  FROM MA_X WHERE ID NOT IN (SELECT TOP 4000 ID FROM MA_X   "
         "ORDER BY ID)  ORDER BY ID) AS Paginacion ",
         "SELECT ID, NOMBRE FROM MA_X WHERE ID > (SELECT ID FROM MA_X ORDER BY ID LIMIT 1 OFFSET 3999) "
         "ORDER BY MA_X.ID LIMIT 2000"},
        // Descending text key; the inner conditions stand in the outer WHERE in
        // another order and with the table's alias.
        {"SELECT * FROM MA_X x WHERE x.ID > 5 AND x.CODIGO NOT IN (SELECT TOP 10 CODIGO FROM MA_X WHERE NOMBRE LIKE "
         "'a%' AND ID > 5 ORDER BY MA_X.CODIGO DESC) AND NOMBRE LIKE 'a%'",
         "SELECT * FROM MA_X AS x WHERE x.ID > 5 AND x.CODIGO < (SELECT CODIGO FROM MA_X WHERE NOMBRE LIKE 'a%' "
         "AND ID > 5 ORDER BY MA_X.CODIGO DESC LIMIT 1 OFFSET 9) AND NOMBRE LIKE 'a%'"},
        {"SELECT ID FROM MA_X WHERE ALTA NOT IN (SELECT TOP (2) ALTA FROM MA_X ORDER BY ALTA ASC)",
         "SELECT ID FROM MA_X WHERE ALTA > (SELECT ALTA FROM MA_X ORDER BY ALTA LIMIT 1 OFFSET 1)"},
        // No order inside: the first rows by the key, and the page around
        // takes its rows by the key too when it has no order of its own.
        {"SELECT ID FROM (SELECT TOP 2000 *  FROM MA_X WHERE ID NOT IN (SELECT TOP 4000 ID FROM MA_X  )  ) AS "
         "Paginacion  ",
         "SELECT ID FROM MA_X WHERE ID > (SELECT ID FROM MA_X ORDER BY ID LIMIT 1 OFFSET 3999) "
         "ORDER BY MA_X.ID LIMIT 2000"},
        {"SELECT ID FROM (SELECT TOP 2000 *  FROM MA_X WHERE ID NOT IN (SELECT TOP 0 ID FROM MA_X  )  ) AS Paginacion "
         " ",
         "SELECT ID FROM MA_X ORDER BY MA_X.ID LIMIT 2000"},
        {"SELECT ID FROM MA_X x WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X)",
         "SELECT ID FROM MA_X AS x WHERE ID > (SELECT ID FROM MA_X ORDER BY ID LIMIT 1 OFFSET 4)"},
        // Nothing skipped: the condition goes.
        {"SELECT * FROM (SELECT TOP 2000 *  FROM MA_X WHERE ID NOT IN (SELECT TOP 0 ID FROM MA_X where NOMBRE = 'a' "
         "ORDER BY ID) and NOMBRE = 'a' ORDER BY ID) AS Paginacion ",
         "SELECT * FROM MA_X WHERE NOMBRE = 'a' ORDER BY MA_X.ID LIMIT 2000"},
        {"SELECT ID FROM MA_X WHERE ID NOT IN (SELECT TOP 0 ID FROM MA_X ORDER BY ID)", "SELECT ID FROM MA_X"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sqlite(c.sql), QString::fromUtf8(c.sqlite)) << c.sql;
}

TEST(KeyPaging, LeavesEveryOtherShapeAsNotIn)
{
    const char* cases[] = {
        // another table inside
        "SELECT * FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_Y ORDER BY ID)",
        // ordered by another column, or by more than the key
        "SELECT * FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X ORDER BY ALTA)",
        "SELECT * FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X ORDER BY ID, ALTA)",
        // another column listed than compared
        "SELECT * FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ALTA FROM MA_X ORDER BY ALTA)",
        "SELECT * FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID AS ALTA FROM MA_X ORDER BY ALTA)",
        // a join or a second source outside
        "SELECT * FROM MA_X JOIN MA_Y ON MA_X.ID = MA_Y.ID WHERE MA_X.ID NOT IN (SELECT TOP 5 ID FROM MA_X ORDER BY "
        "ID)",
        "SELECT * FROM MA_X, MA_Y WHERE MA_X.ID NOT IN (SELECT TOP 5 ID FROM MA_X ORDER BY ID)",
        // a key that may be NULL
        "SELECT * FROM MA_X WHERE NOMBRE NOT IN (SELECT TOP 5 NOMBRE FROM MA_X ORDER BY NOMBRE)",
        // the outer WHERE lacks an inner condition, or has it otherwise
        "SELECT * FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X WHERE NOMBRE = 'a' ORDER BY ID)",
        "SELECT * FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X WHERE NOMBRE = 'a' ORDER BY ID) AND NOMBRE = "
        "'A'",
        "SELECT * FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X WHERE NOMBRE = 'a' ORDER BY ID) "
        "AND (NOMBRE = 'a' OR ID > 0)",
        "SELECT * FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X WHERE ALTA < GETDATE() ORDER BY ID) "
        "AND ALTA < GETDATE()",
        // the inner condition reads the outer row
        "SELECT * FROM MA_X o WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X WHERE CODIGO = o.CODIGO ORDER BY ID) "
        "AND CODIGO = o.CODIGO",
        // not a conjunct of the WHERE
        "SELECT * FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X ORDER BY ID) OR NOMBRE = 'a'",
        "SELECT * FROM MA_X WHERE NOT (ID IN (SELECT TOP 5 ID FROM MA_X ORDER BY ID))",
        // no order inside, and a page around that takes its rows otherwise
        "SELECT TOP 3 ID FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X) ORDER BY ID DESC",
        "SELECT TOP 3 ID FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X) ORDER BY ALTA",
        "SELECT DISTINCT TOP 3 ID FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X)",
        // no fixed count, DISTINCT, a view
        "SELECT * FROM MA_X WHERE ID NOT IN (SELECT TOP (2 * 3) ID FROM MA_X ORDER BY ID)",
        "SELECT * FROM MA_X WHERE ID NOT IN (SELECT DISTINCT TOP 5 ID FROM MA_X ORDER BY ID)",
        "SELECT * FROM V_X WHERE ID NOT IN (SELECT TOP 5 ID FROM V_X ORDER BY ID)",
    };
    for (const char* c : cases) {
        const QString out = sqlite(c);
        EXPECT_TRUE(out.contains(QLatin1String(" IN (SELECT")) && !out.contains(QLatin1String("OFFSET")))
            << c << "\n"
            << out.toStdString();
    }
    // A batch that redefines tables is translated as written.
    const PagingCatalog catalog;
    const tsql::Translation t = tsql::translate(
        QStringLiteral(
            "CREATE TABLE T2 (A int NULL)\nSELECT * FROM MA_X WHERE ID NOT IN (SELECT TOP 5 ID FROM MA_X ORDER BY ID)"),
        catalog);
    ASSERT_TRUE(t.ok);
    EXPECT_TRUE(t.statements.back().text.contains(QLatin1String("NOT IN (SELECT")));
}

// A key column made in the same batch is known to be never NULL, as the
// catalogue tells of it later: on PostgreSQL its index and its order carry
// no placement of NULL, so the index serves the descending page as well.
TEST(KeyPaging, AKeyOfATableOfTheSameBatchIsIndexedForItsOrder)
{
    const PagingCatalog catalog;
    const tsql::Translation t
        = tsql::translate(QStringLiteral("CREATE TABLE T_NUEVA (K varchar(10) NOT NULL, L varchar(10) NULL)\n"
                                         "CREATE INDEX IX_T_NUEVA ON T_NUEVA (K DESC, L DESC)\n"
                                         "SELECT TOP 5 K FROM T_NUEVA ORDER BY K DESC, L DESC"),
                          catalog, tsql::Target::Postgres);
    ASSERT_TRUE(t.ok) << t.failure.message.toStdString();
    QStringList texts;
    for (const tsql::Statement& st : t.statements)
        texts << st.text;
    // Under its own name unless another table's index has it.
    EXPECT_TRUE(
        texts.join(QLatin1Char('\n'))
            .contains(QStringLiteral(
                "ELSE EXECUTE 'CREATE INDEX \"IX_T_NUEVA\" ON \"T_NUEVA\" (\"K\" DESC, \"L\" DESC NULLS LAST)'")))
        << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texts.back().endsWith(QStringLiteral("ORDER BY \"K\" DESC, \"L\" DESC NULLS LAST LIMIT 5")))
        << texts.back().toStdString();
}

// On the file the page's derived table is written as the one query it
// stands for (SQLite would run it apart and copy every row across); where
// that could change the rows or their order it stays apart. PostgreSQL
// flattens it itself and is given it as written.
TEST(KeyPaging, ADerivedPageIsOneQueryOnTheFileWhereTheRowsStayTheSame)
{
    struct Case {
        const char* sql;
        const char* sqlite;
    };
    const Case inlined[] = {
        // The sheet's page with its own condition repeated around it, and the
        // derived table's name on the listed columns.
        {"SELECT  Paginacion.NOMBRE, CONVERT(varchar, ALTA, 103) AS ALTA FROM (SELECT TOP 50 *  FROM MA_X WHERE "
         "NOMBRE LIKE 'a%' ORDER BY NOMBRE DESC) AS Paginacion WHERE NOMBRE LIKE 'a%' ORDER BY NOMBRE DESC",
         "SELECT MA_X.NOMBRE, ss_convert('varchar', ALTA, 103) AS ALTA FROM MA_X WHERE NOMBRE LIKE 'a%' "
         "ORDER BY MA_X.NOMBRE DESC LIMIT 50"},
        // An alias of the key's name on another value: the order still reads the column.
        {"SELECT NOMBRE AS ID FROM (SELECT TOP 5 * FROM MA_X x ORDER BY ID) AS P",
         "SELECT NOMBRE AS ID FROM MA_X AS x ORDER BY x.ID LIMIT 5"},
    };
    for (const Case& c : inlined)
        EXPECT_EQ(sqlite(c.sql), QString::fromUtf8(c.sqlite)) << c.sql;

    const char* apart[] = {
        // the list around counts, groups, takes its own TOP or DISTINCT
        "SELECT COUNT(*) FROM (SELECT TOP 5 * FROM MA_X ORDER BY ID) AS P",
        "SELECT NOMBRE FROM (SELECT TOP 5 * FROM MA_X ORDER BY ID) AS P GROUP BY NOMBRE",
        "SELECT TOP 2 ID FROM (SELECT TOP 5 * FROM MA_X ORDER BY ID) AS P",
        "SELECT DISTINCT NOMBRE FROM (SELECT TOP 5 * FROM MA_X ORDER BY ID) AS P",
        // a condition around that is not the page's own
        "SELECT ID FROM (SELECT TOP 5 * FROM MA_X ORDER BY ID) AS P WHERE ID > 2",
        "SELECT ID FROM (SELECT TOP 5 * FROM MA_X WHERE ID > 1 ORDER BY ID) AS P WHERE ID > 2",
        // another order around, or the key's name taken by another value
        "SELECT ID FROM (SELECT TOP 5 * FROM MA_X ORDER BY ID) AS P ORDER BY NOMBRE",
        "SELECT ID FROM (SELECT TOP 5 * FROM MA_X ORDER BY ID) AS P ORDER BY ID DESC",
        "SELECT NOMBRE AS ID FROM (SELECT TOP 5 * FROM MA_X ORDER BY ID) AS P ORDER BY ID",
        "SELECT CONVERT(varchar, ALTA, 103) AS ALTA FROM (SELECT TOP 5 * FROM MA_X ORDER BY ALTA) AS P ORDER BY ALTA",
        // no TOP inside, a list inside, a join or a view inside, an order by position
        "SELECT ID FROM (SELECT * FROM MA_X) AS P",
        "SELECT ID FROM (SELECT TOP 5 ID, NOMBRE FROM MA_X ORDER BY ID) AS P",
        "SELECT P.ID FROM (SELECT TOP 5 * FROM MA_X JOIN MA_Y ON MA_X.ID = MA_Y.ID ORDER BY MA_X.ID) AS P",
        "SELECT ID FROM (SELECT TOP 5 * FROM V_X ORDER BY ID) AS P",
        "SELECT ID FROM (SELECT TOP 5 * FROM MA_X ORDER BY 1) AS P",
        // a subquery around
        "SELECT ID, (SELECT COUNT(*) FROM MA_Y) FROM (SELECT TOP 5 * FROM MA_X ORDER BY ID) AS P",
    };
    for (const char* c : apart)
        EXPECT_TRUE(sqlite(c).contains(QLatin1String("FROM (SELECT"))) << c << "\n" << sqlite(c).toStdString();

    static const PagingCatalog catalog;
    const tsql::Translation pg = tsql::translate(QString::fromUtf8(inlined[1].sql), catalog, tsql::Target::Postgres);
    ASSERT_TRUE(pg.ok);
    EXPECT_TRUE(pg.statements.back().text.contains(QLatin1String("FROM (SELECT")))
        << pg.statements.back().text.toStdString();
}
