/*
 * Drives the activities and specialties catalogue windows through the EntornoFormularios helpers
 * (abrir, teclear, command, cerrar) and ui::DialogScript, which records the message boxes shown,
 * answers them in order, and runs handlers on the windows it sees. Each test seeds rows with SQL,
 * works on the key box txtFields(0) and the description box txtFields(1), then checks the flags
 * Nuevo, Modifica, HayError and Grabando, the focus, and the table. A recurring rule is the key
 * proposal: after loading, saving, cancelling or deleting, the key box offers the highest stored
 * code plus one. The fixture closes both windows when each test ends.
 */
#include "EntornoFormularios.h"

#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "forms/catalogs/FrmActividades.h"
#include "forms/catalogs/FrmEspecialidades.h"
#include "grid/VmDbGrid.h"
#include "grid/frmPlanillaDatos.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/Twips.h"
#include "toolkit/UtilKor.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

namespace {

class Catalogos : public EntornoFormularios {
protected:
    // Closing both windows here keeps a shared window from carrying its state into the next test.
    ~Catalogos() override
    {
        cerrar<FrmActividades>();
        cerrar<FrmEspecialidades>();
    }
    void actividad(int codigo, const QString& descripcion)
    {
        // The description passes through data::TextoSQL, so texts with an apostrophe can be
        // seeded.
        ejecutar(QStringLiteral("INSERT INTO TA_CATEGORIA (IdCategoria, Descripcion) VALUES (%1, %2)")
                     .arg(codigo)
                     .arg(data::TextoSQL(descripcion)));
    }
    QString descripcionDe(int codigo)
    {
        return valor(QStringLiteral("SELECT Descripcion FROM TA_CATEGORIA WHERE IdCategoria = %1").arg(codigo));
    }
};

// The proposal is one above the highest code, not the row count: with 3 and 12 stored it is 13,
// where a count would give 3.
TEST_F(Catalogos, ProposesTheNextCodeOnEmptyAndFilledTables)
{
    FrmActividades& w = abrir<FrmActividades>();
    EXPECT_EQ(w.Caption(), "Actividades");
    EXPECT_EQ(w.txtFields(0).Text(), "1");
    EXPECT_TRUE(w.txtFields(0).Enabled());
    // With no key taken, the description stays disabled and the bar offers Nuevo but not Grabar.
    EXPECT_FALSE(w.txtFields(1).Enabled());
    EXPECT_TRUE(w.UtilKor1->Disponible(toolkit::UtilKor::Nuevo));
    EXPECT_FALSE(w.UtilKor1->Disponible(toolkit::UtilKor::Grabar));
    cerrar<FrmActividades>();

    actividad(3, "Pintura");
    actividad(12, "Stands");
    FrmActividades& otra = abrir<FrmActividades>();
    EXPECT_EQ(otra.txtFields(0).Text(), "13");
    // A selection of length 2 covers all of "13".
    EXPECT_EQ(otra.txtFields(0).SelLength(), 2) << "the proposal is selected, ready to be typed over";
}

TEST_F(Catalogos, NewCodeIsSavedAndTheNextProposalFollowsIt)
{
    actividad(3, "Pintura");
    FrmActividades& w = abrir<FrmActividades>();
    // A code not in the table starts a new record and enables the description.
    teclear(w.txtFields(0), "7");
    EXPECT_TRUE(w.Nuevo);
    EXPECT_FALSE(w.Modifica);
    EXPECT_TRUE(w.txtFields(1).Enabled());
    EXPECT_TRUE(w.txtFields(1).HasFocus()) << "Enter moves on to the description";
    EXPECT_TRUE(w.UtilKor1->Disponible(toolkit::UtilKor::Grabar));
    testsupport::typeText(w.txtFields(1), "D'Angelo montajes");
    testsupport::command(w, "GRABAR");

    EXPECT_EQ(descripcionDe(7), "D'Angelo montajes");
    EXPECT_EQ(contar("TA_CATEGORIA"), 2);
    EXPECT_FALSE(w.Grabando);
    EXPECT_FALSE(w.Nuevo);
    // After 7 is saved beside 3, the proposal is 8 and the description is cleared for the next
    // entry.
    EXPECT_EQ(w.txtFields(0).Text(), "8");
    EXPECT_EQ(w.txtFields(1).Text(), "");
    EXPECT_TRUE(w.txtFields(0).HasFocus());

    // The command word is taken in any case, as callers other than the bar give it.
    teclear(w.txtFields(0), "8");
    testsupport::typeText(w.txtFields(1), "Vidrios");
    // The word is given in lower case straight to the command handler, not through the bar.
    w.UtilKor1_Comando("grabar");
    EXPECT_EQ(descripcionDe(8), "Vidrios");
}

TEST_F(Catalogos, FoundCodeIsShownChangedAndSaved)
{
    actividad(3, "Pintura");
    actividad(4, "Electricidad");
    FrmActividades& w = abrir<FrmActividades>();
    // Spaces around the code are trimmed before the search, so " 3 " finds row 3 and loads its
    // description.
    teclear(w.txtFields(0), " 3 ");
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.txtFields(1).Text(), "Pintura");
    w.txtFields(1).setText("Pintura y empapelado");
    testsupport::command(w, "GRABAR");
    EXPECT_EQ(descripcionDe(3), "Pintura y empapelado");
    EXPECT_EQ(descripcionDe(4), "Electricidad");
    EXPECT_EQ(contar("TA_CATEGORIA"), 2);
    // The highest code is still 4, so the proposal is 5.
    EXPECT_EQ(w.txtFields(0).Text(), "5");

    // A blank description stores Null.
    teclear(w.txtFields(0), "4");
    // A description of spaces only counts as blank.
    w.txtFields(1).setText("  ");
    testsupport::command(w, "GRABAR");
    EXPECT_EQ(contar("TA_CATEGORIA WHERE IdCategoria = 4 AND Descripcion IS NULL"), 1);

    // Typing a new code after a found one clears the description.
    teclear(w.txtFields(0), "3");
    // From a found row, a new code resets the window to a new record.
    teclear(w.txtFields(0), "9");
    EXPECT_EQ(w.txtFields(1).Text(), "");
    EXPECT_TRUE(w.Nuevo);
}

TEST_F(Catalogos, EmptyKeyIsRefusedAndTheFocusStays)
{
    FrmActividades& w = abrir<FrmActividades>();
    ui::DialogScript s;
    s.answer(ui::vbOK);
    // An empty key shows one informational notice and keeps the focus in the key box.
    teclear(w.txtFields(0), "");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].prompt, " Debe informar el Codigo!");
    EXPECT_EQ(s.shown()[0].title, "Aviso al operador...");
    EXPECT_EQ(s.shown()[0].buttons, ui::vbInformation);
    EXPECT_TRUE(w.HayError);
    EXPECT_TRUE(w.txtFields(0).HasFocus());
    EXPECT_FALSE(w.txtFields(1).Enabled());

    // "GRABAR" is not offered before a key is taken: F5 shows and writes nothing.
    EXPECT_FALSE(w.UtilKor1->Disponible(toolkit::UtilKor::Grabar));
    // The single notice seen so far stays the only one.
    testsupport::command(w, "GRABAR");
    EXPECT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(contar("TA_CATEGORIA"), 0);
    EXPECT_FALSE(w.Grabando);
}

TEST_F(Catalogos, DeleteAsksAndOnlyYesDeletesTheShownRow)
{
    actividad(3, "Pintura");
    actividad(4, "Electricidad");
    FrmActividades& w = abrir<FrmActividades>();
    teclear(w.txtFields(0), "4");

    ui::DialogScript s;
    s.answer(ui::vbNo);
    // Through the bar as a click; the vbNo answer leaves both rows and the shown description.
    testsupport::clickCommand(w, "BORRAR");
    esperarPreguntaBaja(s);
    EXPECT_EQ(contar("TA_CATEGORIA"), 2);
    EXPECT_EQ(w.txtFields(1).Text(), "Electricidad");

    s.answer(ui::vbYes);
    testsupport::command(w, "BORRAR");
    EXPECT_EQ(contar("TA_CATEGORIA WHERE IdCategoria = 4"), 0);
    EXPECT_EQ(contar("TA_CATEGORIA WHERE IdCategoria = 3"), 1);
    EXPECT_FALSE(w.Baja);
    // With 4 deleted the highest code is 3, so the proposal is 4 again and the description box is
    // disabled.
    EXPECT_EQ(w.txtFields(0).Text(), "4");
    EXPECT_FALSE(w.txtFields(1).Enabled());
}

TEST_F(Catalogos, DeleteWithNoRowShownDeletesNothingAndSaysWhy)
{
    actividad(3, "Pintura");
    FrmActividades& w = abrir<FrmActividades>();
    ui::DialogScript s;
    // After the reset the recordset stands on the table's first row, but
    // "BORRAR" is not offered while idle: F4 asks nothing.
    testsupport::command(w, "BORRAR");
    EXPECT_TRUE(s.shown().empty());
    // A new code typed: still no stored row on the screen.
    teclear(w.txtFields(0), "8");
    s.answer(ui::vbOK);
    testsupport::command(w, "BORRAR");
    ASSERT_EQ(s.shown().size(), 1u);
    for (const auto& d : s.shown()) {
        // A new code has no stored row behind it, so the delete reports why and the table keeps
        // its row.
        EXPECT_TRUE(d.prompt.startsWith("No hay ningún registro en pantalla para borrar")) << d.prompt.toStdString();
        EXPECT_EQ(d.title, "Aviso al operador...");
    }
    EXPECT_EQ(contar("TA_CATEGORIA"), 1);
}

TEST_F(Catalogos, CancelAndReportAndHotKeys)
{
    actividad(3, "Pintura");
    FrmActividades& w = abrir<FrmActividades>();
    teclear(w.txtFields(0), "3");
    w.txtFields(1).setText("cambiada");
    // REPORTE leaves the edited text in place.
    testsupport::clickCommand(w, "REPORTE");
    EXPECT_EQ(w.txtFields(1).Text(), "cambiada");
    testsupport::pressKey(w.txtFields(1), Qt::Key_Escape); // "CANCELAR"
    EXPECT_FALSE(w.Modifica);
    // Escape cancels the change: the row keeps "Pintura" and the proposal becomes 3 + 1.
    EXPECT_EQ(w.txtFields(0).Text(), "4");
    EXPECT_EQ(w.txtFields(1).Text(), "");
    EXPECT_EQ(descripcionDe(3), "Pintura");

    teclear(w.txtFields(0), "9");
    testsupport::typeText(w.txtFields(1), "Sonido");
    // F5 in the box acts as GRABAR.
    testsupport::pressKey(w.txtFields(1), Qt::Key_F5); // "GRABAR"
    EXPECT_EQ(descripcionDe(9), "Sonido");
}

TEST_F(Catalogos, RightClickOnTheKeyOpensTheCatalogueLookUpAndValidatesTheChoice)
{
    actividad(3, "Pintura");
    actividad(4, "Electricidad");
    FrmActividades& w = abrir<FrmActividades>();

    // The description box has no look-up.
    w.txtFields(1).setEnabled(true);
    // A right-click on the description box opens no search and leaves the box empty.
    clicDerecho(w.txtFields(1));
    EXPECT_EQ(w.txtFields(1).Text(), "");
    // It keeps the standard menu, closed with Esc.
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    testsupport::pressKey(*menu, Qt::Key_Escape);

    ui::DialogScript s;
    QString sql;
    // The handler records the statement the search was given, picks "Electricidad" and accepts.
    s.windowOf<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
        sql = d.SQL;
        QTreeWidget* lista = d.ListView1();
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            if (lista->topLevelItem(i)->text(0) == "Electricidad")
                lista->setCurrentItem(lista->topLevelItem(i));
        d.CmdAceptar()->click();
    });
    clicDerecho(w.txtFields(0));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no standard menu over the look-up's result";
    EXPECT_TRUE(sql.contains("V_TA_CATEGORIA", Qt::CaseInsensitive)) << "[" << sql.toStdString() << "]";
    // The chosen code is validated as if typed, so the row loads and Modifica is set.
    EXPECT_EQ(w.txtFields(0).Text(), "4");
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.txtFields(1).Text(), "Electricidad");

    // "CONSULTAR" on the key box, cancelled: the box keeps its code.
    w.txtFields(0).SetFocus();
    // With the focus on the key box, the search is enabled.
    EXPECT_TRUE(w.UtilKor1->ConsultaHabilitada());
    s.windowOf<Lib_FrmCons3>([](Lib_FrmCons3& d) { d.CmdCancelar()->click(); });
    testsupport::command(w, "CONSULTAR");
    EXPECT_EQ(w.txtFields(0).Text(), "4");
    // No handler left pending shows the search window did open.
    EXPECT_EQ(s.pending(), 0u);
}

TEST_F(Catalogos, ConsultarOnTheSpecialtiesKeyReturnsTheChosenCode)
{
    ejecutar("INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (2, 'Iluminación')");
    ejecutar("INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (5, 'Sonido')");
    FrmEspecialidades& w = abrir<FrmEspecialidades>();
    w.txtFields(0).SetFocus();
    ui::DialogScript s;
    s.windowOf<Lib_FrmCons3>([&](Lib_FrmCons3& d) {
        QTreeWidget* lista = d.ListView1();
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            if (lista->topLevelItem(i)->text(0) == "Sonido")
                lista->setCurrentItem(lista->topLevelItem(i));
        d.CmdAceptar()->click();
    });
    // F3 on the key box opens the catalogue search; choosing "Sonido" returns its code 5.
    testsupport::pressKey(w.txtFields(0), Qt::Key_F3); // "CONSULTAR"
    EXPECT_EQ(s.pending(), 0u) << "the look-up opened";
    EXPECT_EQ(w.txtFields(0).Text(), "5");
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.txtFields(1).Text(), "Sonido");
    EXPECT_TRUE(w.txtFields(1).HasFocus()) << "validated as if typed, the focus moved on";
}

// The sheet's grid is searched for a text, so the test shows that the
// sheet really pages the window's statement.
bool gridMuestra(const frmPlanillaDatos& p, const QString& texto)
{
    // Scans every cell from row and column 0 for an exact match.
    const ui::FlexGrid& grid = *p.VmDbGrid1->MsFlexGrid1;
    for (int f = 0; f < grid.Rows(); ++f)
        for (int c = 0; c < grid.Cols(); ++c)
            if (grid.TextMatrix(f, c) == texto)
                return true;
    return false;
}

TEST_F(Catalogos, DataSheetGetsTheStatementAndTheKeyColumn)
{
    actividad(5, "Carpintería");
    ejecutar("INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (2, 'Iluminación')");
    struct Caso {
        std::function<FormularioEdicion&()> abrir;
        QString sql, clave, fila;
    };
    // The expected key name is compared exactly, casing included.
    const Caso casos[] = {
        {[]() -> FormularioEdicion& { return abrir<FrmActividades>(); },
         "SELECT IdCategoria, Descripcion FROM v_ta_categoria", "IdCategoria", "Carpintería"},
        {[]() -> FormularioEdicion& { return abrir<FrmEspecialidades>(); },
         "SELECT IdConocimiento, Descripcion FROM P_Ta_Conocimientos", "IDconocimiento", "Iluminación"},
    };
    for (const Caso& caso : casos) {
        FormularioEdicion& w = caso.abrir();
        teclear(w.txtFields(0), "9");
        ui::DialogScript s;
        QString sql, clave;
        bool fila = false;
        // The handler reads the sheet while it is shown, since it is released once the show ends.
        s.windowOf<frmPlanillaDatos>([&](frmPlanillaDatos& p) {
            sql = p.SQL;
            clave = p.PrimaryKey;
            fila = gridMuestra(p, caso.fila);
        });
        testsupport::clickCommand(w, "PLANILLA");
        EXPECT_EQ(sql, caso.sql);
        EXPECT_EQ(clave, caso.clave);
        EXPECT_TRUE(fila) << caso.fila.toStdString();
        EXPECT_FALSE(ui::SharedForm<frmPlanillaDatos>::exists()) << "the sheet is released after its show";
        liberar();
        // Opening the sheet leaves the typed key and the new-record state as they were.
        EXPECT_TRUE(w.Nuevo) << "the window goes on where it was";
        EXPECT_EQ(w.txtFields(0).Text(), "9");
    }
}

// The boxes sit inside a frame: a command key pressed in one acts once.
TEST_F(Catalogos, ACommandKeyInAFramedBoxActsOnce)
{
    FrmActividades& w = abrir<FrmActividades>();
    w.txtFields(0).SetFocus();
    ui::DialogScript s;
    int hojas = 0;
    // Two handlers are registered though one sheet is expected: F8 using one and leaving the other
    // pending shows the key acted once, not once in the box and again in its frame.
    for (int i = 0; i < 2; ++i)
        s.windowOf<frmPlanillaDatos>([&hojas](frmPlanillaDatos&) { ++hojas; });
    testsupport::pressKey(w.txtFields(0), Qt::Key_F8);
    EXPECT_EQ(hojas, 1);
    EXPECT_EQ(s.pending(), 1u);
}

TEST_F(Catalogos, ClosingTheSpecialtiesStartsAFreshWindowAndLeavesTheActivitiesAlone)
{
    FrmActividades& act = abrir<FrmActividades>();
    teclear(act.txtFields(0), "5");
    FrmEspecialidades& esp = abrir<FrmEspecialidades>();
    EXPECT_EQ(esp.Caption(), "Especialidades");
    teclear(esp.txtFields(0), "2");
    testsupport::typeText(esp.txtFields(1), "Iluminación");
    testsupport::command(esp, "GRABAR");
    EXPECT_EQ(valor("SELECT Descripcion FROM P_TA_CONOCIMIENTOS WHERE IdConocimiento = 2"), "Iluminación");
    teclear(esp.txtFields(0), "2");
    EXPECT_TRUE(esp.Modifica);

    // Closing with cancel drops the specialties window; a new one proposes 3, one above the stored
    // 2, while the activities window keeps its typed 5.
    cerrarCancelando(esp);
    FrmEspecialidades& otra = abrir<FrmEspecialidades>();
    EXPECT_FALSE(otra.Modifica);
    EXPECT_EQ(otra.txtFields(0).Text(), "3");
    EXPECT_TRUE(ui::SharedForm<FrmActividades>::exists());
    EXPECT_TRUE(act.Nuevo);
    EXPECT_EQ(act.txtFields(0).Text(), "5");
}

TEST_F(Catalogos, AValueTheColumnCannotTakeKeepsTheWindowAsTheUserLeftIt)
{
    FrmActividades& w = abrir<FrmActividades>();
    teclear(w.txtFields(0), "6");
    testsupport::typeText(w.txtFields(1), "Grande");
    // setText skips the typing validation; eleven digits exceed the integer column.
    w.txtFields(0).setText("99999999999"); // pasted: beyond the integer column
    ui::DialogScript s;
    s.answer(ui::vbOK);
    // The save fails on conversion: one critical notice naming the column, while the window, its
    // flags and the table stay as they were.
    testsupport::command(w, "GRABAR");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].title, "Error en conversion de datos");
    EXPECT_EQ(s.shown()[0].prompt,
              "Verifique las siguientes opciones: \r\n\r\n"
              "1) Ha ingresado letras donde debe ingresar numeros\r\n\r\n"
              "2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\n"
              "En el campo: IdCategoria");
    EXPECT_EQ(s.shown()[0].buttons, ui::vbCritical);
    EXPECT_TRUE(w.HayError);
    EXPECT_FALSE(w.Grabando);
    EXPECT_TRUE(w.Nuevo);
    EXPECT_EQ(w.txtFields(0).Text(), "99999999999");
    EXPECT_EQ(w.txtFields(1).Text(), "Grande");
    EXPECT_EQ(contar("TA_CATEGORIA"), 0);

    // Corrected, the same window saves: the failed attempt left nothing pending.
    w.txtFields(0).setText("6");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(descripcionDe(6), "Grande");
    EXPECT_EQ(contar("TA_CATEGORIA"), 1);
    EXPECT_EQ(w.txtFields(0).Text(), "7");
}

TEST_F(Catalogos, DuplicateKeyIsReportedAndNothingChanges)
{
    actividad(7, "Pintura");
    FrmActividades& w = abrir<FrmActividades>();
    // "07" is not the stored text "7", so it starts a new record whose
    // numeric key is 7 again.
    teclear(w.txtFields(0), "07");
    EXPECT_TRUE(w.Nuevo);
    testsupport::typeText(w.txtFields(1), "Otra");
    ui::DialogScript s;
    s.answer(ui::vbOK);
    // Saving key 7 again fails with the duplicate-key notice; the typed description stays and the
    // stored row is untouched.
    testsupport::command(w, "GRABAR");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].title, "Clave Duplicada");
    EXPECT_TRUE(s.shown()[0].prompt.startsWith("Descripcion del Error: 2627 - ")) << s.shown()[0].prompt.toStdString();
    EXPECT_TRUE(s.shown()[0].prompt.endsWith(
        "\r\n\r\nLa grabacion se ha cancelado... Cambie el campo principal e intente grabar nuevamente"));
    EXPECT_EQ(s.shown()[0].buttons, ui::vbCritical);
    EXPECT_EQ(gBaseDatos().gCnn()->errors().Count(), 0) << "the provider errors are cleared after the message";
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(w.txtFields(1).Text(), "Otra");
    EXPECT_EQ(descripcionDe(7), "Pintura");
    EXPECT_EQ(contar("TA_CATEGORIA"), 1);
}

TEST_F(Catalogos, DeletingARowAnotherCopyRemovedGoesThroughTheErrorDialog)
{
    // Abort leaves the row on the screen; Ignore goes on with the reset.
    struct Caso {
        int respuesta;
        QString clave, descripcion;
        bool detalle;
    };
    // Each pass seeds row 4 again, since the previous pass's second connection deleted it.
    for (const Caso& caso : {Caso{ui::vbAbort, "4", "Electricidad", true}, Caso{ui::vbIgnore, "1", "", false}}) {
        actividad(4, "Electricidad");
        FrmActividades& w = abrir<FrmActividades>();
        teclear(w.txtFields(0), "4");
        // A second connection deletes the row the window shows, so the window's own delete fails.
        base.openAnother()->Execute("DELETE FROM TA_CATEGORIA WHERE IdCategoria = 4");
        ui::DialogScript s;
        // The first answer confirms the delete, the second answers the error dialog.
        s.answer(ui::vbYes).answer(caso.respuesta);
        testsupport::command(w, "BORRAR");
        ASSERT_EQ(s.shown().size(), 2u);
        EXPECT_TRUE(s.shown()[1].prompt.startsWith("Ha ocurrido el Siguiente Error ("))
            << s.shown()[1].prompt.toStdString();
        EXPECT_TRUE(s.shown()[1].title.endsWith(" - Actualizar Datos Aviso al operador!!! "))
            << s.shown()[1].title.toStdString();
        EXPECT_EQ(s.shown()[1].buttons, ui::vbAbortRetryIgnore + ui::vbCritical);
        EXPECT_TRUE(w.HayError);
        // With Ignore the table is empty, so the reset proposes 1 and disables the description.
        EXPECT_EQ(w.txtFields(0).Text(), caso.clave);
        EXPECT_EQ(w.txtFields(1).Text(), caso.descripcion);
        EXPECT_EQ(w.txtFields(1).Enabled(), caso.detalle);
        cerrar<FrmActividades>();
    }
}

// Each window as a user sees it with a row shown. Saved to the folder that
// ZELTO_SCREENSHOTS names (docs/ of the repository), else to the test's own.
TEST_F(Catalogos, ScreenshotsShowEachWindowWithARow)
{
    actividad(3, "Pintura");
    ejecutar("INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (2, 'Iluminación')");
    // Without the variable, the images go to the test database's folder.
    QString carpeta = qEnvironmentVariable("ZELTO_SCREENSHOTS");
    if (carpeta.isEmpty())
        carpeta = base.folder().path();
    struct Caso {
        std::function<FormularioEdicion&()> abrir;
        QString clave, descripcion, archivo;
    };
    const Caso casos[] = {
        {[]() -> FormularioEdicion& { return abrir<FrmActividades>(); }, "3", "Pintura", "actividades.png"},
        {[]() -> FormularioEdicion& { return abrir<FrmEspecialidades>(); }, "2", "Iluminación", "especialidades.png"},
    };
    // Inside a main window's area, as the menu opens them, so the caption shows.
    QMdiArea area;
    // Sized from the twip sizes the images are checked against, plus 40 and 60 px.
    area.resize(ui::toPixelsX(8700) + 40, ui::toPixelsY(2160) + 60);
    ui::setMdiArea(&area);
    area.show();
    for (const Caso& caso : casos) {
        FormularioEdicion& w = caso.abrir();
        ASSERT_NE(w.subWindow(), nullptr);
        // Moved to the corner so the whole sub-window lies inside the area when captured.
        w.subWindow()->move(0, 0);
        teclear(w.txtFields(0), caso.clave);
        ASSERT_TRUE(w.Modifica);
        EXPECT_EQ(w.txtFields(1).Text(), caso.descripcion);
        const QString ruta = QDir(carpeta).filePath(caso.archivo);
        ASSERT_TRUE(ui::SaveScreenshot(*w.subWindow(), ruta)) << ruta.toStdString();
        const QImage imagen(ruta);
        EXPECT_GE(imagen.width(), ui::toPixelsX(8700));
        EXPECT_GE(imagen.height(), ui::toPixelsY(2160));
        // Unloaded and released so the next case opens a fresh window.
        w.Unload();
        liberar();
    }
    // The area is cleared so later tests open their windows without it.
    ui::setMdiArea(nullptr);
}

TEST_F(Catalogos, AMissingTableIsReportedAndTheWindowStillOpens)
{
    // Without the view, both opening the recordset and proposing a key fail.
    ejecutar("DROP VIEW V_TA_CATEGORIA");
    ui::DialogScript s;
    // Two Abort answers, one for each error dialog.
    s.answer(ui::vbAbort).answer(ui::vbAbort);
    FrmActividades& w = abrir<FrmActividades>();
    ASSERT_EQ(s.shown().size(), 2u);
    EXPECT_TRUE(s.shown()[0].prompt.endsWith("Rutina: AbrirRecordset")) << s.shown()[0].prompt.toStdString();
    // The key proposal fails too; the load reports it instead of ending the program.
    EXPECT_TRUE(s.shown()[1].prompt.endsWith("Rutina: Form_Load")) << s.shown()[1].prompt.toStdString();
    EXPECT_TRUE(w.isVisible());
    // With no proposal, the key box stays empty.
    EXPECT_EQ(w.txtFields(0).Text(), "");
}

} // namespace
