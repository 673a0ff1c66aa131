#include "EntornoPersonas.h"

#include "comun/EstadoEjecucion.h"
#include "data/SqlLiteral.h"
#include "forms/people/frmMA_Asistentes.h"
#include "grid/VmDbGrid.h"
#include "grid/frmPlanillaDatos.h"
#include "people/CajasAsistente.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/TabStrip.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "toolkit/UtilKor.h"

namespace {

class Asistentes : public EntornoPersonas {
protected:
    ~Asistentes() override { cerrar<frmMA_Asistentes>(); }

    void asistente(const QString& nombre, const QString& cuenta, const QString& domicilio = "Viejo 1")
    {
        ejecutar(QStringLiteral("INSERT INTO MA_ASISTENTES (Nombre_y_Apellido, CuentaRel, Domicilio, Celular) "
                                "VALUES (%1, %2, %3, '15-0000')")
                     .arg(data::TextoSQL(nombre), data::TextoSQL(cuenta), data::TextoSQL(domicilio)));
    }
    QStringList marco(frmMA_Asistentes& w)
    {
        QStringList v;
        for (int i : {Domicilio, Localidad, CPostal, Provincia, Telefono, Fax})
            v << w.txtFields(i).Text();
        return v << w.lblDetalle(0).Caption();
    }
};

TEST_F(Asistentes, OpensIdleWithNoProposalAndAnEmptyNamePassesSilently)
{
    CFondo = 0x00FFFF;
    CLetra = 0xFF0000;
    frmMA_Asistentes& w = abrir<frmMA_Asistentes>();
    EXPECT_EQ(w.Caption(), "Asistentes");
    EXPECT_EQ(w.SSTab1->TabCaption(0), "Datos &Generales");
    EXPECT_EQ(w.SSTab1->TabCaption(1), "&Observaciones");
    EXPECT_EQ(w.Frame1->Caption(), " Empresa ");
    EXPECT_EQ(w.txtFields(Nombre).Text(), "");
    EXPECT_TRUE(w.txtFields(Nombre).Enabled());
    EXPECT_FALSE(w.txtFields(Empresa).Enabled());
    EXPECT_TRUE(w.UtilKor1->Disponible(toolkit::UtilKor::Nuevo));
    EXPECT_FALSE(w.UtilKor1->Disponible(toolkit::UtilKor::Grabar));

    // Enter on the empty name: no message, the detail stays off.
    teclear(w.txtFields(Nombre), "");
    EXPECT_FALSE(w.HayError);
    EXPECT_FALSE(w.Nuevo);
    EXPECT_FALSE(w.txtFields(Celular).Enabled());

    // The focused box takes the configured colours and drops back on leaving.
    w.txtFields(Nombre).SetFocus();
    EXPECT_EQ(w.txtFields(Nombre).BackColor(), 0x00FFFF);
    EXPECT_EQ(w.txtFields(Nombre).ForeColor(), 0xFF0000);
    teclear(w.txtFields(Nombre), "Nadie");
    EXPECT_TRUE(w.txtFields(Empresa).HasFocus());
    EXPECT_EQ(w.txtFields(Empresa).BackColor(), 0x00FFFF);
    EXPECT_EQ(w.txtFields(Nombre).BackColor(), 0xFFFFFF);
    EXPECT_EQ(w.txtFields(Nombre).ForeColor(), 0);
    EXPECT_TRUE(w.UtilKor1->ConsultaHabilitada());
    w.txtFields(Celular).SetFocus();
    EXPECT_FALSE(w.UtilKor1->ConsultaHabilitada());

    // The frame's boxes take no input whatever the detail switch does.
    EXPECT_FALSE(w.Frame1->Enabled());
    for (int i : {Domicilio, Localidad, Provincia, CPostal, Telefono, Fax})
        EXPECT_FALSE(w.txtFields(i).Enabled()) << i;
}

TEST_F(Asistentes, NewAttendeeIsSavedAndTakesItsCompanyDataWhenShown)
{
    frmMA_Asistentes& w = abrir<frmMA_Asistentes>();
    teclear(w.txtFields(Nombre), "  Ana D'Angelo  ");
    EXPECT_TRUE(w.Nuevo);
    EXPECT_EQ(w.txtFields(Nombre).Text(), "Ana D'Angelo");
    ASSERT_TRUE(w.txtFields(Empresa).HasFocus()) << "Enter moves on to the company";

    testsupport::typeText(w.txtFields(Empresa), "11201");
    enter(w.txtFields(Empresa));
    EXPECT_EQ(w.lblDetalle(1).Caption(), "Stands del Plata SA");
    EXPECT_EQ(w.txtFields(Domicilio).Text(), "") << "the company check leaves the frame alone";
    EXPECT_TRUE(w.txtFields(Celular).HasFocus());
    testsupport::typeText(w.txtFields(Celular), "15-1234");

    // Enter in the notes checks the box but neither moves on nor breaks the line.
    w.SSTab1->setTab(1);
    w.txtFields(Notas).SetFocus();
    testsupport::typeText(w.txtFields(Notas), "Pide stand");
    enter(w.txtFields(Notas));
    EXPECT_TRUE(w.txtFields(Notas).HasFocus());
    EXPECT_EQ(w.txtFields(Notas).Text(), "Pide stand");

    testsupport::command(w, "GRABAR");
    EXPECT_EQ(fila("MA_ASISTENTES", "CuentaRel, Celular, Observaciones, Domicilio", "Ana D'Angelo"),
              QStringList({"11201", "15-1234", "Pide stand", ""}));
    EXPECT_FALSE(w.Nuevo);
    EXPECT_EQ(w.txtFields(Nombre).Text(), "");
    EXPECT_EQ(w.txtFields(Empresa).Text(), "");
    EXPECT_EQ(w.lblDetalle(1).Caption(), "Stands del Plata SA") << "a reset keeps the label's last text";
    EXPECT_FALSE(w.txtFields(Celular).Enabled());
    EXPECT_EQ(w.SSTab1->Tab(), 0);
    EXPECT_TRUE(w.txtFields(Nombre).HasFocus());

    // Shown again: the frame follows the company, and the next save keeps it.
    teclear(w.txtFields(Nombre), "ana d'angelo");
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.txtFields(Celular).Text(), "15-1234");
    EXPECT_EQ(marco(w), kMarcoPlata);
    w.txtFields(Celular).setText("15-9999");
    testsupport::command(w, "GRABAR");
    EXPECT_EQ(contar("MA_ASISTENTES"), 1);
    EXPECT_EQ(fila("MA_ASISTENTES", "Celular, Domicilio, C_Postal, Provincia, Telefono, Fax", "Ana D'Angelo"),
              QStringList({"15-9999", "Av. Corrientes 1234", "1043", "B", "4555-1000", "4555-1001"}));
}

TEST_F(Asistentes, AnAttendeeWithoutAKnownCompanyIsShownWithAnEmptyFrame)
{
    asistente("Juan Gómez", "");
    frmMA_Asistentes& w = abrir<frmMA_Asistentes>();
    teclear(w.txtFields(Nombre), "Juan Gómez");
    EXPECT_EQ(marco(w), QStringList({"", "", "", "", "", "", "..."}));
    testsupport::command(w, "GRABAR");
    // The emptied frame is no change of the user's: the row keeps its copy.
    EXPECT_EQ(fila("MA_ASISTENTES", "Domicilio, Celular", "Juan Gómez"), QStringList({"Viejo 1", "15-0000"}));

    // A stored code with a quote stays inside its literal: no customer, no error.
    asistente("Rosa Paz", "11'201");
    teclear(w.txtFields(Nombre), "Rosa Paz");
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(marco(w), QStringList({"", "", "", "", "", "", "..."}));
}

TEST_F(Asistentes, BadCompanyAndProvinceCodesAreRefusedWithTheirMessages)
{
    asistente("Juan Gómez", "11201");
    asistente("Rosa Paz", "11202");
    frmMA_Asistentes& w = abrir<frmMA_Asistentes>();
    ui::DialogScript s;

    // A company code that is not a customer's: message, label "...", frame kept.
    teclear(w.txtFields(Nombre), "Juan Gómez");
    s.answer(ui::vbOK);
    teclear(w.txtFields(Empresa), "99999");
    esperarAviso(s, "El código de Empresa informado es incorrecto!!!");
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(w.lblDetalle(1).Caption(), "...");
    EXPECT_TRUE(w.txtFields(Empresa).HasFocus());
    EXPECT_EQ(marco(w), kMarcoPlata);
    // GRABAR stops at the same box; nothing is written.
    s.answer(ui::vbOK);
    testsupport::command(w, "GRABAR");
    EXPECT_EQ(s.shown().size(), 2u);
    EXPECT_EQ(valor("SELECT CuentaRel FROM MA_ASISTENTES WHERE Nombre_y_Apellido = 'Juan Gómez'"), "11201");

    // A company whose province is not in TA_ESTADOS: the save stops on the
    // province, reported before the bad company typed afterwards.
    teclear(w.txtFields(Nombre), "Rosa Paz");
    EXPECT_EQ(w.txtFields(Provincia).Text(), "ZZ");
    w.txtFields(Celular).setText("15-7777");
    s.answer(ui::vbOK);
    teclear(w.txtFields(Empresa), "88888");
    s.answer(ui::vbOK);
    testsupport::command(w, "GRABAR");
    ASSERT_EQ(s.shown().size(), 4u);
    esperarAviso(s, "El valor ingresado es incorrecto");
    EXPECT_EQ(w.lblDetalle(0).Caption(), "...");
    EXPECT_FALSE(w.Grabando);
    EXPECT_EQ(valor("SELECT Celular FROM MA_ASISTENTES WHERE Nombre_y_Apellido = 'Rosa Paz'"), "15-0000");
    EXPECT_EQ(w.txtFields(Celular).Text(), "15-7777") << "the window keeps what the user typed";
}

TEST_F(Asistentes, DeleteAsksAndOnlyYesDeletesTheShownAttendee)
{
    asistente("Juan Gómez", "11201");
    asistente("Rosa Paz", "");
    frmMA_Asistentes& w = abrir<frmMA_Asistentes>();
    ui::DialogScript s;

    // No attendee shown: idle, "BORRAR" is not offered; with a new name it
    // says there is nothing to delete.
    testsupport::command(w, "BORRAR");
    EXPECT_TRUE(s.shown().empty());
    s.answer(ui::vbOK);
    teclear(w.txtFields(Nombre), "Nuevo Nombre");
    testsupport::command(w, "BORRAR");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_TRUE(s.shown()[0].prompt.startsWith("No hay ningún registro en pantalla para borrar"));

    teclear(w.txtFields(Nombre), "Rosa Paz");
    s.answer(ui::vbNo);
    testsupport::command(w, "BORRAR");
    EXPECT_EQ(s.shown().back().prompt, "Confirma la baja de este registro?");
    EXPECT_EQ(s.shown().back().title, "Atención!");
    EXPECT_EQ(s.shown().back().buttons, ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2);
    EXPECT_EQ(contar("MA_ASISTENTES"), 2);
    EXPECT_TRUE(w.Modifica);

    s.answer(ui::vbYes);
    testsupport::command(w, "BORRAR");
    EXPECT_EQ(contar("MA_ASISTENTES WHERE Nombre_y_Apellido = 'Rosa Paz'"), 0);
    EXPECT_EQ(contar("MA_ASISTENTES"), 1);
    EXPECT_FALSE(w.Baja);
    EXPECT_EQ(w.txtFields(Nombre).Text(), "");
    EXPECT_TRUE(w.txtFields(Nombre).Enabled());
    EXPECT_FALSE(w.txtFields(Celular).Enabled());

    // Right after a delete nothing is shown: a second BORRAR (not offered
    // while idle) asks and deletes nothing.
    const auto preguntas = s.shown().size();
    testsupport::command(w, "BORRAR");
    EXPECT_EQ(s.shown().size(), preguntas);
    EXPECT_EQ(contar("MA_ASISTENTES"), 1);
}

TEST_F(Asistentes, CancelCloseAndAnEmptyNameSaveChangeNothing)
{
    asistente("Juan Gómez", "11201");
    frmMA_Asistentes& w = abrir<frmMA_Asistentes>();
    teclear(w.txtFields(Nombre), "Juan Gómez");
    w.txtFields(Celular).setText("cambiado");
    testsupport::command(w, "REPORTE");
    EXPECT_EQ(w.txtFields(Celular).Text(), "cambiado");
    testsupport::pressKey(w, Qt::Key_Escape); // "CANCELAR", wherever the focus is
    EXPECT_FALSE(w.Modifica);
    EXPECT_EQ(w.txtFields(Celular).Text(), "");
    EXPECT_TRUE(w.txtFields(Nombre).HasFocus());
    EXPECT_EQ(valor("SELECT Celular FROM MA_ASISTENTES"), "15-0000");

    // "GRABAR" with the shown name erased writes nothing: the recordset
    // still stands on the row shown.
    ui::DialogScript s;
    s.answer(ui::vbOK);
    teclear(w.txtFields(Nombre), "Juan Gómez");
    vaciar(w.txtFields(Nombre));
    testsupport::command(w, "GRABAR");
    esperarAviso(s, "Debe informar el Nombre y Apellido!");
    EXPECT_EQ(fila("MA_ASISTENTES", "Celular, Domicilio", "Juan Gómez"), QStringList({"15-0000", "Viejo 1"}));
    EXPECT_EQ(contar("MA_ASISTENTES"), 1);

    // "CERRAR" is not offered while a row is edited; cancelled, it releases
    // the window, and the next opening starts afresh.
    teclear(w.txtFields(Nombre), "Juan Gómez");
    cerrarCancelando(w);
    frmMA_Asistentes& otra = abrir<frmMA_Asistentes>();
    EXPECT_FALSE(otra.Modifica);
    EXPECT_EQ(otra.txtFields(Nombre).Text(), "");
}

TEST_F(Asistentes, SaveTheDatabaseRefusesKeepsTheTypedAttendee)
{
    ejecutar("CREATE UNIQUE INDEX UX_MA_ASISTENTES_email ON MA_ASISTENTES (email)");
    ejecutar("INSERT INTO MA_ASISTENTES (Nombre_y_Apellido, email) VALUES ('Juan Gómez', 'j@x.com')");
    frmMA_Asistentes& w = abrir<frmMA_Asistentes>();
    teclear(w.txtFields(Nombre), "Ana Paz");
    w.txtFields(Email).setText("j@x.com");
    // Ignored, or retried (the update runs again and is refused again) and
    // then ignored: either way the typed attendee stays on the screen.
    for (const std::vector<int>& respuestas : {std::vector<int>{ui::vbIgnore}, {ui::vbRetry, ui::vbIgnore}}) {
        ui::DialogScript s;
        for (int respuesta : respuestas)
            s.answer(respuesta);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), respuestas.size());
        const QString texto = s.shown().back().prompt;
        EXPECT_TRUE(texto.startsWith("Ha ocurrido el Siguiente Error (")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("duplicate key")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("Rutina")) << "the update's error has no routine";
        EXPECT_EQ(contar("MA_ASISTENTES"), 1);
        EXPECT_TRUE(w.HayError);
        EXPECT_EQ(w.txtFields(Nombre).Text(), "Ana Paz");
        EXPECT_EQ(w.txtFields(Email).Text(), "j@x.com");
    }

    // Corrected, the same attendee is saved.
    w.txtFields(Email).setText("ana@x.com");
    testsupport::clickCommand(w, "GRABAR");
    EXPECT_EQ(valor("SELECT email FROM MA_ASISTENTES WHERE Nombre_y_Apellido = 'Ana Paz'"), "ana@x.com");
    EXPECT_EQ(w.txtFields(Nombre).Text(), "");
}

TEST_F(Asistentes, NameAndCompanyLookUps)
{
    asistente("Juan Gómez", "11201");
    frmMA_Asistentes& w = abrir<frmMA_Asistentes>();
    ui::DialogScript s;

    // Right click on the name: the attendees' list; the choice is shown.
    elegirEnConsulta(s, "Juan Gómez");
    clicDerecho(w.txtFields(Nombre));
    EXPECT_TRUE(sqlConsulta.contains("SELECT NOMBRE_Y_APELLIDO FROM MA_ASISTENTES")) << sqlConsulta.toStdString();
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.txtFields(Celular).Text(), "15-0000");

    // "CONSULTAR" on the company box, cancelled: nothing changes.
    w.txtFields(Empresa).SetFocus();
    elegirEnConsulta(s, "");
    testsupport::command(w, "CONSULTAR");
    EXPECT_TRUE(sqlConsulta.contains("VT_CLIENTES", Qt::CaseInsensitive)) << sqlConsulta.toStdString();
    EXPECT_FALSE(sqlConsulta.contains("LIKE", Qt::CaseInsensitive));
    EXPECT_EQ(w.txtFields(Empresa).Text(), "11201");

    // With UsaConsultaLIKE on (any case) the search starts from the text typed.
    ejecutar("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('UsaConsultaLIKE', 'si')");
    w.txtFields(Empresa).setText("O'Brien");
    elegirEnConsulta(s, "11202");
    clicDerecho(w.txtFields(Empresa));
    EXPECT_TRUE(sqlConsulta.contains("LIKE", Qt::CaseInsensitive)) << sqlConsulta.toStdString();
    EXPECT_TRUE(sqlConsulta.contains("O''Brien")) << sqlConsulta.toStdString();
    EXPECT_EQ(w.txtFields(Empresa).Text(), "11202");
    EXPECT_EQ(w.lblDetalle(1).Caption(), "Luces O'Brien SRL");
    EXPECT_TRUE(w.txtFields(Celular).HasFocus()) << "the choice is checked as if typed";

    // A box without look-up: nothing opens, nothing changes.
    clicDerecho(w.txtFields(Celular));
    EXPECT_EQ(w.txtFields(Celular).Text(), "15-0000");
    EXPECT_EQ(s.pending(), 0u);
}

TEST_F(Asistentes, DataSheetShowsTheWholeTablePagedOnTheName)
{
    asistente("Juan Gómez", "11201");
    asistente("Rosa Paz", "");
    frmMA_Asistentes& w = abrir<frmMA_Asistentes>();
    ui::DialogScript s;
    QString sql, clave = "sin leer";
    long filas = 0;
    s.windowOf<frmPlanillaDatos>([&](frmPlanillaDatos& p) {
        sql = p.SQL;
        clave = p.PrimaryKey;
        filas = p.VmDbGrid1->TotalRegistros();
    });
    testsupport::clickCommand(w, "PLANILLA");
    EXPECT_EQ(sql, "SELECT * FROM MA_ASISTENTES");
    EXPECT_EQ(clave, "Nombre_y_Apellido") << "the sheet pages on the name; it has no \"ID\" column";
    EXPECT_EQ(filas, 2);
}

TEST_F(Asistentes, Screenshot)
{
    asistente("Juan Gómez", "11201");
    frmMA_Asistentes& w = abrir<frmMA_Asistentes>();
    teclear(w.txtFields(Nombre), "Juan Gómez");
    teclear(w.txtFields(Empresa), "11201");
    testsupport::TempFolder carpeta;
    EXPECT_TRUE(ui::SaveScreenshot(w, carpeta.file("asistentes.png")));
    if (qEnvironmentVariableIsSet("ZELTO_UPDATE_SCREENSHOTS")) {
        EXPECT_TRUE(ui::SaveScreenshot(w, testsupport::sourcePath("docs/asistentes.png")));
    }
}

} // namespace
