/*
 * Tests ConsultaTabla, which fills the description, key and third column names for a table and,
 * when it opens the lookup list, also the chosen key. It also tests BuscarCuenta, the account
 * statement builders and CuentasImpositivas against the EntornoConsultas database. The
 * ConsultaTablaBase fixture adds two cost centres and points gConsulta at a mask path with masks
 * enabled, but it does not write the mask file. Tests that need the mask road call
 * CrearMascarasConsultas themselves.
 */
#include "EntornoConsultas.h"
#include "ImprimirQt.h"

#include "lookup/ConsultaTabla.h"
#include "lookup/Cuentas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/ListView.h"
#include "platform/variant/Conversions.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class ConsultaTablaBase : public EntornoConsultas {
protected:
    ConsultaTablaBase()
    {
        ejecutar("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('A1', 'Administración')");
        ejecutar("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('V2', 'Ventas')");
        gConsulta().gRutaMascaraConsultas = rutaMascara();
        gConsulta().gUsarMascarasConsultas = true;
    }
};

} // namespace

// With no mask file and the open flag left at its default, only the catalogue's column names come
// back. script.shown() being empty proves that no window appeared.
TEST_F(ConsultaTablaBase, WithoutMaskFileAndNotOpeningOnlyTheColumnsComeBack)
{
    QString tabla = "TA_CCOSTO", descripcion, clave, tercera;
    ui::DialogScript script;
    ConsultaTabla(tabla, descripcion, clave, tercera);
    EXPECT_EQ(descripcion, "DESCRIPCION");
    EXPECT_EQ(clave, "CODIGO");
    EXPECT_EQ(tercera, "DESCRIPCION");
    EXPECT_TRUE(script.shown().empty());
}

// The fifth argument asks for the list. The statement is the catalogue's columns, the caller's
// condition and a trailing blank, so A1 is filtered out. Typing "v" and accepting returns V2.
TEST_F(ConsultaTablaBase, SelectRoadOpensTheCatalogueAndReturnsTheKey)
{
    QString tabla = "TA_CCOSTO", descripcion, clave, tercera;
    QString condicion = "WHERE CODIGO <> 'A1'";
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        auto& d = dynamic_cast<Lib_FrmCons3&>(w);
        EXPECT_EQ(d.SQL, "select DESCRIPCION,CODIGO from TA_CCOSTO WHERE CODIGO <> 'A1' ");
        EXPECT_EQ(columna(d, 0), (QStringList{"Ventas"}));
        d.CmbSearch(0)->setEditText("v");
        d.CmdAceptar()->click();
    });
    ConsultaTabla(tabla, descripcion, clave, tercera, true, condicion);
    EXPECT_EQ(clave, "V2");
}

// Once the mask file exists, the list opens even with the flag off. The statement still has the
// lowercase select form, with two blanks where the empty condition would go. Cancelling leaves
// clave empty.
TEST_F(ConsultaTablaBase, MaskRoadOpensEvenWithoutAskingAndFallsBackToTheOptionalStatement)
{
    lookup::CrearMascarasConsultas(rutaMascara());
    QString tabla = "TA_CCOSTO", descripcion, clave, tercera, condicion;
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        auto& d = dynamic_cast<Lib_FrmCons3&>(w);
        EXPECT_EQ(d.SQL, "select DESCRIPCION,CODIGO from TA_CCOSTO  ");
        d.CmdCancelar()->click();
    });
    ConsultaTabla(tabla, descripcion, clave, tercera);
    EXPECT_EQ(clave, ""); // cancelled
}

// Looking an account up by its optional code " PZ " trims the code, finds 11201, rewrites codigo
// to 11201 and hands back the row. In the branch table, branch 2 matches and branch 3 does not,
// and 0 finds the account even though its only branch row is 2.
TEST_F(EntornoConsultas, AccountLookUps)
{
    cuenta("11201", "Perez");
    ejecutar("UPDATE MA_CUENTAS SET CodigoOpcional = 'PZ' WHERE Codigo = '11201'");
    ejecutar("INSERT INTO MA_CUENTASSUC (CODIGO, SUCURSAL) VALUES ('11201', 2)");
    QString codigo = "11201";
    EXPECT_TRUE(BuscarCuenta("MA_CUENTASSUC", codigo, nullptr, true, 0));
    EXPECT_EQ(codigo, "11201");
    codigo = " PZ ";
    ado::RecordsetPtr rs;
    EXPECT_TRUE(BuscarCuenta("MA_CUENTAS", codigo, &rs, true, 0));
    EXPECT_EQ(codigo, "11201");
    ASSERT_TRUE(rs);
    EXPECT_EQ(vb::CStr(rs->fields().Item(QStringLiteral("Descripcion")).Value()), "Perez");
    codigo = "11201";
    EXPECT_TRUE(BuscarCuenta("MA_CUENTASSUC", codigo, nullptr, true, 2));
    EXPECT_FALSE(BuscarCuenta("MA_CUENTASSUC", codigo, nullptr, true, 3));
    codigo = "x' OR '1'='1";
    EXPECT_FALSE(BuscarCuenta("MA_CUENTAS", codigo, nullptr, true, 0)); // the quote stays inside the literal
    // The code is trimmed before it is quoted. The optional-code statement reads MA_CUENTAS even
    // when MA_CUENTASSUC is passed.
    EXPECT_EQ(lookup::sentenciaSucursal(" 11201 ", 2),
              "SELECT * FROM ma_cuentassuc WHERE CODIGO = '11201' and SUCURSAL = 2");
    EXPECT_EQ(lookup::sentenciaCuentaPorOpcional("MA_CUENTASSUC", "PZ"),
              "SELECT * FROM MA_CUENTAS WHERE CODIGOOPCIONAL = 'PZ'");

    // Each configured account is trimmed and quoted, and the TA_CUENTASIVA columns are added to
    // them. The expected list is in ascending order, not in the order the values were set.
    EXPECT_EQ(CuentasImpositivas(), "");
    cfg["CUENTAPERCEPCIONIVA"] = " 21501 ";
    EXPECT_EQ(CuentasImpositivas(), "'21501'");
    cfg["CUENTADESCUENTOSOTORGADOS"] = "51101";
    ejecutar("INSERT INTO TA_CUENTASIVA (ID, CFI_IVARI, DFI_IVACF) VALUES (1, '21301', '11401')");
    EXPECT_EQ(CuentasImpositivas(), "'11401','21301','21501','51101'");
}

// descripcion starts as RAZON_SOCIAL. The caller's condition is wrapped; it comes back through
// condicion in that wrapped form, with a trailing blank in the dialog's SQL. Only Perez Hnos
// survives the filter, and "p" picks 11201. The table name is left as it was.
TEST_F(ConsultaTablaBase, MaskRecordOfTheTableBuildsTheQueryWithTheWrappedCondition)
{
    cuenta("11201", "Perez Hnos");
    cuenta("11202", "Acme SA");
    lookup::CrearMascarasConsultas(rutaMascara());
    QString tabla = "VT_CLIENTES", descripcion = "RAZON_SOCIAL", clave, tercera;
    QString condicion = "CODIGO <> '11202'";
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        auto& d = dynamic_cast<Lib_FrmCons3&>(w);
        // the record has no condition of its own: the caller's replaces the default one
        EXPECT_EQ(d.SQL,
                  "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES WHERE  (CODIGO <> '11202')  "
                  "ORDER BY RAZON_SOCIAL ");
        EXPECT_EQ(columna(d, 0), (QStringList{"Perez Hnos"}));
        d.CmbSearch(0)->setEditText("p");
        d.CmdAceptar()->click();
    });
    ConsultaTabla(tabla, descripcion, clave, tercera, false, condicion);
    EXPECT_EQ(clave, "11201");
    EXPECT_EQ(condicion, " (CODIGO <> '11202') ");
    EXPECT_EQ(tabla, "VT_CLIENTES");
}
