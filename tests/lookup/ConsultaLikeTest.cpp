/*
 * Tests lookup::planConsultaLike. It takes a table, the typed text, a by-code flag, a filter and
 * an EntornoLike of settings, and returns a PlanLike: the statement, the column to return, whether
 * the list opens, any message with its style, the row limit and whether the search was abandoned.
 * The fixture writes a default mask file into a fresh folder for each test, so tests may add
 * records to it or delete it freely. The last test drives SubConsultaLike through a scripted
 * dialog against the EntornoConsultas database.
 */
#include "EntornoConsultas.h"
#include "ImprimirQt.h"

#include "lookup/ConsultaLike.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QPushButton>

using lookup::EntornoLike;
using lookup::PlanLike;

namespace {

class ConsultaLikeTextos : public ::testing::Test {
protected:
    // The client and supplier titles are set to "112" and "211". In the cases below, typed text
    // equal to the client title "112" produces no LIKE clause, so that text counts as no search
    // text.
    ConsultaLikeTextos()
    {
        e.rutaMascara = dir.file("consultas.vmd");
        lookup::CrearMascarasConsultas(e.rutaMascara);
        e.tituloClientes = "112";
        e.tituloProveedores = "211";
    }
    // Converts the table name from Latin-1 and passes porCodigo, which is false unless a test asks
    // for it, on to the planner along with the fixture's settings.
    PlanLike plan(const char* tabla, const QString& texto, const QString& filtro = {}, bool porCodigo = false)
    {
        return lookup::planConsultaLike(QString::fromLatin1(tabla), texto, porCodigo, filtro, e);
    }
    testsupport::TempFolder dir;
    EntornoLike e;
};

} // namespace

struct CasoLike {
    const char* tabla;
    const char* texto;
    const char* filtro;
    const char* sql;
    const char* campo;
};

// The two agregarMascara calls give MA_CUENTAS and TA_PAISES their own records before the plans
// are built. Worked cases: "PEREZ" on VT_CLIENTES becomes LIKE '%PEREZ%' on the first mask column,
// followed by the default Dada_De_Baja = 0. In "o'brien" the quote is doubled. VT_CLIENTESvs still
// gets the client columns. A filter replaces the default condition for VT_PROVEEDORES. The MAPINFO
// tables use fixed columns.
TEST_F(ConsultaLikeTextos, StatementsOfEachBranch)
{
    lookup::agregarMascara(e.rutaMascara, {"CUENTAS", "MA_CUENTAS", "|Descripcion|Codigo|", ""});
    lookup::agregarMascara(e.rutaMascara, {"PAISES", "TA_PAISES", "|NOMBRE|CODIGO|", ""});
    const CasoLike casos[] = {
        {"VT_CLIENTES", "PEREZ", "",
         "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES WHERE RAZON_SOCIAL LIKE '%PEREZ%'   AND "
         "Dada_De_Baja = 0",
         "CODIGO"},
        {"VT_CLIENTES", "112", "",
         "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  WHERE Dada_De_Baja = 0", "CODIGO"},
        {"VT_CLIENTESvs", "o'brien", "",
         "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTESvs WHERE RAZON_SOCIAL LIKE '%o''brien%'   AND "
         "Dada_De_Baja = 0",
         "CODIGO"},
        {"VT_PROVEEDORES", "", "", "SELECT top 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  WHERE Dada_De_Baja = 0",
         "CODIGO"},
        {"VT_PROVEEDORES", "acme", "Zona = 1",
         "SELECT top 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES WHERE RAZON_SOCIAL LIKE '%acme%' AND Zona = 1",
         "CODIGO"},
        {"MA_CONTACTOS", "ana", "",
         "SELECT top 1000 Nombre_y_Apellido,Domicilio,Localidad,Telefono FROM MA_CONTACTOS WHERE Nombre_y_Apellido "
         "LIKE '%ana%'",
         "Nombre_Y_Apellido"},
        {"MA_CUENTAS", "caja", "",
         "SELECT top 1000 Descripcion,Codigo FROM MA_CUENTAS   WHERE Descripcion LIKE '%caja%'", "CODIGO"},
        {"MA_CUENTAS", "", "Titulo = 0", "SELECT top 1000 Descripcion,Codigo FROM MA_CUENTAS  WHERE Titulo = 0",
         "CODIGO"},
        {"VT_MAPINFO_CALLES", "PEREZ", "",
         "SELECT top 1000  STREET  FROM VT_MAPINFO_CALLES   WHERE  STREET  LIKE '%PEREZ%'", "STREET"},
        {"MAPINFO_LOCALIDADES", "", "", "SELECT top 1000  LOCALIDAD,PARTIDO,Cod_postal FROM MAPINFO_LOCALIDADES ",
         "LOCALIDAD"},
        {"TA_PAISES", "arg", "", "SELECT top 1000 NOMBRE,CODIGO FROM TA_PAISES   WHERE NOMBRE LIKE '%arg%'", "NOMBRE"},
    };
    // Every case here must open the list with no message. The typed text goes into the failure
    // output because VT_CLIENTES appears with two texts.
    for (const CasoLike& c : casos) {
        const PlanLike p = plan(c.tabla, QString::fromUtf8(c.texto), QString::fromLatin1(c.filtro));
        EXPECT_TRUE(p.abre) << c.tabla;
        EXPECT_TRUE(p.mensaje.isEmpty()) << c.tabla;
        EXPECT_EQ(p.sql, QString::fromLatin1(c.sql)) << c.tabla << " " << c.texto;
        EXPECT_EQ(p.campoDevuelto, QString::fromLatin1(c.campo)) << c.tabla;
    }
}

// topConsArt "250" becomes TOP 250 and a filas value of 250, while "x" falls back to 1000. The
// file is deleted after the OTRO record is added, so the next agregarMascara leaves the CLIENTES
// record as the only one. That record's Zona = 2 is joined to the caller's filter with " and ".
TEST_F(ConsultaLikeTextos, RowLimitAndMaskConditions)
{
    e.topConsArt = "250";
    lookup::agregarMascara(e.rutaMascara, {"OTRO", "VT_OTRO", "|A|B|", "Zona = 2"});
    QFile::remove(e.rutaMascara);
    lookup::agregarMascara(e.rutaMascara, {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|", "Zona = 2"});
    EXPECT_EQ(plan("VT_CLIENTES", "", "Activa = 1").sql,
              "SELECT top 250 RAZON_SOCIAL,CODIGO FROM VT_CLIENTES  WHERE Zona = 2 and Activa = 1");
    EXPECT_EQ(plan("VT_CLIENTES", "").sql, "SELECT top 250 RAZON_SOCIAL,CODIGO FROM VT_CLIENTES  WHERE Zona = 2");
    EXPECT_EQ(plan("VT_CLIENTES", "").filas, 250);
    e.topConsArt = "x";
    EXPECT_EQ(plan("VT_CLIENTES", "").filas, 1000);
}

// When usaConsultaLike is "SI", the text is searched anywhere in the description ('%tor%'); when
// it is "NO", it is searched as a prefix ('to%'). A stock table plan returns from V_MA_ARTICULOS
// with IDARTICULO and passes the returned columns on.
TEST_F(ConsultaLikeTextos, Articles)
{
    e.usaConsultaLike = "SI";
    EXPECT_EQ(plan("V_MA_ARTICULOS", "tor").sql,
              "SELECT top 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO FROM V_MA_ARTICULOS  WHERE "
              "V_MA_ARTICULOS.DESCRIPCION LIKE '%tor%' ");
    e.usaConsultaLike = "NO";
    const PlanLike stk = plan("stk_ma_articulos", "", "");
    EXPECT_EQ(
        stk.sql,
        "SELECT top 1000 STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito FROM stk_ma_articulos ");
    EXPECT_EQ(stk.tabla, "V_MA_ARTICULOS");
    EXPECT_TRUE(stk.pasaCmpsDevueltos);
    EXPECT_EQ(stk.campoDevuelto, "IDARTICULO");

    // Deleting the file first leaves an ARTICULOS record whose second column is a price. The price
    // is read through a LEFT OUTER JOIN on V_MA_Precios.
    QFile::remove(e.rutaMascara);
    lookup::agregarMascara(e.rutaMascara, {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|PRECIO1|", ""});
    EXPECT_EQ(plan("V_MA_ARTICULOS", "to", "IdLista = 3").sql,
              "SELECT top 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_PRECIOS.PRECIO1 FROM V_MA_ARTICULOS  LEFT OUTER JOIN "
              "V_MA_Precios "
              "ON V_MA_ARTICULOS.IdArticulo = V_MA_Precios.IdArticulo  WHERE V_MA_ARTICULOS.DESCRIPCION LIKE 'to%'  "
              "AND IdLista = 3");
    // When searching by code, the text is matched against IdArticulo, and SUSPENDIDO = 0 takes the
    // place of the caller's IdLista filter.
    EXPECT_EQ(
        plan("V_MA_ARTICULOS", "A-1", "IdLista = 3", true).sql,
        "SELECT top 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.PRECIO1 FROM V_MA_ARTICULOS  LEFT OUTER JOIN "
        "V_MA_Precios "
        "ON V_MA_ARTICULOS.IdArticulo = V_MA_Precios.IdArticulo  WHERE IdArticulo LIKE 'A-1%'  AND SUSPENDIDO = 0");
    e.mostrarStock = true;
    EXPECT_EQ(plan("STK_MA_ARTICULOS", "").sql,
              "SELECT top 1000 STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.PRECIO1,Deposito,Stock,PuntoPedido FROM "
              "STK_MA_ARTICULOS ");

    // When a key is required, the blank text " " counts as no key: the list does not open and a
    // question is asked instead.
    e.exigeClaveArticulos = true;
    const PlanLike sinClave = plan("V_MA_ARTICULOS", " ");
    EXPECT_FALSE(sinClave.abre);
    EXPECT_EQ(sinClave.mensaje,
              "Atención, por la gran cantidad de Artículos existentes al consultar se debe ingresar al menos parte de "
              "la clave...");
    EXPECT_EQ(sinClave.estiloMensaje, ui::vbQuestion);
}

// With no mask file at all, VT_CLIENTES shows a critical message but still opens a SELECT *
// without assigning a value, and VT_PROVEEDORES does not open. The expected texts show that
// MA_CONTACTOS gets the message worded for Articulos, and any other table gets the one worded for
// Proveedores.
TEST_F(ConsultaLikeTextos, MessagesWhenNoColumnsAreConfigured)
{
    QFile::remove(e.rutaMascara);
    const PlanLike clientes = plan("VT_CLIENTES", "x");
    EXPECT_EQ(clientes.mensaje, "No hay seleccionados campos personalizados para la consulta de Clientes");
    EXPECT_EQ(clientes.estiloMensaje, ui::vbCritical);
    EXPECT_TRUE(clientes.abre);
    EXPECT_FALSE(clientes.asignaValor);
    EXPECT_EQ(clientes.sql, "SELECT top 1000 * FROM VT_CLIENTES ");
    const PlanLike proveedores = plan("VT_PROVEEDORES", "x");
    EXPECT_EQ(proveedores.mensaje, "No hay seleccionados campos personalizados para la consulta de Proveedores");
    EXPECT_FALSE(proveedores.abre);
    EXPECT_EQ(plan("MA_CONTACTOS", "").mensaje,
              "No hay seleccionados campos personalizados para la consulta de Articulos");
    EXPECT_EQ(plan("MA_OTRA", "").mensaje,
              "No hay seleccionados campos personalizados para la consulta de Proveedores");
}

// trampa is called with the routine name and the number 5 every time. After the first answer the
// plan is tried again, so trampa runs twice. After the second answer the plan is marked abandonado
// and does not open.
TEST_F(ConsultaLikeTextos, SingleColumnRecordGoesToTheErrorAnswer)
{
    lookup::agregarMascara(e.rutaMascara, {"UNA", "MA_UNA", "|SOLA|", ""});
    int veces = 0;
    e.trampa = [&](const QString& rutina, long numero, const QString&) {
        EXPECT_EQ(rutina, "SubConsultaLike");
        EXPECT_EQ(numero, 5);
        return ++veces == 1 ? 4 : 3; // retry once, then leave
    };
    const PlanLike p = plan("MA_UNA", "x");
    EXPECT_EQ(veces, 2);
    EXPECT_TRUE(p.abandonado);
    EXPECT_FALSE(p.abre);
}

// Only O'Brien SA is listed, so "o'b", with its quote doubled in the SQL, filters the list. The
// script is registered before the call; the call opens the dialog and returns after the script has
// accepted it, with the chosen code 11201 in valor. Afterwards the table name, the global row
// limit of 1000 and an empty CampoDevuelto are all back in place.
TEST_F(EntornoConsultas, SubConsultaLikeReturnsTheChosenValueAndRestoresTheTable)
{
    cuenta("11201", "O'Brien SA");
    cuenta("11202", "Acme SA");
    lookup::CrearMascarasConsultas(rutaMascara());
    gConsulta().gRutaMascaraConsultas = rutaMascara();
    gConsulta().gUsarMascarasConsultas = true;
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        auto& d = dynamic_cast<Lib_FrmCons3&>(w);
        EXPECT_EQ(columna(d, 0), (QStringList{"O'Brien SA"}));
        d.CmbSearch(0)->setEditText("o");
        d.CmdAceptar()->click();
    });
    QString tabla = "VT_CLIENTES";
    QString texto = "o'b";
    QString valor;
    SubConsultaLike(tabla, texto, valor);
    EXPECT_EQ(valor, "11201");
    EXPECT_EQ(tabla, "VT_CLIENTES");
    EXPECT_EQ(lookup::estadoConsultas().gTopConsulta, 1000);
    EXPECT_EQ(gConsulta().CampoDevuelto, "");
}
