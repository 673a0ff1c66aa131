// Pages read by "the keys not among the first n keys" (the data sheet's
// page query) come out the same when the engine seeks past the last of those
// keys instead: duplicates, case and trailing blanks of text keys, a filter,
// first, middle and last pages, nothing skipped and everything skipped.
#include "AdoTestUtil.h"

#include "platform/variant/Conversions.h"
#include "support/db/TestDatabase.h"

using namespace adotest;

namespace {

const char* kPagedSchema = "CREATE TABLE paginas (\n"
                           "  fila int NOT NULL PRIMARY KEY,\n"
                           "  clave varchar(10) NOT NULL,\n"
                           "  grupo int NOT NULL,\n"
                           "  libre varchar(10) NULL\n"
                           ")\n"
                           "CREATE INDEX ix_paginas_clave ON paginas (clave)\n";

class KeyPagingTest : public ::testing::Test {
protected:
    KeyPagingTest() : db(QString::fromLatin1(kPagedSchema)), c(db.connection())
    {
        // Text keys equal to each other but for case or trailing blanks, and
        // repeated keys; the group and the free column vary along. Rows are
        // stored out of the order of their numbers.
        const char* claves[] = {"abc", "ABC", "Abc ", "abd", "b", "B ", "b  ", "a",  "A", "c",
                                "abc", "zz",  "Zz",   "m",   "m", "m",  "n",   "o ", "O", "p"};
        for (int i = 0; i < 20; ++i) {
            const int fila = i * 7 % 20 + 1;
            const char* clave = claves[i];
            const QString libre = fila % 4 == 0 ? QStringLiteral("NULL") : QStringLiteral("'l%1'").arg(fila % 5);
            c->Execute(QStringLiteral("INSERT INTO paginas (fila, clave, grupo, libre) VALUES (%1, '%2', %3, %4)")
                           .arg(fila)
                           .arg(QString::fromLatin1(clave))
                           .arg(fila % 3 == 0 ? 2 : 1)
                           .arg(libre));
        }
    }

    QStringList rows(const QString& sql)
    {
        auto rs = ado::Recordset::create();
        rs->Open(sql, c, ado::adOpenForwardOnly, ado::adLockReadOnly);
        QStringList out;
        while (!rs->EOF_()) {
            QStringList row;
            for (int i = 0; i < rs->fields().Count(); ++i) {
                const vb::Variant v = (*rs)[i].Value();
                row << (vb::IsNull(v) ? QStringLiteral("NULL") : vb::CStr(v));
            }
            out << row.join(QLatin1Char('|'));
            rs->MoveNext();
        }
        return out;
    }

    QString translated(const QString& sql)
    {
        const tsql::Translation t = tsql::translate(sql, ado::embeddedEngine(c->databaseEngine())->catalog());
        return t.ok && !t.statements.empty() ? t.statements.back().text : t.failure.message;
    }

    testsupport::TestDatabase db;
    ado::ConnectionPtr c;
};

// The statement with the key condition left as NOT IN: the inner query holds
// a condition the outer one lacks (always true), so no seek may replace it.
QString keptAsNotIn(QString sql)
{
    const int in = sql.indexOf(QStringLiteral("NOT IN (SELECT TOP"));
    const int order = sql.indexOf(QStringLiteral(" ORDER BY"), in, Qt::CaseInsensitive);
    const int where = sql.indexOf(QStringLiteral(" WHERE "), in, Qt::CaseInsensitive);
    if (where >= 0 && where < order)
        sql.insert(where + 7, QStringLiteral("1 = 1 AND "));
    else
        sql.insert(order, QStringLiteral(" WHERE 1 = 1"));
    return sql;
}

} // namespace

TEST_F(KeyPagingTest, SeekGivesTheRowsOfNotIn)
{
    SKIP_ON_SERVER("compares SQLite's paging rewrite");
    // %1 the rows skipped. The outer ORDER BY ends on the row number so that
    // rows with equal keys come in one order whichever plan SQLite picks.
    const char* shapes[] = {
        "SELECT fila, clave FROM paginas WHERE clave NOT IN (SELECT TOP %1 clave FROM paginas ORDER BY clave) "
        "ORDER BY clave, fila",
        "SELECT fila, clave FROM paginas WHERE clave NOT IN (SELECT TOP %1 clave FROM paginas WHERE grupo = 1 "
        "ORDER BY clave) AND grupo = 1 ORDER BY clave, fila",
        "SELECT fila, clave FROM paginas WHERE fila > 2 AND clave NOT IN (SELECT TOP %1 clave FROM paginas "
        "WHERE grupo = 1 AND fila > 2 ORDER BY clave DESC) AND grupo = 1 ORDER BY clave DESC, fila",
        "SELECT * FROM (SELECT TOP 6 *  FROM paginas WHERE fila NOT IN (SELECT TOP %1 fila FROM paginas "
        "where grupo = 1 ORDER BY fila) and grupo = 1 ORDER BY fila) AS Paginacion ",
        "SELECT * FROM (SELECT TOP 6 *  FROM paginas WHERE fila NOT IN (SELECT TOP %1 fila FROM paginas "
        "ORDER BY fila DESC)  ORDER BY fila DESC) AS Paginacion ",
    };
    for (const char* shape : shapes) {
        for (int skipped : {0, 1, 6, 12, 13, 19, 20, 25}) {
            const QString sql = QString::fromLatin1(shape).arg(skipped);
            const QString original = keptAsNotIn(sql);
            ASSERT_FALSE(translated(sql).contains(QLatin1String("NOT IN"))) << translated(sql).toStdString();
            ASSERT_TRUE(translated(original).contains(QLatin1String("NOT IN"))) << original.toStdString();
            const QStringList expected = rows(original);
            EXPECT_EQ(rows(sql), expected) << sql.toStdString();
            if (skipped == 0) {
                EXPECT_FALSE(expected.isEmpty()) << sql.toStdString();
            }
        }
    }
    // Keys equal but for case and trailing blanks count as one key: after
    // the first "abc" every spelling of it is skipped, as NOT IN skips them.
    const QStringList afterA = rows(QStringLiteral("SELECT clave FROM paginas WHERE clave NOT IN (SELECT TOP 3 clave "
                                                   "FROM paginas ORDER BY clave) ORDER BY clave, fila"));
    ASSERT_FALSE(afterA.isEmpty());
    EXPECT_EQ(afterA.front(), QStringLiteral("abd"));
}

TEST_F(KeyPagingTest, PagesWithoutOrderFollowTheKey)
{
    // The sheet of a query without ORDER BY: any rows may make the earlier
    // pages, so the key decides, and page after page gives every row once;
    // a view of a join as well as a table (the view's rows are those of the
    // table, stored out of the key's order, one of them moved by an UPDATE).
    c->Execute(QStringLiteral("UPDATE paginas SET grupo = 1 WHERE fila = 1"));
    c->Execute(QStringLiteral("CREATE VIEW v_paginas AS SELECT p.fila, p.clave, p.grupo, q.libre FROM paginas p "
                              "LEFT OUTER JOIN paginas q ON q.fila = p.fila"));
    for (const char* source : {"paginas", "v_paginas"}) {
        for (const char* filter : {"", "grupo = 1"}) {
            const QString where = *filter ? QStringLiteral("where %1").arg(QLatin1String(filter)) : QString();
            const QString rest = *filter ? QStringLiteral(" and %1").arg(QLatin1String(filter)) : QString();
            const QString from = QLatin1String(source);
            const QStringList all = rows(QStringLiteral("SELECT fila FROM %1 %2 ORDER BY fila").arg(from, where));
            QStringList paged;
            for (int page = 0; page * 6 <= all.size(); ++page) {
                const QString sql = QStringLiteral("SELECT fila FROM (SELECT TOP 6 *  FROM %4 WHERE fila NOT IN "
                                                   "(SELECT TOP %1 fila FROM %4 %2 )%3 ) AS Paginacion ")
                                        .arg(page * 6)
                                        .arg(where, rest, from);
                paged += rows(sql);
            }
            EXPECT_EQ(paged, all) << source << " " << filter;
        }
    }
}

TEST_F(KeyPagingTest, NullableKeyKeepsNotIn)
{
    SKIP_ON_SERVER("compares SQLite's paging rewrite");
    // The free column holds NULLs, which come first: NOT IN a list with a
    // NULL in it is never true, so no row. A seek past the last key would
    // give rows.
    const QString sql = QStringLiteral(
        "SELECT fila FROM paginas WHERE libre NOT IN (SELECT TOP 6 libre FROM paginas ORDER BY libre) ORDER BY fila");
    EXPECT_TRUE(translated(sql).contains(QLatin1String("NOT IN")));
    EXPECT_TRUE(rows(sql).isEmpty());
}

TEST_F(KeyPagingTest, PageQuerySeeksOnTheKeyIndex)
{
    SKIP_ON_SERVER("reads SQLite's query plan");
    // Enough rows for SQLite to weigh its plans on real sizes.
    rawExec(c,
            "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO paginas (fila, clave, grupo) SELECT i, printf('k%05d', i), i % 3 FROM n");
    rawExec(c, "ANALYZE");
    struct Case {
        const char* sql;
        const char* seek;
    };
    const Case cases[] = {
        {"SELECT * FROM (SELECT TOP 2000 *  FROM paginas WHERE fila NOT IN (SELECT TOP 2000 fila FROM paginas   "
         "ORDER BY fila)  ORDER BY fila) AS Paginacion ",
         "(fila>?)"},
        // A value computed from the page's columns, as the sheet's dates are.
        {"SELECT fila, UPPER(clave) AS clave FROM (SELECT TOP 2000 *  FROM paginas WHERE fila NOT IN (SELECT TOP "
         "2000 fila FROM paginas   ORDER BY fila)  ORDER BY fila) AS Paginacion ",
         "(fila>?)"},
        {"SELECT * FROM (SELECT TOP 2000 *  FROM paginas WHERE clave NOT IN (SELECT TOP 2000 clave FROM paginas   "
         "ORDER BY clave DESC)  ORDER BY clave DESC) AS Paginacion ",
         "ix_paginas_clave (clave<?)"},
        // A text page the sheet has found before, read from where it starts:
        // the next page and the page itself.
        {"SELECT * FROM (SELECT TOP 2000 *  FROM paginas WHERE clave NOT IN (SELECT TOP 2000 clave FROM paginas  "
         "WHERE clave > N'k02100' ORDER BY clave)  and clave > N'k02100' ORDER BY clave) AS Paginacion ",
         "ix_paginas_clave (clave>?)"},
        {"SELECT * FROM (SELECT TOP 2000 *  FROM paginas WHERE clave NOT IN (SELECT TOP 0 clave FROM paginas  "
         "WHERE clave >= N'k02100' ORDER BY clave)  and clave >= N'k02100' ORDER BY clave) AS Paginacion ",
         "ix_paginas_clave (clave>?)"},
    };
    for (const Case& k : cases) {
        const QByteArray plan = ("EXPLAIN QUERY PLAN " + translated(QString::fromLatin1(k.sql))).toUtf8();
        sqlite3_stmt* raw = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(ado::embeddedEngine(c->databaseEngine())->db(), plan.constData(), -1, &raw, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(ado::embeddedEngine(c->databaseEngine())->db());
        std::string steps;
        while (sqlite3_step(raw) == SQLITE_ROW)
            steps += reinterpret_cast<const char*>(sqlite3_column_text(raw, 3)) + std::string("\n");
        sqlite3_finalize(raw);
        EXPECT_NE(steps.find(std::string("SEARCH paginas USING ")), std::string::npos) << steps;
        EXPECT_NE(steps.find(k.seek), std::string::npos) << steps;
        EXPECT_EQ(steps.find("LIST SUBQUERY"), std::string::npos) << steps;
        // The page is read as one query: no derived table run apart whose
        // rows are copied across.
        EXPECT_EQ(steps.find("CO-ROUTINE"), std::string::npos) << steps;
    }
}
