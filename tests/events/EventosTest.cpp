// The event window on a real database, driven as a user drives it: the
// name and Enter, the boxes, the companies grid through its in-cell editor,
// the command bar; every dialog goes through the script.

#include "forms/EntornoFormularios.h"

#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "events/CajasEvento.h"
#include "forms/events/FrmEventos.h"
#include "grid/frmPlanillaDatos.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/App.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/TabStrip.h"
#include "platform/variant/Conversions.h"
#include "support/PictureCheck.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "toolkit/UtilKor.h"

#include <QImage>
#include <QTreeWidget>

namespace {

// Indexes into the window's Check1 array as these tests use them, e.g. Check1(Confirmada) is the
// first check box.
enum { Confirmada = 0, Plano = 1, Reglamento = 2 };

// Each test gets three stored clients and a look-up mask path; the destructor closes the event
// window so the next test opens a fresh one.
class Eventos : public EntornoFormularios {
protected:
    Eventos()
    {
        // The look-up mask file is placed in the test database's folder before any window is
        // opened.
        gConsulta().gRutaMascaraConsultas = base.folder().file(QStringLiteral("consultas.vmd"));
        // The companies grid fills its description column from these names, so "11202" later shows
        // "Luces O'Brien SRL", quote included.
        cliente("11201", "Stands del Plata SA", "Corrientes", "1", "Capital", "1043", "B", "", "");
        cliente("11202", "Luces O'Brien SRL", "Mitre", "55", "Rosario", "2000", "S", "", "");
        cliente("11203", "Sonido Sur", "Belgrano", "9", "Capital", "1000", "B", "", "");
    }
    ~Eventos() override { cerrar<FrmEventos>(); }

    // A stored event with its companies (code and contact pairs).
    void evento(int id, const QString& nombre, const QString& lugar, const QStringList& empresas = {})
    {
        // The check columns are always stored as Confirmado 1, Planos 0, Reglamento 1, which is
        // why a loaded event shows Confirmada ticked; names go through data::TextoSQL so they may
        // hold a quote.
        ejecutar(QStringLiteral("INSERT INTO MV_EVENTOS (ID, Nombre, Lugar, Confirmado, Planos, Reglamento) "
                                "VALUES (%1, %2, %3, 1, 0, 1)")
                     .arg(id)
                     .arg(data::TextoSQL(nombre), data::TextoSQL(lugar)));
        // The list is read as code/contact pairs; `i + 1 < size` drops an unpaired trailing code,
        // so {"11201", "Ana", "11202"} stores one row.
        for (int i = 0; i + 1 < empresas.size(); i += 2)
            ejecutar(QStringLiteral("INSERT INTO MV_EVENTOSEP (IdEvento, IdEmpresa, Contacto) VALUES (%1, %2, %3)")
                         .arg(id)
                         .arg(data::TextoSQL(empresas[i]), data::TextoSQL(empresas[i + 1])));
    }
    // The companies of an event as stored, "code/contact" in stored order.
    QStringList guardadas(int id)
    {
        QStringList filas;
        // There is no ORDER BY, so rows come in the order the database returns them; both values
        // are trimmed before they are joined.
        auto rs = ado::Recordset::create();
        rs->Open(QStringLiteral("SELECT IdEmpresa, Contacto FROM MV_EVENTOSEP WHERE IdEvento = %1").arg(id),
                 base.connection());
        for (; !rs->EOF_(); rs->MoveNext())
            filas << vb::CStr((*rs)["IdEmpresa"].Value()).trimmed() + "/"
                    + vb::CStr((*rs)["Contacto"].Value()).trimmed();
        rs->Close();
        return filas;
    }
    // The grid's data rows as "code|description|contact".
    static QStringList grilla(FrmEventos& w)
    {
        QStringList filas;
        const ui::FlexGrid& g = *w.MsFlexGrid1;
        // Row 0 is the header ("Descripción" in column 1), so data starts at row 1; a grid with no
        // companies still has one blank row and yields {"||"}.
        for (int r = 1; r < g.Rows(); ++r)
            filas << g.TextMatrix(r, 0) + "|" + g.TextMatrix(r, 1) + "|" + g.TextMatrix(r, 2);
        return filas;
    }
    // To the companies tab, then a key typed on the grid opens the editor.
    static void aEmpresas(FrmEventos& w) { w.SSTab1->setTab(1); }
    // The first character typed on the grid opens TxtEdit, the rest goes into the editor and Enter
    // commits. For "11202", "1" goes to the grid and "1202" to the editor.
    static void celda(FrmEventos& w, const QString& texto)
    {
        testsupport::typeText(*w.MsFlexGrid1, texto.left(1));
        testsupport::typeText(*w.TxtEdit, texto.mid(1));
        testsupport::pressKey(*w.TxtEdit, Qt::Key_Return);
    }
    // A look-up list: its statement kept, the row showing `elegida` chosen
    // ("" cancels); the rows it offered are kept too.
    void elegir(ui::DialogScript& s, const QString& elegida)
    {
        // The handler runs on the next Lib_FrmCons3 window the script meets during the command
        // that follows.
        s.windowOf<Lib_FrmCons3>([this, elegida](Lib_FrmCons3& d) {
            sqlConsulta = d.SQL;
            // ofrecidas is rebuilt from scratch on each look-up, so it holds only the last list's
            // rows.
            ofrecidas.clear();
            QTreeWidget* lista = d.ListView1();
            for (int i = 0; i < lista->topLevelItemCount(); ++i) {
                ofrecidas << lista->topLevelItem(i)->text(0).trimmed();
                // Every column is compared, so a value in any column selects its row; with several
                // matches the last one stays current. An empty `elegida` skips the comparison.
                for (int c = 0; c < lista->columnCount() && !elegida.isEmpty(); ++c)
                    if (lista->topLevelItem(i)->text(c).trimmed() == elegida)
                        lista->setCurrentItem(lista->topLevelItem(i));
            }
            // Accept is only clicked with a current row, so a value missing from the list cancels
            // rather than accepting nothing.
            if (elegida.isEmpty() || lista->currentItem() == nullptr)
                d.CmdCancelar()->click();
            else
                d.CmdAceptar()->click();
        });
    }
    // Column 0 of each row of the last look-up list, trimmed, in the list's order.
    QStringList ofrecidas;
};

TEST_F(Eventos, NewEventWithTwoCompaniesIsSavedAndFoundAgain)
{
    // Event 7 is already stored, so the new event must get number 8.
    evento(7, "Expo Viejo", "Rural");
    FrmEventos& w = abrir<FrmEventos>();
    ui::DoEvents();
    EXPECT_EQ(w.Caption(), "Eventos");
    EXPECT_EQ(w.SSTab1->TabCaption(0), "Datos del Evento");
    EXPECT_EQ(w.SSTab1->TabCaption(1), "Empresas participantes");
    EXPECT_EQ(w.Frame2->Caption(), "Informacion");
    EXPECT_EQ(w.lblLabels(Nombre).Caption(), "Nombre ");
    EXPECT_EQ(w.Check1(Confirmada).Caption(), "Confirmada");
    EXPECT_EQ(grilla(w), QStringList{"||"});
    EXPECT_EQ(w.MsFlexGrid1->TextMatrix(0, 1), "Descripción");
    EXPECT_EQ(w.MsFlexGrid1->ColWidth(1), 2600);
    EXPECT_EQ(w.txtFields(Nombre).Text(), "") << "no key is proposed";
    EXPECT_FALSE(w.SSTab1->TabEnabled(1));
    EXPECT_FALSE(w.txtFields(Lugar).Enabled());

    // A name not in the table makes the window treat the event as new; this enables the companies
    // tab and the place box and moves the focus on.
    teclear(w.txtFields(Nombre), "Feria del Mueble");
    EXPECT_TRUE(w.Nuevo);
    EXPECT_TRUE(w.SSTab1->TabEnabled(1));
    EXPECT_TRUE(w.txtFields(Lugar).HasFocus());
    teclear(w.txtFields(Lugar), "Centro D'Costa");
    // The date boxes take their separators while typing.
    teclear(w.txtFields(Fecha), "01052025");
    // Eight digits typed become "01/05/2025" as they are entered.
    EXPECT_EQ(w.txtFields(Fecha).Text(), "01/05/2025");
    teclear(w.txtFields(Convocante), "Camara");
    w.Check1(Confirmada).setValue(ui::vbChecked);
    w.Check1(Reglamento).setValue(ui::vbChecked);

    aEmpresas(w);
    EXPECT_EQ(w.MsFlexGrid1->Row(), 1);
    EXPECT_EQ(w.MsFlexGrid1->Col(), 0);
    celda(w, "11202");
    // A valid code fills the description and skips column 1, since the description is not typed.
    EXPECT_EQ(w.MsFlexGrid1->Col(), 2) << "Enter on a valid company goes to its contact";
    celda(w, "Ana O'Neil");
    celda(w, "11201");
    celda(w, "Luis");
    // After each committed row a blank row remains at the end for the next company.
    EXPECT_EQ(grilla(w), (QStringList{"11202|Luces O'Brien SRL|Ana O'Neil", "11201|Stands del Plata SA|Luis", "||"}));

    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(valor("SELECT ID FROM MV_EVENTOS WHERE Nombre = 'Feria del Mueble'"), "8")
        << "the largest number plus one";
    // "Centro D'Costa" is stored as "Centro DCosta". The contact "Ana O'Neil" likewise becomes
    // "Ana ONeil", while the company description keeps its quote because it comes from the client
    // table.
    EXPECT_EQ(valor("SELECT Lugar FROM MV_EVENTOS WHERE ID = 8"), "Centro DCosta") << "quotes are removed";
    // valor renders the boolean columns as "Verdadero" and "Falso".
    EXPECT_EQ(valor("SELECT Confirmado FROM MV_EVENTOS WHERE ID = 8"), "Verdadero");
    EXPECT_EQ(valor("SELECT Planos FROM MV_EVENTOS WHERE ID = 8"), "Falso");
    EXPECT_EQ(guardadas(8), (QStringList{"11202/Ana ONeil", "11201/Luis"}));
    // Back to an empty window.
    EXPECT_EQ(w.txtFields(Nombre).Text(), "");
    EXPECT_EQ(w.Check1(Confirmada).Value(), 0);
    EXPECT_EQ(grilla(w), QStringList{"||"});
    EXPECT_FALSE(w.SSTab1->TabEnabled(1));

    // Typing the saved name again loads the stored event, which puts the window in change mode.
    teclear(w.txtFields(Nombre), "Feria del Mueble");
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.txtFields(Lugar).Text(), "Centro DCosta");
    EXPECT_EQ(w.txtFields(Fecha).Text(), "01/05/2025");
    EXPECT_EQ(w.txtFields(Hasta).Text(), "") << "an empty date stays empty";
    EXPECT_EQ(w.Check1(Confirmada).Value(), 1);
    EXPECT_EQ(w.Check1(Plano).Value(), 0);
    EXPECT_EQ(w.Check1(Reglamento).Value(), 1);
    EXPECT_EQ(grilla(w), (QStringList{"11202|Luces O'Brien SRL|Ana ONeil", "11201|Stands del Plata SA|Luis", "||"}));
    // The fixture's own script recorded no dialog anywhere in the test.
    EXPECT_TRUE(sinDialogos.shown().empty());
}

TEST_F(Eventos, ChangingAnEventReplacesItsCompaniesInGridOrder)
{
    // Event 4 has a company of its own, to show the save only touches event 3's rows.
    evento(3, "Expo Hogar", "Rural", {"11201", "Ana", "11202", "Beto", "11203", "Carla"});
    evento(4, "Otra", "Costa", {"11201", "Zoe"});
    FrmEventos& w = abrir<FrmEventos>();
    ui::DoEvents();
    teclear(w.txtFields(Nombre), "Expo Hogar");
    EXPECT_EQ(
        grilla(w),
        (QStringList{"11201|Stands del Plata SA|Ana", "11202|Luces O'Brien SRL|Beto", "11203|Sonido Sur|Carla", "||"}));
    teclear(w.txtFields(Organizador), "Nueva org");
    aEmpresas(w);
    // Delete the second row, change the first contact.
    w.MsFlexGrid1->setRow(2);
    // Delete on row 2 removes Beto's row, so Carla moves up to row 2.
    testsupport::pressKey(*w.MsFlexGrid1, Qt::Key_Delete);
    w.MsFlexGrid1->setRow(1);
    w.MsFlexGrid1->setCol(2);
    celda(w, "Ana Maria");
    // A row with a contact but no company is not stored.
    w.MsFlexGrid1->setTextMatrix(3, 2, "Sin empresa");

    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(contar("MV_EVENTOS"), 2);
    EXPECT_EQ(valor("SELECT Organizador FROM MV_EVENTOS WHERE ID = 3"), "Nueva org");
    EXPECT_EQ(valor("SELECT Nombre FROM MV_EVENTOS WHERE ID = 3"), "Expo Hogar");
    // The stored rows follow the grid's order after the deletion, with the changed contact.
    EXPECT_EQ(guardadas(3), (QStringList{"11201/Ana Maria", "11203/Carla"}));
    EXPECT_EQ(guardadas(4), QStringList{"11201/Zoe"}) << "another event's companies are left alone";
}

TEST_F(Eventos, UnknownNameAfterAShownEventClearsOnlyTheTextBoxes)
{
    evento(3, "Expo Hogar", "Rural", {"11201", "Ana"});
    FrmEventos& w = abrir<FrmEventos>();
    teclear(w.txtFields(Nombre), "Expo Hogar");
    EXPECT_EQ(w.txtFields(Lugar).Text(), "Rural");
    // The unknown name clears the text boxes only; the check boxes and the grid keep the previous
    // event until CANCELAR resets them.
    teclear(w.txtFields(Nombre), "Expo Nueva");
    EXPECT_TRUE(w.Nuevo);
    EXPECT_EQ(w.txtFields(Nombre).Text(), "Expo Nueva");
    EXPECT_EQ(w.txtFields(Lugar).Text(), "");
    EXPECT_EQ(w.Check1(Confirmada).Value(), 1);
    EXPECT_EQ(grilla(w).front(), "11201|Stands del Plata SA|Ana");
    testsupport::clickCommand(w, "CANCELAR");
    EXPECT_EQ(w.Check1(Confirmada).Value(), 0);
    EXPECT_EQ(grilla(w), QStringList{"||"});
}

TEST_F(Eventos, DeleteAsksFirstAndLeavesTheCompanies)
{
    evento(3, "Expo Hogar", "Rural", {"11201", "Ana"});
    FrmEventos& w = abrir<FrmEventos>();
    teclear(w.txtFields(Nombre), "Expo Hogar");
    {
        ui::DialogScript s;
        s.answer(ui::vbNo);
        // Answered No: the event stays, and so does the window's content.
        testsupport::clickCommand(w, "BORRAR");
        esperarPreguntaBaja(s);
        EXPECT_EQ(contar("MV_EVENTOS"), 1);
        EXPECT_EQ(w.txtFields(Nombre).Text(), "Expo Hogar");
    }
    {
        ui::DialogScript s;
        s.answer(ui::vbYes);
        testsupport::clickCommand(w, "BORRAR");
        // The Yes run shows exactly one dialog, the confirmation, and no error after it.
        EXPECT_EQ(s.shown().size(), 1u);
    }
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(contar("MV_EVENTOS"), 0);
    // Deleting the event removes only its MV_EVENTOS row; its companies stay in MV_EVENTOSEP.
    EXPECT_EQ(guardadas(3), QStringList{"11201/Ana"});
    EXPECT_EQ(w.txtFields(Nombre).Text(), "");
    EXPECT_FALSE(w.Modifica);
}

TEST_F(Eventos, UnknownCompanyCodeIsRefusedAndTheEditorStaysOpen)
{
    FrmEventos& w = abrir<FrmEventos>();
    ui::DoEvents();
    teclear(w.txtFields(Nombre), "Expo");
    aEmpresas(w);
    celda(w, "11201");
    celda(w, "Ana");
    w.MsFlexGrid1->setRow(1);
    w.MsFlexGrid1->setCol(0);
    ui::DialogScript s;
    s.answer(ui::vbOK);
    // The code "99'9" is not a client. The cell keeps its earlier "11201" while the refused text
    // stays in the editor, and the row's description and contact are emptied.
    celda(w, "99'9");
    esperarAviso(s, "El código de empresa informado es incorrecto!!!");
    EXPECT_TRUE(w.HayError);
    EXPECT_TRUE(w.TxtEdit->Visible());
    EXPECT_TRUE(w.TxtEdit->HasFocus());
    EXPECT_EQ(w.MsFlexGrid1->Col(), 0);
    EXPECT_EQ(grilla(w).front(), "11201||") << "the description and the contact are cleared";

    // Emptied, the code passes and the row is left out of the save.
    w.TxtEdit->setText("");
    // An empty code is accepted and blanks the row; the save then stores the event with no
    // companies.
    testsupport::pressKey(*w.TxtEdit, Qt::Key_Return);
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(grilla(w).front(), "||");
    testsupport::command(w, "GRABAR");
    EXPECT_EQ(contar("MV_EVENTOS"), 1);
    EXPECT_EQ(contar("MV_EVENTOSEP"), 0);
}

TEST_F(Eventos, QuoteInTheNameNeitherBreaksTheSearchNorTheSave)
{
    FrmEventos& w = abrir<FrmEventos>();
    // With an empty table the new event gets number 1, and the quote in the name does not break
    // the search that decides it is new.
    teclear(w.txtFields(Nombre), "Expo D'Angelo");
    EXPECT_TRUE(w.Nuevo);
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(valor("SELECT Nombre FROM MV_EVENTOS WHERE ID = 1"), "Expo DAngelo");
    // The name is stored without its quote, so the event is found again only under "Expo DAngelo".
    teclear(w.txtFields(Nombre), "Expo DAngelo");
    EXPECT_TRUE(w.Modifica);
    EXPECT_TRUE(sinDialogos.shown().empty());
}

TEST_F(Eventos, EmptyNameStopsTheSave)
{
    FrmEventos& w = abrir<FrmEventos>();
    ui::DialogScript s;
    s.answer(ui::vbOK);
    // A new event whose name is erased again before F5.
    teclear(w.txtFields(Nombre), "Expo");
    // The name box is emptied after the event was marked new, so the save itself has to refuse the
    // empty name.
    vaciar(w.txtFields(Nombre));
    testsupport::command(w, "GRABAR");
    esperarAviso(s, "Debe informar un Evento!!!");
    EXPECT_TRUE(w.txtFields(Nombre).HasFocus());
    EXPECT_EQ(contar("MV_EVENTOS"), 0);
}

// A statement of the batch refused after others ran (the event's update and
// the removal of its companies): nothing of the batch stays, the operator is
// told once and the window keeps what was typed.
TEST_F(Eventos, ServerFailureShowsTheFirstErrorAndKeepsTheWindow)
{
    evento(4, "Expo", "Rural", {"11202", "Luis"});
    FrmEventos& w = abrir<FrmEventos>();
    ui::DoEvents();
    teclear(w.txtFields(Nombre), "Expo");
    ASSERT_TRUE(w.Modifica);
    teclear(w.txtFields(Lugar), "Costa Salguero");
    aEmpresas(w);
    // The same company twice, which a unique index refuses the second time.
    celda(w, "11201");
    celda(w, "Ana");
    celda(w, "11201");
    // The index is created after the grid already holds the duplicate, so the refusal comes from
    // the database during the save's company inserts.
    ejecutar("CREATE UNIQUE INDEX UX_PRUEBA ON MV_EVENTOSEP (IdEvento, IdEmpresa)");
    ui::DialogScript s;
    s.answer(ui::vbOK);
    testsupport::command(w, "GRABAR");
    ASSERT_EQ(s.shown().size(), 1u) << "one failure, one box";
    EXPECT_EQ(s.shown()[0].title, "Atención");
    EXPECT_EQ(s.shown()[0].buttons, ui::vbCritical);
    EXPECT_FALSE(s.shown()[0].prompt.isEmpty());
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(w.txtFields(Nombre).Text(), "Expo") << "the window is not reset";
    EXPECT_EQ(w.txtFields(Lugar).Text(), "Costa Salguero");
    // The event's place and its old companies are both unchanged, so the event update and the
    // company removal were undone with the failing insert.
    EXPECT_EQ(valor("SELECT Lugar FROM MV_EVENTOS WHERE ID = 4"), "Rural");
    EXPECT_EQ(guardadas(4), QStringList{"11202/Luis"}) << "the companies are not removed";
}

TEST_F(Eventos, ANumberBeyondTheLargestGoesToTheSaveErrorDialog)
{
    // The next number would be 32768; the test expects it to be refused through the save-error
    // dialog, and Abort ends that dialog.
    evento(32767, "Ultimo", "Rural");
    FrmEventos& w = abrir<FrmEventos>();
    teclear(w.txtFields(Nombre), "Uno mas");
    ui::DialogScript s;
    s.answer(ui::vbAbort);
    testsupport::command(w, "GRABAR");
    ASSERT_EQ(s.shown().size(), 1u);
    // Only the title of the save-error dialog is checked, not its text.
    EXPECT_TRUE(s.shown()[0].title.contains("Actualizar Datos")) << s.shown()[0].title.toStdString();
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(contar("MV_EVENTOS"), 1);
    EXPECT_EQ(w.txtFields(Nombre).Text(), "Uno mas");
}

TEST_F(Eventos, AnErrorLeftOnTheConnectionIsNoFailureOfTheSave)
{
    FrmEventos& w = abrir<FrmEventos>();
    teclear(w.txtFields(Nombre), "Expo");
    // An error is placed on the connection's error list before the save; it must not be counted as
    // a failure of this save.
    gBaseDatos().gCnn()->errors().add(ado::Error{1, QStringLiteral("viejo"), {}, {}, 0});
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(contar("MV_EVENTOS"), 1);
    // The save succeeded, so the window is reset.
    EXPECT_EQ(w.txtFields(Nombre).Text(), "");
}

TEST_F(Eventos, LookUpsOfNamesVenuesAndCompanies)
{
    evento(1, "Expo B", "Rural");
    evento(2, "Expo A", "Costa");
    evento(3, "Expo C", "Rural");
    // Event 4's empty place checks that blanks are left out of the venue list.
    evento(4, "Expo D", "");
    FrmEventos& w = abrir<FrmEventos>();
    ui::DoEvents();
    {
        // The name look-up shows the chosen event as Enter does.
        ui::DialogScript s;
        elegir(s, "Expo A");
        w.txtFields(Nombre).SetFocus();
        testsupport::command(w, "CONSULTAR");
        // The name look-up lists every event name, sorted by name.
        EXPECT_EQ(sqlConsulta.trimmed(), "SELECT NOMBRE FROM MV_EVENTOS ORDER BY NOMBRE");
        EXPECT_EQ(w.txtFields(Nombre).Text(), "Expo A");
        EXPECT_TRUE(w.Modifica);
        EXPECT_EQ(w.txtFields(Lugar).Text(), "Costa") << "the next box keeps its own value";
    }
    {
        // A right click on "Lugar": the venues in use, once each, sorted, no blanks.
        ui::DialogScript s;
        elegir(s, "Rural");
        clicDerecho(w.txtFields(Lugar));
        // Two events share "Rural", yet it is offered once; the blank place of event 4 is absent.
        EXPECT_EQ(ofrecidas, (QStringList{"Costa", "Rural"}));
        EXPECT_EQ(w.txtFields(Lugar).Text(), "Rural");
    }
    {
        // A cancelled list leaves the box as it was.
        ui::DialogScript s;
        elegir(s, "");
        clicDerecho(w.txtFields(Lugar));
        // The box still shows the value chosen in the previous block.
        EXPECT_EQ(w.txtFields(Lugar).Text(), "Rural");
    }
    {
        // The company look-up fills the editor and validates it as Enter does.
        aEmpresas(w);
        ui::DialogScript s;
        elegir(s, "11203");
        // On the companies tab, CONSULTAR opens the client look-up for the current cell instead of
        // the name list.
        testsupport::command(w, "CONSULTAR");
        EXPECT_TRUE(sqlConsulta.contains("VT_CLIENTES", Qt::CaseInsensitive));
        EXPECT_EQ(w.MsFlexGrid1->TextMatrix(1, 0), "11203");
        EXPECT_EQ(w.MsFlexGrid1->TextMatrix(1, 1), "Sonido Sur");
        // The chosen code was validated like an Enter: the description is filled and the cursor
        // moves to the contact column.
        EXPECT_EQ(w.MsFlexGrid1->Col(), 2);
    }
    {
        // A date from the picker is written without validation.
        w.SSTab1->setTab(0);
        ui::DialogScript s;
        // The script answers the date picker with 9 March 2025; the box shows it as "09/03/2025"
        // and keeps the focus.
        s.date(QDate(2025, 3, 9));
        w.txtFields(Fecha).SetFocus();
        testsupport::command(w, "CONSULTAR");
        EXPECT_EQ(w.txtFields(Fecha).Text(), "09/03/2025");
        EXPECT_TRUE(w.txtFields(Fecha).HasFocus());
    }
}

TEST_F(Eventos, PlanillaShowsTheWholeTable)
{
    evento(1, "Expo", "Rural");
    FrmEventos& w = abrir<FrmEventos>();
    ui::DialogScript s;
    QString sql;
    // Only the statement the data sheet window receives is captured.
    s.windowOf<frmPlanillaDatos>([&](frmPlanillaDatos& p) { sql = p.SQL; });
    testsupport::clickCommand(w, "PLANILLA");
    EXPECT_EQ(sql, "SELECT * FROM MV_EVENTOS");
    testsupport::clickCommand(w, "REPORTE");
    // Across both commands the script records a single shown dialog.
    EXPECT_EQ(s.shown().size(), 1u);
}

TEST_F(Eventos, Screenshot)
{
    evento(3, "Expo Hogar", "Rural", {"11201", "Ana", "11202", "Beto"});
    // The dates are stored as '20250510' and '20250514' and must appear in the boxes as
    // "10/05/2025" and "14/05/2025".
    ejecutar("UPDATE MV_EVENTOS SET FhDesde = '20250510', FhHasta = '20250514', Convocante = 'Camara del Mueble', "
             "HoraArmado = '08:00', AlturaMax = '2,50 m' WHERE ID = 3");
    FrmEventos& w = abrir<FrmEventos>();
    teclear(w.txtFields(Nombre), "Expo Hogar");
    // A click puts the focus in the convener's box.
    testsupport::click(w.txtFields(Convocante));
    testsupport::TempFolder carpeta;
    // With ZELTO_UPDATE_SCREENSHOTS set, the picture overwrites the one in docs; otherwise it goes
    // to a temporary folder that is removed after the test.
    const QString ruta = qEnvironmentVariableIsSet("ZELTO_UPDATE_SCREENSHOTS")
        ? testsupport::sourcePath("docs/eventos.png")
        : carpeta.file("eventos.png");
    ASSERT_TRUE(ui::SaveScreenshot(w, ruta));
    // The picture shows the event as the window holds it.
    const QImage foto(ruta);
    ASSERT_FALSE(foto.isNull());
    const struct {
        int caja;
        const char* texto;
    } casos[] = {{Nombre, "Expo Hogar"}, {Lugar, "Rural"}, {Fecha, "10/05/2025"}, {Hasta, "14/05/2025"}};
    for (const auto& c : casos) {
        EXPECT_EQ(w.txtFields(c.caja).Text(), c.texto);
        // Each box's text must appear in the saved picture exactly where the box is drawn.
        EXPECT_TRUE(testsupport::showsAsItself(foto, w, w.txtFields(c.caja))) << c.texto;
    }
    // The name box is checked to be painted white in the picture.
    EXPECT_EQ(testsupport::colourIn(foto, w, w.txtFields(Nombre)), QColor(Qt::white));
}

} // namespace
