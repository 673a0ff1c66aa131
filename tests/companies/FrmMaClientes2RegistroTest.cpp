#include "EntornoEmpresa.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabStrip.h"
#include "toolkit/UtilKor.h"

namespace {

class Registro : public EntornoEmpresa { };

TEST_F(Registro, AStoredAccountIsShownByItsCode)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    EXPECT_TRUE(w.Modifica);
    EXPECT_FALSE(w.Nuevo);
    EXPECT_EQ(w.txtFields(0).Text(), "1102000001");
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "Montajes del Sur SA");
    EXPECT_EQ(caja(w, "CONTACTO").Text(), "Marta Gil");
    EXPECT_EQ(caja(w, "CALLE").Text(), "Sarmiento");
    EXPECT_EQ(caja(w, "PROVINCIA").Text(), "B");
    EXPECT_EQ(caja(w, "CodigoOpcional").Text(), "OPC1");
    // The notes live in the chart row.
    EXPECT_EQ(caja(w, "MANUAL").Text(), "Cliente desde 2019");
    // No stored class: the default class.
    EXPECT_EQ(caja(w, "Clase").Text(), "2");
    // The "*" mark stands for the check box and is not shown.
    EXPECT_EQ(caja(w, "OBSERVACIONES").Text(), "Llamar antes de ir");
    EXPECT_EQ(w.ChkVerEnCpte->Value(), 1);
    EXPECT_EQ(marca(w, "ExentoIVAServicios").Value(), 1);
    EXPECT_EQ(marca(w, "ExentoIVAArticulos").Value(), 0);
    EXPECT_EQ(marca(w, "ExentoIVAOtros").Value(), 0);
    EXPECT_EQ(marca(w, "BLOQUEO").Value(), 1);
    // An empty "without purchase order" flag: a customer shows it clear.
    EXPECT_EQ(marca(w, "FCC_Sin_OC").Value(), 0);
    EXPECT_EQ(w.txtImputacion->Text(), "4101");
    EXPECT_EQ(w.DescImputacion->Caption(), "Ventas de stands");
    // Custom fields with their values.
    const int rubro = filaPersonalizada(w, "Rubro");
    const int empleados = filaPersonalizada(w, "CantidadEmpleados");
    ASSERT_GT(rubro, 0);
    ASSERT_GT(empleados, 0);
    EXPECT_EQ(w.MSFlexGrid5->TextMatrix(rubro, 1), "Carpas");
    EXPECT_EQ(w.MSFlexGrid5->TextMatrix(empleados, 1), "12");
    // The detail is on; a customer's currency combo stays hidden.
    EXPECT_TRUE(caja(w, "CONTACTO").Enabled());
    EXPECT_TRUE(marca(w, "BLOQUEO").Enabled());
    EXPECT_FALSE(w.CmbMoneda->Visible());
}

TEST_F(Registro, AnOptionalCodeShowsTheAccountUnderItsRealCode)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "OPC1");
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.txtFields(0).Text(), "1102000001");
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "Montajes del Sur SA");
    EXPECT_EQ(caja(w, "OBSERVACIONES").Text(), "Llamar antes de ir");
    EXPECT_EQ(w.txtImputacion->Text(), "4101");
}

TEST_F(Registro, TheObservationMarkAndTheClassAsStored)
{
    struct Caso {
        const char* guardadas;
        const char* clase;
        const char* vistas;
        int enComprobantes;
        const char* claseVista;
    };
    const Caso casos[] = {
        {"*Nota", "5", "Nota", 1, "5"},
        {"Nota sin marca", "0", "Nota sin marca", 0, "0"},
        {"*", "NULL", "*", 0, "2"}, // a lone "*" stays and clears the box
        {"  *Con blancos  ", "NULL", "Con blancos", 1, "2"},
        {"Nota*", "8", "Nota*", 0, "8"},
        {"", "NULL", "", 0, "2"},
    };
    FrmMaClientes2& w = ventana();
    for (const Caso& c : casos) {
        ejecutar(
            QStringLiteral("UPDATE MA_CUENTASADIC SET OBSERVACIONES = '%1', Clase = %2 WHERE CODIGO = '1102000001'")
                .arg(QLatin1String(c.guardadas), QLatin1String(c.clase)));
        // The box starts the other way round, so the show is what sets it.
        w.ChkVerEnCpte->setValue(c.enComprobantes == 1 ? 0 : 1);
        teclear(w.txtFields(0), "1102000001");
        EXPECT_EQ(caja(w, "OBSERVACIONES").Text(), QLatin1String(c.vistas)) << c.guardadas;
        EXPECT_EQ(w.ChkVerEnCpte->Value(), c.enComprobantes) << c.guardadas;
        EXPECT_EQ(caja(w, "Clase").Text(), QLatin1String(c.claseVista)) << c.guardadas;
    }
}

TEST_F(Registro, TheWindowStartsReadyForANewAccount)
{
    config("NombreClases", "  ");
    FrmMaClientes2& w = ventana();
    EXPECT_FALSE(w.Nuevo);
    EXPECT_FALSE(w.Modifica);
    EXPECT_FALSE(w.Baja);
    EXPECT_EQ(w.TablaActiva, "vt_Clientes");
    // The title prefix with the caret after it.
    EXPECT_EQ(w.txtFields(0).Text(), "1102");
    EXPECT_EQ(w.txtFields(0).SelStart(), 4);
    EXPECT_EQ(caja(w, "NUMERO_DOCUMENTO").MaxLength(), 13);
    EXPECT_EQ(w.lblClase->Caption(), "Clase");
    EXPECT_EQ(w.SSTab1->Tab(), 0);
    // Detail off: the code and the class stay usable, nothing else.
    EXPECT_TRUE(w.txtFields(0).Enabled());
    EXPECT_TRUE(caja(w, "Clase").Enabled());
    EXPECT_FALSE(caja(w, "Razon_Social").Enabled());
    EXPECT_FALSE(caja(w, "OBSERVACIONES").Enabled());
    for (int i : w.Chkfields.indices()) {
        EXPECT_FALSE(w.Chkfields(i).Enabled()) << i;
        EXPECT_EQ(w.Chkfields(i).Value(), 0) << i;
    }
    EXPECT_FALSE(w.SSTab3->TabEnabled(3));
    for (int n : {2, 6, 8})
        EXPECT_TRUE(w.UtilKor1->Interruptor(n)) << n;
    for (int n : {1, 3, 7})
        EXPECT_FALSE(w.UtilKor1->Interruptor(n)) << n;
    // New, report and close are offered; the edit commands are not.
    for (const char* c : {"NUEVO", "REPORTE", "CERRAR", "PLANILLA"})
        EXPECT_TRUE(w.UtilKor1->Disponible(QString::fromLatin1(c))) << c;
    for (const char* c : {"GRABAR", "BORRAR", "CANCELAR"})
        EXPECT_FALSE(w.UtilKor1->Disponible(QString::fromLatin1(c))) << c;

    // Showing an account and asking for a new one clears it all again.
    teclear(w.txtFields(0), "1102000001");
    EXPECT_TRUE(w.UtilKor1->Interruptor(1));
    EXPECT_FALSE(w.UtilKor1->Interruptor(8));
    EXPECT_FALSE(w.UtilKor1->Interruptor(2));
    for (const char* c : {"GRABAR", "BORRAR", "CANCELAR", "REPORTE"})
        EXPECT_TRUE(w.UtilKor1->Disponible(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(w.UtilKor1->Disponible(QStringLiteral("NUEVO")));
    EXPECT_TRUE(w.SSTab3->TabEnabled(3));
    testsupport::command(w, "CANCELAR");
    EXPECT_FALSE(w.Modifica);
    EXPECT_EQ(w.txtFields(0).Text(), "1102");
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "");
    EXPECT_EQ(caja(w, "OBSERVACIONES").Text(), "");
    EXPECT_EQ(w.txtImputacion->Text(), "");
    EXPECT_EQ(w.DescImputacion->Caption(), "");
    EXPECT_EQ(marca(w, "BLOQUEO").Value(), 0);
    EXPECT_FALSE(caja(w, "Razon_Social").Enabled());
}

TEST_F(Registro, TheConfiguredClassNameIsShownAsStored)
{
    config("NombreClases", "Categoría de precio");
    FrmMaClientes2& w = ventana();
    EXPECT_EQ(w.lblClase->Caption(), "Categoría de precio");
}

TEST_F(Registro, ANewAccountIsProposedAndStartsFromAnEmptyDetail)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    ASSERT_EQ(caja(w, "CONTACTO").Text(), "Marta Gil");
    // "NUEVO" is offered once the shown account is left.
    testsupport::clickCommand(w, "NUEVO");
    EXPECT_TRUE(w.Modifica);
    testsupport::command(w, "CANCELAR");
    testsupport::clickCommand(w, "NUEVO");
    EXPECT_EQ(w.txtFields(0).Text(), "1102000002");
    teclear(w.txtFields(0), "1102000002");
    EXPECT_TRUE(w.Nuevo);
    EXPECT_FALSE(w.Modifica);
    EXPECT_EQ(w.txtFields(0).Text(), "1102000002");
    EXPECT_EQ(caja(w, "CONTACTO").Text(), "");
    EXPECT_EQ(caja(w, "OBSERVACIONES").Text(), "");
    EXPECT_EQ(caja(w, "Clase").Text(), "2");
    for (int i : w.Chkfields.indices())
        EXPECT_EQ(w.Chkfields(i).Value(), 0) << i;
    // The custom fields are listed without values.
    const int rubro = filaPersonalizada(w, "Rubro");
    ASSERT_GT(rubro, 0);
    EXPECT_EQ(w.MSFlexGrid5->TextMatrix(rubro, 1), "");
    EXPECT_TRUE(caja(w, "CONTACTO").Enabled());

    // Once a save found the code already used, a corrected code keeps what
    // the user typed.
    caja(w, "CONTACTO").setText("Pedro Luna");
    w.CodigoRepetido = true;
    teclear(w.txtFields(0), "1102000003");
    EXPECT_TRUE(w.Nuevo);
    EXPECT_EQ(caja(w, "CONTACTO").Text(), "Pedro Luna");
    // A fresh new account clears that again.
    testsupport::command(w, "CANCELAR");
    EXPECT_FALSE(w.CodigoRepetido);
}

TEST_F(Registro, TheViewOfTheFirstRangeThatHoldsACode)
{
    FrmMaClientes2& w = ventana();
    EXPECT_FALSE(w.ValidaRangoVistas("1102000001", "VCLI")) << "no ranges at all";
    ejecutar("INSERT INTO TA_RANGOS_DATOS_ADIC ([CUENTA-Desde], [CUENTA-HASTA], Vista) VALUES ('11', '12', 'VOTRA')");
    ejecutar("INSERT INTO TA_RANGOS_DATOS_ADIC ([CUENTA-Desde], [CUENTA-HASTA], Vista) VALUES ('1102', '1102ZZZZZZ', "
             "'VCLI')");
    ejecutar("INSERT INTO TA_RANGOS_DATOS_ADIC ([CUENTA-Desde], [CUENTA-HASTA], Vista) VALUES (' 3', '4 ', ' vTres ')");
    // Overlapping ranges: the one the database gives first decides.
    EXPECT_TRUE(w.ValidaRangoVistas(" 1102000001 ", "VOTRA"));
    EXPECT_FALSE(w.ValidaRangoVistas("1102000001", "VCLI"));
    // Text order blind to blanks and case: "35" lies between "3" and "4".
    EXPECT_TRUE(w.ValidaRangoVistas("35", "VTRES "));
    EXPECT_FALSE(w.ValidaRangoVistas("35", "VOTRA"));
    EXPECT_FALSE(w.ValidaRangoVistas("5", "VTRES"));
}

} // namespace
