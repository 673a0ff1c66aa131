/*
 * Tests the statement helpers of the look-up: filtrarLista and filtrarArbol add a like condition
 * to a loaded statement, tablaDeConsulta picks the table after FROM, buscarFila finds the
 * type-ahead row and nivelStock grades stock. The list cases start from the state cargada builds.
 */
#include "lookup/FiltroConsulta.h"

#include "ImprimirQt.h"

#include <gtest/gtest.h>

using lookup::EstadoSentencia;

namespace {

// The state a load leaves: the statement with one blank appended, as its base.
EstadoSentencia cargada(const QString& sql)
{
    EstadoSentencia e;
    // Every expected list statement below ends with this blank.
    e.SQL = sql + QLatin1Char(' ');
    e.SQLBase = e.SQL;
    return e;
}

} // namespace

// One list filter case: the loaded statement, the column, the text typed in the box, whether the
// match is anywhere or from the start, the statement expected and the box text expected
// afterwards.
struct CasoFiltro {
    const char* sql;
    const char* columna;
    const char* texto;
    bool like;
    const char* resultado;
    const char* cajaDespues;
};

TEST(FiltroConsulta, ListFilterStatements)
{
    // A typed * becomes % in both the statement and the box; without like only a trailing % is
    // added (A*Z gives 'A%Z%'), with like one on each side. A statement with WHERE gets ' and',
    // one without gets ' where' before GROUP BY or ORDER BY; on the two article tables the column
    // is qualified with the lower-case table name.
    const CasoFiltro casos[] = {
        {"SELECT NOMBRE FROM T ORDER BY NOMBRE", "NOMBRE", "A*Z", false,
         "SELECT NOMBRE FROM T  where NOMBRE like 'A%Z%' ORDER BY NOMBRE ", "A%Z"},
        {"SELECT A FROM T WHERE B = 1", "A", "pe", true, "SELECT A FROM T WHERE B = 1  and A like '%pe%' ", "pe"},
        {"SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE v_ma_articulos.X = 1", "DESCRIPCION", "tor", false,
         "SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE v_ma_articulos.X = 1  and v_ma_articulos.DESCRIPCION like "
         "'tor%' ",
         "tor"},
        {"SELECT stk_ma_articulos.A FROM STK_MA_ARTICULOS", "A", "x", false,
         "SELECT stk_ma_articulos.A FROM STK_MA_ARTICULOS  where stk_ma_articulos.A like 'x%' ", "x"},
        {"SELECT Z, COUNT(*) FROM T GROUP BY Z ORDER BY Z", "Z", "q", true,
         "SELECT Z, COUNT(*) FROM T  where Z like '%q%' GROUP BY Z ORDER BY Z ", "q"},
        // a quote typed in the box stays inside the literal
        {"SELECT A FROM T", "A", "D'Angelo", true, "SELECT A FROM T  where A like '%D''Angelo%' ", "D'Angelo"},
        {"SELECT A FROM T", "A", "O'*", false, "SELECT A FROM T  where A like 'O''%%' ", "O'%"},
    };
    for (const CasoFiltro& c : casos) {
        EstadoSentencia e = cargada(QString::fromLatin1(c.sql));
        QString texto = QString::fromLatin1(c.texto);
        lookup::filtrarLista(e, QString::fromLatin1(c.columna), texto, c.like);
        EXPECT_EQ(e.SQL, QString::fromLatin1(c.resultado)) << c.sql;
        EXPECT_EQ(e.SQLBase, e.SQL);
        EXPECT_EQ(texto, QString::fromLatin1(c.cajaDespues));
    }
}

TEST(FiltroConsulta, SuccessiveListFiltersAccumulate)
{
    EstadoSentencia e = cargada("SELECT A,B FROM T ORDER BY A");
    QString t1 = "x";
    lookup::filtrarLista(e, "A", t1, true);
    e.SQL += QLatin1Char(' '); // the reload appends its blank
    e.SQLBase = e.SQL;
    QString t2 = "y";
    lookup::filtrarLista(e, "B", t2, true);
    // The second filter joins with ' and' because the first added the where, and ORDER BY stays
    // last.
    EXPECT_EQ(e.SQL, "SELECT A,B FROM T  where A like '%x%'  and B like '%y%' ORDER BY A  ");
}

TEST(FiltroConsulta, TreeFilterStatements)
{
    EstadoSentencia e;
    e.SQL = e.SQLBase = "SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS";
    // The tree filter always matches Descripcion anywhere in the text.
    lookup::filtrarArbol(e, "caño");
    EXPECT_EQ(e.SQL, "SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS where Descripcion like '%caño%' ");

    e.SQL = e.SQLBase = "SELECT C, D FROM T WHERE X=1 ORDER BY C";
    lookup::filtrarArbol(e, "a'b");
    EXPECT_EQ(e.SQL, "SELECT C, D FROM T WHERE X=1  and Descripcion like '%a''b%' ORDER BY C");
    lookup::filtrarArbol(e, "z");
    EXPECT_EQ(e.SQL,
              "SELECT C, D FROM T WHERE X=1  and Descripcion like '%a''b%'  and Descripcion like '%z%' ORDER BY C");
}

TEST(FiltroConsulta, TableOfAStatement)
{
    EXPECT_EQ(lookup::tablaDeConsulta("SELECT A FROM VT_CLIENTES WHERE X "), "VT_CLIENTES");
    EXPECT_EQ(lookup::tablaDeConsulta("select * from Stk_ma_articulos "), "Stk_ma_articulos");
    EXPECT_EQ(lookup::tablaDeConsulta("SELECT 1 "), "");
}

TEST(FiltroConsulta, TypeAheadFindsTheFirstRowCaseBlind)
{
    const QStringList valores = {"Abeto", "abedul", " Roble "};
    // Rows count from 1 and 0 means no match; the match is a case-blind prefix, so empty text
    // takes row 1 and a text longer than the value fails.
    EXPECT_EQ(lookup::buscarFila(valores, "ab"), 1);
    EXPECT_EQ(lookup::buscarFila(valores, "abed"), 2);
    EXPECT_EQ(lookup::buscarFila(valores, "rob "), 3);
    EXPECT_EQ(lookup::buscarFila(valores, "x"), 0);
    EXPECT_EQ(lookup::buscarFila(valores, ""), 1);
    EXPECT_EQ(lookup::buscarFila(valores, "Abetos"), 0);
}

TEST(FiltroConsulta, StockLevels)
{
    // Level 1 when the first value is zero or null and the second positive, 2 when the second
    // exceeds the first, 3 when it is below; equal values, both zero or a negative first give 4.
    EXPECT_EQ(lookup::nivelStock(vb::Variant(0), vb::Variant(5)), 1);
    EXPECT_EQ(lookup::nivelStock(vb::Variant(10), vb::Variant(12.5)), 2);
    EXPECT_EQ(lookup::nivelStock(vb::Variant(10), vb::Variant(3)), 3);
    EXPECT_EQ(lookup::nivelStock(vb::Variant(10), vb::Variant(10)), 4);
    EXPECT_EQ(lookup::nivelStock(vb::Variant(0), vb::Variant(0)), 4);
    EXPECT_EQ(lookup::nivelStock(vb::Variant(-1), vb::Variant(3)), 4);
    EXPECT_EQ(lookup::nivelStock(vb::Variant::null(), vb::Variant("7")), 1);
}
