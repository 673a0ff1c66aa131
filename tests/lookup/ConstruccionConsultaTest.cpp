/*
 * Tests the string builders behind the lookup queries. envolverWhere brackets a condition.
 * filasTope turns a setting into a row limit. consultaDeSentencia renames the article view in a
 * statement. consultaDeMascara builds a statement from a mask record, and consultaDeCampos builds
 * one from a field list. Each builder gets plain text and returns text, or a ConsultaMascara
 * result, with no database involved. Where a search column is passed by reference, the tests also
 * check how the builder rewrites it.
 */
#include "lookup/ConstruccionConsulta.h"

#include "ImprimirQt.h"

#include <gtest/gtest.h>

using namespace lookup;

// Wrapping adds a blank and an opening parenthesis before the text and a closing parenthesis and a
// blank after it. Text whose first character is "(" is left as is. The three-character " x " is
// also left alone, while the five-character "A = 1" is wrapped.
TEST(ConstruccionConsulta, WhereIsWrappedUnlessShortOrParenthesised)
{
    EXPECT_EQ(envolverWhere("A = 1"), " (A = 1) ");
    EXPECT_EQ(envolverWhere("(A = 1)"), "(A = 1)");
    EXPECT_EQ(envolverWhere(" x "), " x ");
    EXPECT_EQ(envolverWhere(""), "");
    EXPECT_EQ(envolverWhere(" (A)"), " ( (A)) "); // the first character, untrimmed, is a blank
}

// The leading number of the text is read and rounded half to even: 2.5 gives 2 and 3.5 gives 4,
// and "75 filas" gives 75. Text with no number gives 1000, and so does any result that is not
// positive: "-5", and "0.4", which rounds to 0.
TEST(ConstruccionConsulta, RowLimitFromTheSetting)
{
    const std::pair<const char*, long> casos[] = {
        {"250", 250}, {"0", 1000}, {"", 1000},   {" ", 1000},   {"abc", 1000},
        {"2.5", 2},   {"3.5", 4},  {"-5", 1000}, {"0.4", 1000}, {"75 filas", 75},
    };
    for (const auto& [texto, n] : casos)
        EXPECT_EQ(filasTope(QString::fromLatin1(texto)), n) << texto;
}

// Both spellings of V_MA_ARTICULOS become VT_MA_ARTICULOS. A name that is already VT_MA_ARTICULOS
// does not contain V_MA_ARTICULOS, so it passes through unchanged.
TEST(ConstruccionConsulta, StatementRoadRenamesOnlyTheArticleView)
{
    EXPECT_EQ(consultaDeSentencia("select a from V_MA_ARTICULOS join v_ma_articulos x"),
              "select a from VT_MA_ARTICULOS join VT_MA_ARTICULOS x");
    EXPECT_EQ(consultaDeSentencia("select * from VT_MA_ARTICULOS"), "select * from VT_MA_ARTICULOS");
}

// registro holds a name, a table, a pipe-separated column list and the record's own condition.
// campoBusqueda is the search column passed in, and campoDespues is what that column must hold
// after the call.
struct CasoMascara {
    MascaraConsulta registro;
    const char* campoBusqueda;
    const char* where;
    const char* sql;
    const char* campoDespues;
};

// Each table brings its own default condition: Dada_De_Baja = 0 for VT_CLIENTES, and SUSPENDIDO =
// 0 for V_MA_ARTICULOS, which is also read as VT_MA_ARTICULOS. A condition from the caller
// replaces the default and keeps its wrapping blanks, which gives the double spaces after WHERE.
// When no search column is given, the first listed column becomes both the ORDER BY column and the
// search column.
TEST(ConstruccionConsulta, MaskRecordQueries)
{
    const CasoMascara casos[] = {
        {{"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|", ""},
         "",
         "",
         "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL",
         "RAZON_SOCIAL"},
        {{"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|", ""},
         "",
         "",
         "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION",
         "DESCRIPCION"},
        {{"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|", ""},
         "",
         " (Localidad = 'X') ",
         "SELECT TOP 1000 Nombre_y_Apellido,Domicilio,Localidad,Telefono FROM MA_CONTACTOS WHERE  (Localidad = 'X')  "
         "ORDER BY Nombre_y_Apellido",
         "Nombre_y_Apellido"},
        // the record's own condition wins over the default and the caller's
        {{"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|", "Zona = 2"},
         "",
         " (x = 1) ",
         "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_CLIENTES WHERE Zona = 2 ORDER BY RAZON_SOCIAL",
         "RAZON_SOCIAL"},
        // a single column with a search column given; an empty list gives "*"
        {{"UNA", "MA_UNA", "|SOLA|", ""}, "SOLA", "", "SELECT TOP 1000 SOLA FROM MA_UNA ORDER BY SOLA", "SOLA"},
        {{"VACIA", "MA_VACIA", "", ""}, "CODIGO", "", "SELECT TOP 1000 * FROM MA_VACIA ORDER BY CODIGO", "CODIGO"},
    };
    // campo is passed by reference; the builder may overwrite it with the column it orders by.
    for (const CasoMascara& c : casos) {
        QString campo = QString::fromLatin1(c.campoBusqueda);
        const ConsultaMascara r = consultaDeMascara(c.registro, campo, QString::fromLatin1(c.where), 1000);
        EXPECT_EQ(r.estado, ConsultaMascara::Estado::Lista) << c.sql;
        EXPECT_EQ(r.sql, QString::fromLatin1(c.sql));
        EXPECT_EQ(campo, QString::fromLatin1(c.campoDespues));
    }
}

// A record with only one column and no search column cannot be ordered, so the result is
// SinConfigurar and campo stays empty.
TEST(ConstruccionConsulta, SingleColumnRecordWithoutSearchColumnIsUnconfigured)
{
    QString campo;
    const ConsultaMascara r = consultaDeMascara({"UNA", "MA_UNA", "|SOLA|", ""}, campo, "", 1000);
    EXPECT_EQ(r.estado, ConsultaMascara::Estado::SinConfigurar);
    EXPECT_TRUE(campo.isEmpty());
}

// Columns named ID or FECHAHORA_..., in any letter case, are dropped, and the remaining columns
// are listed in reverse order. The ORDER BY column is DESCRIPCION in the first case, DETALLE in
// the second and CODIGO in the third. campo is overwritten even though it held PREVIO. When no
// column is left, the statement selects " * " and has an empty ORDER BY. The fourth argument sets
// TOP.
TEST(ConstruccionConsulta, FieldListQueries)
{
    QString campo = "PREVIO";
    EXPECT_EQ(consultaDeCampos({"ID", "CODIGO", "DESCRIPCION", "FECHAHORA_GRABACION"}, "MA_X", campo, 1000),
              "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_X ORDER BY DESCRIPCION");
    EXPECT_EQ(campo, "DESCRIPCION");

    campo.clear();
    EXPECT_EQ(consultaDeCampos({"CODIGO", "ZONA", "NOMBRE", "DETALLE", "OTRO"}, "MA_Y", campo, 50),
              "SELECT TOP 50 OTRO,DETALLE,NOMBRE,ZONA,CODIGO FROM MA_Y ORDER BY DETALLE");

    campo.clear();
    EXPECT_EQ(consultaDeCampos({"CODIGO", "ZONA"}, "MA_Z", campo, 1000),
              "SELECT TOP 1000 ZONA,CODIGO FROM MA_Z ORDER BY CODIGO");

    campo.clear();
    EXPECT_EQ(consultaDeCampos({"id", "FechaHora_Modificacion"}, "MA_W", campo, 1000),
              "SELECT TOP 1000  *  FROM MA_W ORDER BY ");
}
