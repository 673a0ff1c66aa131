/*
 * Tests the save, branch and removal paths of the companies window through the EntornoEmpresa
 * fixture, which already holds customer 1102000001 with its data and groups. Each test sets boxes
 * or types values, fires GRABAR, BORRAR or CANCELAR, and checks the stored rows through fila,
 * contar, grupos and acciones. Any dialog is answered through DialogScript. Failing saves must
 * write nothing and keep what was typed, so a corrected retry in the same window succeeds.
 */
#include "EntornoEmpresa.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "support/TestServer.h"

#include <QDate>

namespace {

// Adds to the company fixture a typed new account and the exact text of the conversion error.
class Grabar : public EntornoEmpresa {
protected:
    // A new customer typed as a user does, with a quote in its name.
    FrmMaClientes2& nuevaCuenta(const QString& codigo)
    {
        // Only the code is typed, and it comes first: an unknown code turns Nuevo on and clears
        // the detail. The other boxes are then filled with setText.
        FrmMaClientes2& w = ventana();
        teclear(w.txtFields(0), codigo);
        EXPECT_TRUE(w.Nuevo);
        caja(w, "Razon_Social").setText("Luces O'Brien SRL");
        caja(w, "CONTACTO").setText("Ana D'Angelo");
        caja(w, "PROVINCIA").setText("B");
        caja(w, "PAIS").setText("AR");
        caja(w, "OBSERVACIONES").setText("Entregar por la tarde");
        caja(w, "CodigoOpcional").setText("LUCES");
        caja(w, "MANUAL").setText("Pide factura A");
        w.ChkVerEnCpte->setValue(1);
        marca(w, "ExentoIVAArticulos").setValue(1);
        w.txtImputacion->setText("4101");
        // The custom field goes into column 1 of its grid row, which filaPersonalizada finds by
        // name.
        w.MSFlexGrid5->setTextMatrix(filaPersonalizada(w, "Rubro"), 1, "Iluminación");
        return w;
    }

    static QString conversion(const QString& campo)
    {
        // The prompt ends with the name of the column whose value could not be converted, so the
        // test can compare it whole.
        return QStringLiteral(
                   "Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe ingresar "
                   "numeros\r\n\r\n2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: ")
            + campo;
    }
};

TEST_F(Grabar, ANewAccountWritesEveryTableAndInheritsItsParentsGroups)
{
    FrmMaClientes2& w = nuevaCuenta("1102000005");
    // The save runs through command; HayError stays off only when every rule and write succeeded.
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);

    // The chart row, the company name with its quote intact.
    EXPECT_EQ(fila("MA_CUENTAS", "1102000005",
                   "Descripcion, Titulo, PideVencimiento, TipoVista, Manual, CuentaPrincipal, Libro_IVA_Quindel, "
                   "Libro_IVA_Compras, Moneda, CodigoOpcional, BLOQUEO, Dada_De_Baja"),
              "Luces O'Brien SRL|0|1|CL|Pide factura A||1|0||LUCES|0|0");
    // The additional data: the observation mark, the default class, the
    // check boxes, the imputation and the custom field.
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000005",
                   "CONTACTO, PROVINCIA, PAIS, OBSERVACIONES, Clase, IdLista, ExentoIVAServicios, ExentoIVAArticulos, "
                   "CodigoImputacion, P_Rubro, P_CantidadEmpleados, P_Socio, fechahora_modificacion"),
              "Ana D'Angelo|B|AR|*Entregar por la tarde|2||0|1|4101|Iluminación|||")
        << "custom fields left empty stay empty";
    // fechahora_grabacion holds the moment of the save, so it is checked to lie within 120 seconds
    // of now rather than against a fixed value.
    const QDateTime grabada = QDateTime::fromString(fila("MA_CUENTASADIC", "1102000005", "fechahora_grabacion"),
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(grabada.isValid());
    EXPECT_LE(qAbs(grabada.secsTo(QDateTime::currentDateTime())), 120);
    // Groups of its parents "1", "110" and "11020000", each once; not those
    // of a sibling title or of another account.
    EXPECT_EQ(grupos("1102000005"), QStringList({"G1", "G2", "G5"}));
    // One 'A' entry is logged: the code, a blank, then the name.
    EXPECT_EQ(acciones(), QStringList({"A|1102000005 Luces O'Brien SRL"}));
    // The window is ready for the next account.
    EXPECT_EQ(w.txtFields(0).Text(), "1102");
    // After a successful save the window leaves new mode and clears the detail.
    EXPECT_FALSE(w.Nuevo);
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "");

    // Shown again, as saved.
    teclear(w.txtFields(0), "LUCES");
    // Typed by its optional code LUCES, the account comes back under its real code.
    EXPECT_EQ(w.txtFields(0).Text(), "1102000005");
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "Luces O'Brien SRL");
    EXPECT_EQ(caja(w, "OBSERVACIONES").Text(), "Entregar por la tarde");
    EXPECT_EQ(w.ChkVerEnCpte->Value(), 1);
    EXPECT_EQ(w.MSFlexGrid5->TextMatrix(filaPersonalizada(w, "Rubro"), 1), "Iluminación");
}

TEST_F(Grabar, AChangedAccountIsUpdatedInPlace)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    caja(w, "Razon_Social").setText("Montajes del Sur S.A.");
    caja(w, "CONTACTO").setText("Marta Gil de Paz");
    // An empty Clase is saved as the default class 2.
    caja(w, "Clase").setText("");
    // Clearing ChkVerEnCpte drops the '*' mark from the stored observations.
    w.ChkVerEnCpte->setValue(0);
    marca(w, "BLOQUEO").setValue(0);
    marca(w, "ExentoIVAOtros").setValue(1);
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);

    EXPECT_EQ(fila("MA_CUENTAS", "1102000001",
                   "Descripcion, Titulo, TipoVista, Manual, CodigoOpcional, BLOQUEO, Dada_De_Baja, Libro_IVA_Quindel"),
              "Montajes del Sur S.A.|0|CL|Cliente desde 2019|OPC1|0|0|1");
    // Without the box the mark goes; the empty class takes the default;
    // the custom fields keep their values.
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000001",
                   "CONTACTO, OBSERVACIONES, Clase, ExentoIVAServicios, ExentoIVAOtros, CodigoImputacion, P_Rubro, "
                   "P_CantidadEmpleados, P_Socio, fechahora_grabacion"),
              "Marta Gil de Paz|Llamar antes de ir|2|1|1|4101|Carpas|12|1|");
    // A change stamps fechahora_modificacion with today's date at midnight, while
    // fechahora_grabacion stays empty.
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000001", "fechahora_modificacion"),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    // The table still holds one row, so the update did not insert a second one.
    EXPECT_EQ(contar("MA_CUENTASADIC"), 1);
    EXPECT_EQ(grupos("1102000001"), QStringList({"G4"})) << "a changed account inherits nothing";
    EXPECT_EQ(acciones(), QStringList({"M|1102000001 Montajes del Sur S.A."}));
}

TEST_F(Grabar, AChartRowWithoutItsDataBecomesANewActiveAccount)
{
    // A chart row only: removed (Dada_De_Baja 1), PideVencimiento 0, and no MA_CUENTASADIC row.
    ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, TipoVista, Dada_De_Baja, PideVencimiento) "
             "VALUES ('1102000007', 'Importada', 0, 'CL', 1, 0)");
    FrmMaClientes2& w = ventana();
    ui::DialogScript avisos;
    avisos.answer(ui::vbOK);
    // Typing the code shows the removal notice, yet the window opens in Modifica rather than
    // Nuevo.
    teclear(w.txtFields(0), "1102000007");
    ASSERT_EQ(avisos.shown().size(), 1u);
    EXPECT_EQ(avisos.shown()[0].prompt, "La Cuenta Fue dada de Baja... ");
    EXPECT_TRUE(w.Modifica);
    caja(w, "Razon_Social").setText("Importada SRL");
    caja(w, "PROVINCIA").setText("B");
    caja(w, "PAIS").setText("AR");
    // The save inserts the missing additional row, updates the chart row, adds the parent groups
    // and logs 'A', just as for a new account.
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    // Existing-row columns only: the due-date flag stays as it was; the
    // account is active again.
    EXPECT_EQ(fila("MA_CUENTAS", "1102000007", "Descripcion, PideVencimiento, Dada_De_Baja"), "Importada SRL|0|0");
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000007", "PROVINCIA, Clase"), "B|2");
    EXPECT_FALSE(fila("MA_CUENTASADIC", "1102000007", "fechahora_grabacion").isEmpty());
    EXPECT_EQ(grupos("1102000007"), QStringList({"G1", "G2", "G5"}));
    EXPECT_EQ(acciones(), QStringList({"A|1102000007 Importada SRL"}));
}

TEST_F(Grabar, AFieldRuleThatFailsStopsTheSaveBeforeAnyWrite)
{
    FrmMaClientes2& w = nuevaCuenta("1102000009");
    // Emptying PROVINCIA after nuevaCuenta leaves a required field blank.
    caja(w, "PROVINCIA").setText("");
    {
        ui::DialogScript aviso;
        aviso.answer(ui::vbOK);
        // The warning comes before any row is written, and the code box keeps the new code.
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(aviso.shown().size(), 1u);
        EXPECT_EQ(aviso.shown()[0].prompt, "Debe ingresar el campo : Provincia");
        EXPECT_EQ(aviso.shown()[0].title, "Aviso al operador...");
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(w.txtFields(0).Text(), "1102000009");
    EXPECT_EQ(contar("MA_CUENTAS WHERE Codigo = '1102000009'"), 0);
    EXPECT_EQ(contar("MA_CUENTASADIC WHERE CODIGO = '1102000009'"), 0);
    EXPECT_TRUE(acciones().isEmpty());
}

TEST_F(Grabar, ARefusedValueStopsTheSaveWithItsMessageAndWritesNothing)
{
    struct Caso {
        const char* campo;  // named in the message
        bool personalizado; // a custom field of the grid
    };
    // One case refuses a box value and one refuses a grid value, through the same new account.
    for (const Caso& c : {Caso{"idcategoria", false}, Caso{"P_CantidadEmpleados", true}}) {
        SCOPED_TRACE(c.campo);
        FrmMaClientes2& w = nuevaCuenta("1102000009");
        // An eleven-digit value is refused with the conversion error that names the field.
        if (c.personalizado)
            w.MSFlexGrid5->setTextMatrix(filaPersonalizada(w, "CantidadEmpleados"), 1, "99999999999");
        else
            caja(w, c.campo).setText("99999999999");
        {
            ui::DialogScript avisos;
            avisos.answer(ui::vbOK);
            testsupport::command(w, "GRABAR");
            ASSERT_EQ(avisos.shown().size(), 1u);
            EXPECT_EQ(avisos.shown()[0].prompt, conversion(QLatin1String(c.campo)));
            EXPECT_EQ(avisos.shown()[0].title, "Error en conversion de datos");
            EXPECT_EQ(avisos.shown()[0].buttons, ui::vbCritical);
        }
        EXPECT_TRUE(w.HayError);
        // The window keeps what was typed, for the user to correct.
        EXPECT_EQ(w.txtFields(0).Text(), "1102000009");
        EXPECT_EQ(caja(w, "Razon_Social").Text(), "Luces O'Brien SRL");
        if (!c.personalizado) {
            // Focus is checked only for a refused box; the grid case has no box of its own.
            EXPECT_TRUE(caja(w, c.campo).HasFocus());
        }
        EXPECT_EQ(contar("MA_CUENTAS WHERE Codigo = '1102000009'"), 0);
        EXPECT_EQ(contar("MA_CUENTASADIC WHERE CODIGO = '1102000009'"), 0);
        EXPECT_TRUE(grupos("1102000009").isEmpty());
        EXPECT_TRUE(acciones().isEmpty());

        // Corrected, the same new account saves.
        if (c.personalizado)
            w.MSFlexGrid5->setTextMatrix(filaPersonalizada(w, "CantidadEmpleados"), 1, "25");
        else
            caja(w, c.campo).setText("");
        // The second GRABAR in the same window succeeds, so the failed one left nothing that
        // blocks it.
        testsupport::command(w, "GRABAR");
        EXPECT_FALSE(w.HayError);
        EXPECT_EQ(fila("MA_CUENTAS", "1102000009", "Descripcion"), "Luces O'Brien SRL");
        EXPECT_EQ(fila("MA_CUENTASADIC", "1102000009", "CONTACTO, idcategoria, P_CantidadEmpleados"),
                  c.personalizado ? "Ana D'Angelo||25" : "Ana D'Angelo||");
        EXPECT_EQ(acciones(), QStringList({"A|1102000009 Luces O'Brien SRL"}));

        // The rows of the successful save are deleted by hand and the window is cancelled, so the
        // next case starts from the same new code with nothing stored.
        ejecutar("DELETE FROM MA_CUENTAS WHERE Codigo = '1102000009'");
        ejecutar("DELETE FROM MA_CUENTASADIC WHERE CODIGO = '1102000009'");
        ejecutar("DELETE FROM MA_CUENTAS_USUARIOS WHERE CUENTA = '1102000009'");
        ejecutar("DELETE FROM MV_CPTEACCIONES");
        testsupport::clickCommand(w, "CANCELAR");
    }
}

TEST_F(Grabar, ABranchIsSavedInItsOwnRowOnly)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    {
        ui::DialogScript aviso;
        aviso.answer(ui::vbOK);
        // Branch 2 does not exist for this account yet: its single notice is answered OK and the
        // window enters Nuevo for the branch.
        w.TxtSucursal->setText("2");
        w.ValidaCampo(*w.TxtSucursal);
        ASSERT_EQ(aviso.shown().size(), 1u);
    }
    ASSERT_TRUE(w.Nuevo);
    // The blanks around the name are trimmed when it is saved.
    caja(w, "Razon_Social").setText("  Montajes del Sur - Rosario ");
    caja(w, "CALLE").setText("Córdoba");
    // Emptying the imputation box leaves the account's stored imputation as it was, because only
    // the branch row is written.
    w.txtImputacion->setText("");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(fila("MA_CUENTASSUC", "1102000001", "SUCURSAL, Razon_Social, CALLE, PROVINCIA, Clase, Dada_De_Baja"),
              "2|Montajes del Sur - Rosario|Córdoba|B|2|0");
    // Neither the chart row, nor the account's data and imputation, nor its
    // groups change.
    EXPECT_EQ(fila("MA_CUENTAS", "1102000001", "Descripcion"), "Montajes del Sur SA");
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000001", "CALLE, CodigoImputacion"), "Sarmiento|4101");
    EXPECT_EQ(grupos("1102000001"), QStringList({"G4"}));
    // The logged text keeps its trailing blank where the engine stores it;
    // PostgreSQL stores texts without trailing blanks.
    EXPECT_EQ(acciones(),
              QStringList({testsupport::onServer() ? "A|1102000001   Montajes del Sur - Rosario"
                                                   : "A|1102000001   Montajes del Sur - Rosario "}));

    // Shown again, a branch leaves the account's exemption boxes as they
    // were.
    teclear(w.txtFields(0), "1102000001");
    // ExentoIVAOtros is set before the branch is chosen, and showing the branch must not overwrite
    // it.
    marca(w, "ExentoIVAOtros").setValue(1);
    w.TxtSucursal->setText("2");
    w.ValidaCampo(*w.TxtSucursal);
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(caja(w, "CALLE").Text(), "Córdoba");
    EXPECT_EQ(marca(w, "ExentoIVAOtros").Value(), 1);
}

TEST_F(Grabar, BranchZeroIsTheAccountItself)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    // TablaActiva is forced to the branch table, yet branch 0 writes the account's own additional
    // row and no branch row is created.
    w.TablaActiva = QStringLiteral("MA_CUENTASSUC");
    w.TxtSucursal->setText("0");
    caja(w, "CONTACTO").setText("Luis Mar");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(contar("MA_CUENTASSUC"), 0);
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000001", "CONTACTO"), "Luis Mar");
    // The log entry is 'M', a change to the account itself.
    EXPECT_EQ(acciones(), QStringList({"M|1102000001 Montajes del Sur SA"}));
}

TEST_F(Grabar, TheCurrencyIsShownAndWrittenOnlyWhileItsComboIsVisible)
{
    FrmMaClientes2& w = ventana();
    ejecutar("UPDATE MA_CUENTAS SET Moneda = '2' WHERE Codigo = '1102000001'");
    // Hidden, as for customers: the stored currency is kept.
    teclear(w.txtFields(0), "1102000001");
    // While the combo is hidden its index stays -1, and the save keeps the stored Moneda '2'.
    EXPECT_EQ(w.CmbMoneda->ListIndex(), -1);
    testsupport::command(w, "GRABAR");
    EXPECT_EQ(fila("MA_CUENTAS", "1102000001", "Moneda"), "2");

    // Shown: currency n is item n - 1, an empty one the first item; no
    // choice is written as "0".
    w.CmbMoneda->AddItem("Pesos");
    w.CmbMoneda->AddItem("Dólares");
    w.CmbMoneda->setVisible(true);
    teclear(w.txtFields(0), "1102000001");
    EXPECT_EQ(w.CmbMoneda->ListIndex(), 1);
    ejecutar("UPDATE MA_CUENTAS SET Moneda = NULL WHERE Codigo = '1102000001'");
    teclear(w.txtFields(0), "1102000001");
    // A NULL currency selects item 0.
    EXPECT_EQ(w.CmbMoneda->ListIndex(), 0);
    w.CmbMoneda->setListIndex(1);
    testsupport::command(w, "GRABAR");
    EXPECT_EQ(fila("MA_CUENTAS", "1102000001", "Moneda"), "2");
    // The account is typed again first, so the next save acts on a shown account.
    teclear(w.txtFields(0), "1102000001");
    w.CmbMoneda->setListIndex(-1);
    testsupport::command(w, "GRABAR");
    EXPECT_EQ(fila("MA_CUENTAS", "1102000001", "Moneda"), "0");
}

TEST_F(Grabar, ARemovalMarksTheAccountAndLogsNothing)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    {
        ui::DialogScript pregunta;
        pregunta.answer(ui::vbYes);
        // Exactly one question is asked, and it is answered Yes.
        testsupport::clickCommand(w, "BORRAR");
        ASSERT_EQ(pregunta.shown().size(), 1u);
    }
    // BORRAR only sets Dada_De_Baja to 1. The name and the additional row stay, and nothing is
    // logged.
    EXPECT_EQ(fila("MA_CUENTAS", "1102000001", "Descripcion, Dada_De_Baja"), "Montajes del Sur SA|1");
    EXPECT_EQ(contar("MA_CUENTASADIC WHERE CODIGO = '1102000001'"), 1);
    EXPECT_TRUE(acciones().isEmpty());
    // The window returns to the title prefix with Baja off.
    EXPECT_EQ(w.txtFields(0).Text(), "1102");
    EXPECT_FALSE(w.Baja);
}

} // namespace
