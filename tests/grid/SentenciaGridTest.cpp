// The grid's statement surgery: aliases, table text, probe, count, WHERE,
// page query in both dialects, ORDER BY clause and page label.

#include "grid/SentenciaGrid.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {

// CargarAlias gives one entry for each item written with "as", with both sides bracketed, and then
// one empty entry that ends the table. Codigo has no alias and gets no entry, so four items give
// three pairs and the terminator.
TEST(Alias, BracketedAndPlainItemsEndWithOneEmptyEntry)
{
    const TablaAliasT t = CargarAlias(
        QStringLiteral("SELECT Codigo, [NOMBRE] as [Razón Social], t.NOMBRE as Razon, X AS Y FROM MA_X "));
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].Origen, "[NOMBRE]");
    EXPECT_EQ(t[0].Alias, "[Razón Social]");
    // A qualified name is bracketed whole, dot included, rather than part by part.
    EXPECT_EQ(t[1].Origen, "[t.NOMBRE]");
    EXPECT_EQ(t[1].Alias, "[Razon]");
    EXPECT_EQ(t[2].Origen, "[X]");
    EXPECT_EQ(t[2].Alias, "[Y]");
    EXPECT_TRUE(t[3].Origen.isEmpty() && t[3].Alias.isEmpty());
}

// In "A as B,C" the alias stops at the comma even with no blank after it, so C gets no entry.
// UPPER(D) keeps its letters but loses its parentheses, which gives "[UPPERD]".
TEST(Alias, CommaBeforeBlankEndsTheAliasAndFunctionsLoseTheirParentheses)
{
    const TablaAliasT t = CargarAlias(QStringLiteral("SELECT A as B,C, UPPER(D) as E FROM T "));
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].Origen, "[A]");
    EXPECT_EQ(t[0].Alias, "[B]");
    EXPECT_EQ(t[1].Origen, "[UPPERD]");
    EXPECT_EQ(t[1].Alias, "[E]");
}

// Two blanks before "as" must still yield alias [B] and let the scan return.
TEST(Alias, ExtraBlanksBeforeAsDoNotLoopForever)
{
    const TablaAliasT t = CargarAlias(QStringLiteral("SELECT A  as B FROM T "));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].Alias, "[B]");
}

// EquiCampo matches without regard to case. It maps alias to origin when the flag is false and
// origin to alias when it is true. A name found in neither column comes back exactly as given.
TEST(Alias, EquiCampoBothWaysAndUnknownNamesUnchanged)
{
    const TablaAliasT t = CargarAlias(QStringLiteral("SELECT [NOMBRE] as [Razón Social] FROM MA_X "));
    EXPECT_EQ(EquiCampo(t, QStringLiteral("[razón social]"), false), "[NOMBRE]");
    EXPECT_EQ(EquiCampo(t, QStringLiteral("[nombre]"), true), "[Razón Social]");
    EXPECT_EQ(EquiCampo(t, QStringLiteral("[Codigo]"), false), "[Codigo]");
}

// Only the aliased item is rewritten as "origin as alias". [Codigo] and the bare ID pass through
// with their separators unchanged.
TEST(Alias, ListaConAliasRewritesOnlyAliasedItems)
{
    const TablaAliasT t = CargarAlias(QStringLiteral("SELECT Codigo, [NOMBRE] as [Razón Social] FROM MA_X "));
    EXPECT_EQ(ListaConAlias(t, QStringLiteral("[Codigo], [Razón Social], ID")),
              "[Codigo], [NOMBRE] as [Razón Social], ID");
}

struct CasoTexto {
    const char* entrada;
    const char* esperado;
};

// TablaDeSentencia keeps everything after FROM, including WHERE and ORDER BY, and trims the
// trailing blank. TablaPaginacion keeps only the table name.
TEST(Sentencia, TableText)
{
    const CasoTexto casos[] = {
        {"SELECT * FROM MA_X ", "MA_X"},
        {"SELECT * FROM MA_X WHERE A = 1 ", "MA_X WHERE A = 1"},
        {"select a, b from MA_Y order by a ", "MA_Y order by a"},
    };
    for (const CasoTexto& c : casos)
        EXPECT_EQ(TablaDeSentencia(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
    EXPECT_EQ(TablaPaginacion(QStringLiteral("SELECT * FROM MA_X WHERE A = 1 ")), "MA_X");
}

TEST(Sentencia, ProbeTakesTopOneBeforeOrderBy)
{
    // With an ORDER BY, the probe cuts the order clause and what follows it, but keeps the blank
    // before it. TOP 1 goes right after the leading keyword. In the cases without an order, TOP 1
    // follows DISTINCT, a statement that already has TOP is left as it is, and TOPE counts as a
    // column name, not TOP.
    EXPECT_EQ(SentenciaSonda(QStringLiteral("select A from T order by A ")), "SELECT TOP 1 A from T ");
    // Without an order, the first row only: its fields are all the probe wants.
    const CasoTexto sinOrden[] = {
        {"SELECT A FROM T ", "SELECT TOP 1 A FROM T "},
        {" select distinct A from T ", " select distinct TOP 1 A from T "},
        {"SELECT TOP 10 A FROM T ", "SELECT TOP 10 A FROM T "},
        {"SELECT TOPE FROM T ", "SELECT TOP 1 TOPE FROM T "},
    };
    for (const CasoTexto& c : sinOrden)
        EXPECT_EQ(SentenciaSonda(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
}

// The select list up to the statement's own FROM becomes count(*), and the rest is kept, including
// a line break before "from". With DISTINCT or TOP the list decides which rows exist, so the whole
// statement is wrapped in a derived table named Conteo.
TEST(Sentencia, CountIsMadeByTheServer)
{
    const CasoTexto casos[] = {
        {"SELECT A FROM T ", "SELECT count(*) FROM T"},
        {"SELECT [A], ID FROM T  where F", "SELECT count(*) FROM T  where F"},
        {"select A\nfrom T", "SELECT count(*)\nfrom T"},
        // A FROM inside parentheses, a text or a bracketed name is not the statement's.
        {"SELECT A, (SELECT max(B) FROM U) AS M FROM T WHERE C = ' FROM U'",
         "SELECT count(*) FROM T WHERE C = ' FROM U'"},
        {"SELECT [A FROM], ID FROM T", "SELECT count(*) FROM T"},
        {"SELECT FROMAGE FROM T", "SELECT count(*) FROM T"},
        // The list decides which rows there are: the statement counted whole.
        {"SELECT DISTINCT A FROM T ", "SELECT count(*) FROM (SELECT DISTINCT A FROM T) AS Conteo"},
        {"SELECT TOP 10 A FROM T", "SELECT count(*) FROM (SELECT TOP 10 A FROM T) AS Conteo"},
    };
    for (const CasoTexto& c : casos)
        EXPECT_EQ(SentenciaCuenta(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
}

// With no filter, the result is the statement without its ORDER BY. With a filter and no order,
// the list is replaced by `lista` and the filter is joined by " where " or " and ". With an order,
// the original list stays and only the order clause is replaced by the filter.
TEST(Sentencia, CountStatement)
{
    const QString lista = QStringLiteral("[A], ID");
    EXPECT_EQ(SentenciaConteo(QStringLiteral("SELECT A FROM T ORDER BY A "), {}, lista), "SELECT A FROM T ");
    EXPECT_EQ(SentenciaConteo(QStringLiteral("SELECT A FROM T "), QStringLiteral("F"), lista),
              "SELECT [A], ID FROM T  where F");
    EXPECT_EQ(SentenciaConteo(QStringLiteral("SELECT A FROM T WHERE B=1 "), QStringLiteral("F"), lista),
              "SELECT [A], ID FROM T WHERE B=1  and F");
    EXPECT_EQ(SentenciaConteo(QStringLiteral("SELECT A FROM T ORDER BY A "), QStringLiteral("F"), lista),
              "SELECT A FROM T  where F");
}

// The result is the statement's own WHERE text up to ORDER BY, with the filter added after "  AND
// ", or " where F" when the statement has none. It is empty when there is neither, and a
// lower-case "where" is kept as written.
TEST(Sentencia, WherePart)
{
    EXPECT_EQ(ArmarWhere(QStringLiteral("SELECT * FROM T "), {}), "");
    EXPECT_EQ(ArmarWhere(QStringLiteral("SELECT * FROM T "), QStringLiteral("F")), " where F");
    EXPECT_EQ(ArmarWhere(QStringLiteral("SELECT * FROM T WHERE A = 1 ORDER BY B "), {}), "WHERE A = 1 ");
    EXPECT_EQ(ArmarWhere(QStringLiteral("SELECT * FROM T WHERE A = 1 ORDER BY B "), QStringLiteral("F")),
              "WHERE A = 1  AND F");
    EXPECT_EQ(ArmarWhere(QStringLiteral("SELECT * FROM T where A = 1 "), {}), "where A = 1 ");
}

// This builds page 3 of five rows over MA_X keyed by ID, so the inner list must skip (3 - 1) * 5 =
// 10 keys.
Paginacion Base()
{
    Paginacion p;
    p.pageSize = 5;
    p.pagina = 3;
    p.tabla = QStringLiteral("MA_X");
    p.clave = QStringLiteral("ID");
    return p;
}

// Empty WHERE, order and filter parts still leave their blanks, so the text is compared exactly.
// Page 1 gives TOP 0, which skips nothing.
TEST(PageQuery, SqlServerPlainPageKeepsTheBlanksOfTheEmptyParts)
{
    EXPECT_EQ(ArmarPaginacion(Base()),
              " FROM (SELECT TOP 5 *  FROM MA_X WHERE ID NOT IN (SELECT TOP 10 ID FROM MA_X  )  ) AS Paginacion ");
    Paginacion p = Base();
    p.pagina = 1;
    EXPECT_TRUE(ArmarPaginacion(p).contains("NOT IN (SELECT TOP 0 ID FROM MA_X"));
}

// The filter appears inside the NOT IN subquery, next to the statement's WHERE and before its
// order. It appears again outside the subquery, ahead of the statement's condition, and the order
// is repeated at the end.
TEST(PageQuery, WhereOrderAndFilterRepeatedInsideAndOutside)
{
    const QString sql = QStringLiteral("SELECT * FROM MA_X WHERE A = 1 ORDER BY B ");
    const QString filtro = QStringLiteral(" CONVERT(NVARCHAR,[N]) LIKE '%z%'");
    Paginacion p = Base();
    p.condicionWhere = ArmarWhere(sql, filtro);
    p.orderBy = QStringLiteral(" ORDER BY B ");
    p.filtro = filtro;
    EXPECT_EQ(ArmarPaginacion(p),
              " FROM (SELECT TOP 5 *  FROM MA_X WHERE ID NOT IN (SELECT TOP 10 ID FROM MA_X WHERE A = 1  AND "
              " CONVERT(NVARCHAR,[N]) LIKE '%z%'  ORDER BY B )  and  CONVERT(NVARCHAR,[N]) LIKE '%z%' and A = 1   "
              "ORDER BY B ) AS Paginacion ");
    // Searching in the page only: the filter stays inside the NOT IN list alone.
    p.find = 1;
    const QString f = ArmarPaginacion(p);
    EXPECT_EQ(f.count(QStringLiteral("LIKE")), 1);
    EXPECT_TRUE(f.contains(")  and A = 1 "));
}

// The Oracle form limits rows with ROWNUM instead of TOP: ROWNUM<=5 for the page and ROWNUM<=10
// for the keys to skip. The derived table is named without AS.
TEST(PageQuery, OracleForm)
{
    Paginacion p = Base();
    p.oracle = true;
    EXPECT_EQ(ArmarPaginacion(p),
              " FROM (SELECT *  FROM MA_X WHERE ROWNUM<=5 AND ID NOT IN (SELECT ID FROM MA_X  WHERE  ROWNUM<=10 ) "
              " )  Paginacion ");
    p.condicionWhere = QStringLiteral("WHERE A = 1 ");
    EXPECT_EQ(ArmarPaginacion(p),
              " FROM (SELECT *  FROM MA_X WHERE ROWNUM<=5 AND ID NOT IN (SELECT ID FROM MA_X WHERE A = 1  AND "
              " ROWNUM<=10 )  and A = 1  )  Paginacion ");
}

// A first argument of 0 drops the current clause and falls back to the statement's own ORDER BY,
// or to nothing. A first argument of 3 returns the current clause unchanged.
TEST(OrderClause, NaturalIndividualAndMultiple)
{
    const QString sql = QStringLiteral("SELECT * FROM T ");
    EXPECT_EQ(ArmarOrden(0, 1, QStringLiteral(" Order by A Asc "), sql, {}), "");
    EXPECT_EQ(ArmarOrden(0, 1, {}, QStringLiteral("SELECT * FROM T ORDER BY B "), {}), " ORDER BY B ");
    EXPECT_EQ(ArmarOrden(3, 1, QStringLiteral(" kept"), sql, QStringLiteral("[A]")), " kept");

    // Individual: the last request wins.
    QString o = ArmarOrden(1, 1, {}, sql, QStringLiteral("[A]"));
    EXPECT_EQ(o, " Order by [A] Asc ");
    EXPECT_EQ(ArmarOrden(2, 1, o, sql, QStringLiteral("[B]")), " Order by [B] Desc ");

    // Multiple: A asc, B desc, then A desc moves A to the end.
    o = ArmarOrden(1, 2, {}, sql, QStringLiteral("[A]"));
    o = ArmarOrden(2, 2, o, sql, QStringLiteral("[B]"));
    EXPECT_EQ(o, " Order by [A] Asc , [B] Desc ");
    EXPECT_EQ(ArmarOrden(2, 2, o, sql, QStringLiteral("[A]")), " Order by  [B] Desc , [A] Desc ");
    EXPECT_EQ(ArmarOrden(2, 2, QStringLiteral(" Order by [A] Asc "), sql, QStringLiteral("[A]")),
              " Order by [A] Desc ");
}

// Every page is read in one order that decides between any two rows: the
// sheet's own, then the key; the key's where the sheet has none.
TEST(PageOrder, TheKeyDecidesWhereTheSheetsOrderDoesNot)
{
    // Each blank clause becomes " ORDER BY ID ". A clause that orders by the key alone, in any
    // case or brackets, is left unchanged. Every other clause gets ", ID" appended, even one that
    // starts with the key.
    const std::pair<const char*, const char*> casos[] = {
        {"", " ORDER BY ID "},
        {"   ", " ORDER BY ID "},
        {" Order by [ID] Desc ", " Order by [ID] Desc "},
        {" order by id", " order by id"},
        {" Order by [NOMBRE] Asc ", " Order by [NOMBRE] Asc, ID "},
        {" Order by  [B] Desc , [A] Desc ", " Order by  [B] Desc , [A] Desc, ID "},
        {" Order by [ID] Desc , [NOMBRE] Asc ", " Order by [ID] Desc , [NOMBRE] Asc, ID "},
    };
    for (const auto& [clausula, orden] : casos)
        EXPECT_EQ(OrdenPagina(QString::fromUtf8(clausula), QStringLiteral("ID")), QString::fromUtf8(orden)) << clausula;
    // OrdenPorClave is true only when the clause orders by the key alone, and it sets descendente
    // from Desc. A second item makes it false.
    bool descendente = false;
    EXPECT_TRUE(OrdenPorClave(QStringLiteral(" Order by [Codigo] Desc "), QStringLiteral("CODIGO"), descendente));
    EXPECT_TRUE(descendente);
    EXPECT_FALSE(OrdenPorClave(QStringLiteral(" Order by [Codigo], ID "), QStringLiteral("Codigo"), descendente));
}

// CantidadPaginas rounds up, so 12 rows at 5 per page give 3 pages. 10 rows give exactly 2, and 0
// rows give 0.
TEST(PageLabel, TextAndCount)
{
    EXPECT_EQ(TextoPaginas(1, 1), "        Página        1 de 1");
    EXPECT_EQ(CantidadPaginas(12, 5), 3);
    EXPECT_EQ(CantidadPaginas(10, 5), 2);
    EXPECT_EQ(CantidadPaginas(0, 5), 0);
    EXPECT_EQ(CantidadPaginas(1000000, 2000), 500);
}

} // namespace
