#include "EntornoPedidos.h"

#include "grid/VmDbGrid.h"
#include "grid/frmPlanillaDatos.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Launch.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/TabStrip.h"
#include "support/PictureCheck.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/db/LockingNeighbour.h"
#include "toolkit/UtilKor.h"

#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QScopeGuard>

namespace {

using Pedidos = EntornoPedidos;

TEST_F(Pedidos, OpensProposingTheNextNumberWithOnlyTheKeyEnabled)
{
    pedido(41, "Uno", "7", "", "Concreta");
    FrmPedidos& w = ventana();
    EXPECT_EQ(w.Caption(), "Pedidos");
    EXPECT_EQ(w.txtFields(C::cIdComprobante).Text(), "42");
    EXPECT_EQ(w.txtFields(C::cIdComprobante).SelLength(), 2);
    const QStringList pestanas{" Datos del Pedido", "Pedido", "Seguimiento", "Archivos", "Bocetos"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w.SSTab1->TabCaption(i), pestanas[i]);
        EXPECT_EQ(w.SSTab1->TabEnabled(i), i == 0) << i;
    }
    EXPECT_TRUE(w.txtFields(C::cIdComprobante).Enabled());
    EXPECT_FALSE(w.txtFields(C::cEmpresa).Enabled());
    EXPECT_FALSE(w.cmbEstados->Enabled());
    EXPECT_EQ(w.cmbEstados->ListCount(), 5);
    EXPECT_EQ(w.cmbEstados->List(4), "Anulado");
    EXPECT_EQ(w.cmbEstados->ListIndex(), -1);
    EXPECT_EQ(w.frmEvento->Caption(), "Datos del Evento");
    for (ui::FlexGrid* g : {w.MsFlexGrid1, w.MSFlexGrid2}) {
        EXPECT_EQ(g->Rows(), 2);
        EXPECT_EQ(g->Cols(), 4);
        EXPECT_EQ(g->TextMatrix(0, 0) + g->TextMatrix(0, 1) + g->TextMatrix(0, 2) + g->TextMatrix(0, 3),
                  "NroFechaRutaVer");
    }
    // A number not stored yet starts a new note: detail on, the tabs open.
    teclear(w.txtFields(C::cIdComprobante), "42");
    EXPECT_TRUE(w.Nuevo);
    EXPECT_TRUE(w.txtFields(C::cEmpresa).Enabled());
    EXPECT_TRUE(w.SSTab1->TabEnabled(3));
    EXPECT_FALSE(w.frmEvento->Enabled());
    EXPECT_TRUE(w.txtFields(C::cFecha).HasFocus());
}

TEST_F(Pedidos, ANewNoteWithItsFilesIsSavedAndShownAgain)
{
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "1");
    testsupport::typeText(w.txtFields(C::cFecha), "05032026");
    EXPECT_EQ(w.txtFields(C::cFecha).Text(), "05/03/2026");
    enter(w.txtFields(C::cFecha));
    teclear(w.txtFields(C::cIdEmpresa), "11202");
    EXPECT_EQ(w.LBLDesc(0).Caption(), "Luces O'Brien SRL");
    teclear(w.txtFields(C::cEmpresa), "Luces O'Brien");
    teclear(w.txtFields(C::cContacto), "Ana Paz");
    teclear(w.txtFields(C::cEvento), "expo mueble");
    EXPECT_EQ(w.txtFields(C::cEvento).Text(), "Expo Mueble");
    EXPECT_EQ(w.lblIdEvento->Caption(), "7");
    EXPECT_EQ(w.txtFields(C::cPrimeraEvento).Text(), "La Rural");
    EXPECT_EQ(w.Check1(0).Value(), 1);
    EXPECT_EQ(w.Check1(1).Value(), 0);
    EXPECT_EQ(w.Check1(2).Value(), 1);
    w.txtFields(C::cMedidas).setText("6x4");
    w.SSTab1->setTab(1);
    w.cmbEstados->setListIndex(1);
    w.txtFields(C::cPresupuestoInicial).setText("1500,50");
    w.txtFields(C::cPresupuestoFecha).setText("01/02/2026");
    w.SSTab1->setTab(2);
    w.txtFields(C::cSeguimiento).SetFocus();
    testsupport::typeText(w.txtFields(C::cSeguimiento), "Llamar");
    enter(w.txtFields(C::cSeguimiento));
    EXPECT_TRUE(w.txtFields(C::cSeguimiento).HasFocus()) << "the follow-up keeps the focus on Enter";
    EXPECT_EQ(w.txtFields(C::cSeguimiento).Text(), "Llamar");

    w.SSTab1->setTab(3);
    EXPECT_TRUE(w.MsFlexGrid1->HasFocus());
    celda(w, *w.MsFlexGrid1, 1, 0, "1");
    EXPECT_EQ(w.MsFlexGrid1->Col(), 1);
    testsupport::typeText(*w.MsFlexGrid1, "0");
    testsupport::typeText(*w.TxtEdit, "2022026");
    EXPECT_EQ(w.TxtEdit->Text(), "02/02/2026");
    testsupport::pressKey(*w.TxtEdit, Qt::Key_Return);
    EXPECT_EQ(w.MsFlexGrid1->Col(), 2);
    testsupport::typeText(*w.MsFlexGrid1, "/");
    testsupport::typeText(*w.TxtEdit, "tmp/plano.pdf");
    testsupport::pressKey(*w.TxtEdit, Qt::Key_Return);
    EXPECT_EQ(w.MsFlexGrid1->Rows(), 3) << "Enter on the last row's path appends a row";
    EXPECT_EQ(w.MsFlexGrid1->Row(), 2);
    EXPECT_EQ(w.MsFlexGrid1->Col(), 0);
    celda(w, *w.MsFlexGrid1, 2, 0, "2"); // a number and no path: not saved
    w.SSTab1->setTab(4);
    celda(w, *w.MSFlexGrid2, 1, 2, "/tmp/boceto.png");
    EXPECT_EQ(filas(*w.MsFlexGrid1), QStringList({"1|02/02/2026|/tmp/plano.pdf", "2||"}));

    testsupport::clickCommand(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(nota(1,
                   "Empresa, IdEmpresa, Contacto, IdEvento, EventoLibre, Medidas_Stand, Estado, "
                   "Presupuesto_Inicial, Presupuesto_Fecha, Seguimiento"),
              QStringList({"Luces OBrien", "11202", "Ana Paz", "7", "Expo Mueble", "6x4", "Intermedia", "1500,50",
                           "01/02/2026", "Llamar"}));
    EXPECT_EQ(archivos(1), QStringList({"PRE|1|02/02/2026|/tmp/plano.pdf", "BOC|||/tmp/boceto.png"}));
    EXPECT_EQ(w.txtFields(C::cIdComprobante).Text(), "2");
    EXPECT_FALSE(w.txtFields(C::cEmpresa).Enabled());
    EXPECT_EQ(w.MsFlexGrid1->Rows(), 2);

    // Shown again: boxes, state, event and files as stored.
    teclear(w.txtFields(C::cIdComprobante), "1");
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.txtFields(C::cEmpresa).Text(), "Luces OBrien");
    EXPECT_EQ(w.txtFields(C::cFecha).Text(), "05/03/2026");
    EXPECT_EQ(w.cmbEstados->Text(), "Intermedia");
    EXPECT_EQ(w.txtFields(C::cEvento).Text(), "Expo Mueble");
    EXPECT_EQ(w.lblIdEvento->Caption(), "7");
    EXPECT_EQ(w.txtFields(C::cPrimeraEvento).Text(), "La Rural");
    EXPECT_EQ(filas(*w.MsFlexGrid1), QStringList({"1|02/02/2026|/tmp/plano.pdf", "||"}));
    EXPECT_EQ(filas(*w.MSFlexGrid2), QStringList({"||/tmp/boceto.png", "||"}));
}

TEST_F(Pedidos, AStoredNoteIsFoundByLookUpChangedAndItsFilesReplaced)
{
    pedido(3, "Tres", "8", "", "Concreta");
    archivo(3, "1", "/tmp/viejo.pdf", "PRE");
    archivo(3, "2", "/tmp/otro.pdf", "PRE");
    archivo(3, "1", "/tmp/boceto.png", "BOC");
    FrmPedidos& w = ventana();
    ui::DialogScript s;
    elegirEnConsulta(s, "3");
    clicDerecho(w.txtFields(C::cIdComprobante));
    EXPECT_EQ(sqlConsulta.trimmed(), "SELECT * FROM MV_PEDIDOS ORDER BY IDCOMPROBANTE");
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.txtFields(C::cEmpresa).Text(), "Tres");
    EXPECT_EQ(w.LBLDesc(0).Caption(), "...") << "showing a note does not check its company";
    EXPECT_EQ(w.txtFields(C::cEvento).Text(), "Feria del Libro");
    EXPECT_EQ(w.lblIdEvento->Caption(), "8");
    EXPECT_EQ(w.txtFields(C::cPrimeraEvento).Text(), "Costa Salguero");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.Check1(i).Value(), 0) << "a Null flag shows unchecked";
    EXPECT_EQ(filas(*w.MsFlexGrid1), QStringList({"1|01/02/2026|/tmp/viejo.pdf", "2|01/02/2026|/tmp/otro.pdf", "||"}));

    // State and budgets changed; a quote is dropped, the word NULL stores Null.
    w.cmbEstados->setListIndex(3);
    w.txtFields(C::cPresupuestoFinal).setText("2000");
    w.txtFields(C::cPresupuestoFFecha).setText("10/03/2026");
    w.txtFields(C::cResponsable).setText("D'Angelo");
    w.txtFields(C::cProducto).setText("null");
    // The first file row removed with Delete; an empty row inserted below
    // the remaining one with Insert takes a new file.
    w.SSTab1->setTab(3);
    w.MsFlexGrid1->setRow(1);
    w.MsFlexGrid1->setCol(0);
    testsupport::pressKey(*w.MsFlexGrid1, Qt::Key_Delete);
    testsupport::pressKey(*w.MsFlexGrid1, Qt::Key_Insert);
    EXPECT_EQ(filas(*w.MsFlexGrid1), QStringList({"2|01/02/2026|/tmp/otro.pdf", "||", "||"}));
    celda(w, *w.MsFlexGrid1, 2, 2, "/tmp/nuevo.pdf");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(nota(3,
                   "Empresa, Estado, Presupuesto_Inicial, Presupuesto_Final, PresupuestoF_Fecha, Responsable, "
                   "IdEvento, EventoLibre"),
              QStringList({"Tres", "Facturada", "1000", "2000", "10/03/2026", "DAngelo", "8", ""}))
        << "the event's name shown is no free event text the user typed";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MV_PEDIDOS WHERE IdComprobante = 3 AND Producto IS NULL"), "1");
    EXPECT_EQ(
        archivos(3),
        QStringList({"PRE|||/tmp/nuevo.pdf", "PRE|2|01/02/2026|/tmp/otro.pdf", "BOC|1|01/02/2026|/tmp/boceto.png"}));
    EXPECT_EQ(contar("MV_PEDIDOS"), 1);
}

TEST_F(Pedidos, StoredStatesSelectTheirItem)
{
    // Shown one after the other: a state that is no item shows none, not
    // the previous note's.
    const struct {
        const char* estado;
        int posicion;
    } casos[] = {{"concreta", 0}, {"ANULADO", 4}, {"2", 1}, {"5", 4}, {"Otro", -1}, {"3", 2}, {"9", -1}, {"0", -1}};
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "1");
    teclear(w.txtFields(C::cIdEmpresa), "11201");
    int numero = 10;
    for (const auto& c : casos) {
        pedido(numero, "X", "-1", "", c.estado);
        teclear(w.txtFields(C::cIdComprobante), QString::number(numero));
        EXPECT_EQ(w.cmbEstados->ListIndex(), c.posicion) << c.estado;
        EXPECT_EQ(w.LBLDesc(0).Caption(), "...");
        ++numero;
    }
}

TEST_F(Pedidos, FreeTextAndBlankEventsAreStoredWithMinusOne)
{
    pedido(5, "Cinco", "7", "Expo Mueble 2026", "");
    FrmPedidos& w = ventana();
    // A stored free name wins over the event's own; the label keeps its ID.
    teclear(w.txtFields(C::cIdComprobante), "5");
    EXPECT_EQ(w.txtFields(C::cEvento).Text(), "Expo Mueble 2026");
    EXPECT_EQ(w.lblIdEvento->Caption(), "7");
    EXPECT_EQ(w.txtFields(C::cPrimeraEvento).Text(), "La Rural");

    // A name not in the events (its quote kept inside the search's
    // literal): -1, and the frame empties.
    teclear(w.txtFields(C::cEvento), "Muestra d'Arte");
    EXPECT_EQ(w.lblIdEvento->Caption(), "-1");
    EXPECT_EQ(w.txtFields(C::cPrimeraEvento).Text(), "");
    EXPECT_EQ(w.Check1(0).Value(), 0);
    teclear(w.txtFields(C::cIdEmpresa), "11201");
    testsupport::command(w, "GRABAR");
    EXPECT_EQ(nota(5, "IdEvento, EventoLibre"), QStringList({"-1", "Muestra dArte"}));

    // Shown again, the free name fills the box and the frame stays empty,
    // even after a note with a known event was on screen.
    teclear(w.txtFields(C::cIdComprobante), "5");
    EXPECT_EQ(w.txtFields(C::cEvento).Text(), "Muestra dArte");
    EXPECT_EQ(w.txtFields(C::cPrimeraEvento).Text(), "");
    pedido(6, "Seis", "7", "", "");
    teclear(w.txtFields(C::cIdComprobante), "6");
    EXPECT_EQ(w.txtFields(C::cPrimeraEvento).Text(), "La Rural");
    teclear(w.txtFields(C::cIdComprobante), "5");
    EXPECT_EQ(w.txtFields(C::cPrimeraEvento).Text(), "") << "the previous note's event is not shown";

    // A blank event: -1 and an empty name.
    teclear(w.txtFields(C::cEvento), "");
    EXPECT_EQ(w.lblIdEvento->Caption(), "...");
    testsupport::clickCommand(w, "GRABAR");
    EXPECT_EQ(nota(5, "IdEvento, EventoLibre"), QStringList({"-1", ""}));

    // An event chosen from the list is checked and fills the frame.
    teclear(w.txtFields(C::cIdComprobante), "5");
    ui::DialogScript s;
    elegirEnConsulta(s, "Expo Mueble");
    w.txtFields(C::cEvento).SetFocus();
    testsupport::command(w, "CONSULTAR");
    EXPECT_EQ(sqlConsulta.trimmed(), "SELECT NOMBRE FROM MV_EVENTOS ORDER BY NOMBRE");
    EXPECT_EQ(w.lblIdEvento->Caption(), "7");
    EXPECT_EQ(w.txtFields(C::cPrimeraEvento + 9).Text(), "4 m");
    EXPECT_TRUE(w.txtFields(C::cMedidas).HasFocus()) << "the look-up ends with Enter: the focus moves on";
}

TEST_F(Pedidos, CompanyAndContactLookUpsFillTheirBoxesAndAreChecked)
{
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "1");
    ui::DialogScript s;
    elegirEnConsulta(s, "11202");
    clicDerecho(w.txtFields(C::cIdEmpresa));
    EXPECT_EQ(w.txtFields(C::cIdEmpresa).Text(), "11202");
    EXPECT_EQ(w.LBLDesc(0).Caption(), "Luces O'Brien SRL");

    elegirEnConsulta(s, "Ana Paz");
    clicDerecho(w.txtFields(C::cContacto));
    EXPECT_EQ(sqlConsulta.trimmed(),
              "SELECT NOMBRE_Y_APELLIDO, RAZON_SOCIAL AS EMPRSA FROM MA_CONTACTOS LEFT JOIN "
              "VT_CLIENTES ON LTRIM(MA_CONTACTOS.CUENTAREL) = VT_CLIENTES.CODIGO");
    EXPECT_EQ(w.txtFields(C::cContacto).Text(), "Ana Paz");

    // A list closed without a choice leaves the box as it was; a box
    // without a look-up opens nothing.
    elegirEnConsulta(s, "");
    clicDerecho(w.txtFields(C::cIdEmpresa));
    EXPECT_EQ(w.txtFields(C::cIdEmpresa).Text(), "11202");
    EXPECT_EQ(s.pending(), 0u);
    clicDerecho(w.txtFields(C::cEmpresa));
    w.txtFields(C::cMedidas).SetFocus();
    EXPECT_FALSE(w.UtilKor1->ConsultaHabilitada());
    testsupport::command(w, "CONSULTAR");
    EXPECT_EQ(s.shown().size(), 3u);
}

// Opened inside the main window, the note takes the keyboard at once: a
// number typed and Enter start the note, with no click first.
TEST_F(Pedidos, OpensInsideTheMainWindowWithTheKeyboardOnTheNumber)
{
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.resize(1100, 700);
    ui::setMdiArea(area);
    const auto sinArea = qScopeGuard([] { ui::setMdiArea(nullptr); });
    testsupport::activate(principal);
    FrmPedidos& w = ui::SharedForm<FrmPedidos>::get();
    w.Show();
    ASSERT_NE(w.subWindow(), nullptr);
    testsupport::typeText(principal, "42");
    testsupport::pressKey(principal, Qt::Key_Return);
    EXPECT_EQ(w.txtFields(C::cIdComprobante).Text(), "42");
    EXPECT_TRUE(w.Nuevo);
    EXPECT_TRUE(w.txtFields(C::cFecha).HasFocus());
}

// F3 works in the contact box however the focus came there: by Enter from
// the company's name as by a click.
TEST_F(Pedidos, F3InTheContactBoxReachedByEnterOpensItsLookUp)
{
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "1");
    teclear(w.txtFields(C::cIdEmpresa), "11201");
    teclear(w.txtFields(C::cEmpresa), "Stands");
    ASSERT_TRUE(w.txtFields(C::cContacto).HasFocus());
    ui::DialogScript s;
    elegirEnConsulta(s, "Ana Paz");
    testsupport::pressKey(w.txtFields(C::cContacto), Qt::Key_F3);
    EXPECT_EQ(s.pending(), 0u) << "the look-up opened";
    EXPECT_EQ(w.txtFields(C::cContacto).Text(), "Ana Paz");
}

TEST_F(Pedidos, FieldChecksStopTheSaveWithTheirMessages)
{
    FrmPedidos& w = ventana();
    ui::DialogScript s;
    s.answer(ui::vbOK);
    teclear(w.txtFields(C::cIdComprobante), "");
    esperarAviso(s, " Debe informar el Nro de Pedido!!!");
    EXPECT_TRUE(w.txtFields(C::cIdComprobante).HasFocus());
    EXPECT_FALSE(w.txtFields(C::cEmpresa).Enabled());

    teclear(w.txtFields(C::cIdComprobante), "20");
    s.answer(ui::vbOK);
    teclear(w.txtFields(C::cIdEmpresa), "99999");
    esperarAviso(s, "La empresa solicitante informada es incorrecta!!!");
    EXPECT_EQ(w.LBLDesc(0).Caption(), "...");
    EXPECT_TRUE(w.txtFields(C::cIdEmpresa).HasFocus());
    s.answer(ui::vbOK);
    teclear(w.txtFields(C::cIdEmpresa), "");
    esperarAviso(s, "Debe informar la empresa solicitante!!!");

    // GRABAR stops at the first failing box; the later ones are not checked.
    teclear(w.txtFields(C::cIdEmpresa), "11201");
    EXPECT_EQ(w.LBLDesc(0).Caption(), "Stands del Plata SA");
    w.txtFields(C::cEvento).setText("Expo Mueble");
    s.answer(ui::vbOK);
    testsupport::clickCommand(w, "GRABAR");
    esperarAviso(s, " Debe informar la empresa!!!");
    EXPECT_EQ(s.shown().size(), 4u);
    EXPECT_EQ(w.lblIdEvento->Caption(), "...") << "the event box after the failing one was not checked";
    EXPECT_TRUE(w.txtFields(C::cEmpresa).HasFocus());
    EXPECT_FALSE(w.Grabando);
    EXPECT_EQ(contar("MV_PEDIDOS"), 0);
}

TEST_F(Pedidos, DeleteAsksAndYesRemovesTheNoteAndItsFiles)
{
    pedido(3, "Tres", "8", "", "");
    archivo(3, "1", "/tmp/a.pdf", "PRE");
    archivo(3, "1", "/tmp/b.png", "BOC");
    pedido(4, "Cuatro", "8", "", "");
    archivo(4, "1", "/tmp/c.pdf", "PRE");
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "3");
    ui::DialogScript s;
    // The window's own command routine reads the word in any case.
    s.answer(ui::vbNo);
    w.UtilKor1_Comando("borrar");
    esperarPreguntaBaja(s);
    EXPECT_EQ(contar("MV_PEDIDOS"), 2);
    EXPECT_TRUE(w.Modifica);

    s.answer(ui::vbYes);
    testsupport::command(w, "BORRAR");
    EXPECT_EQ(contar("MV_PEDIDOS WHERE IdComprobante = 3"), 0);
    EXPECT_EQ(archivos(3), QStringList());
    EXPECT_EQ(archivos(4), QStringList({"PRE|1|01/02/2026|/tmp/c.pdf"}));
    EXPECT_FALSE(w.Baja);
    EXPECT_EQ(w.txtFields(C::cIdComprobante).Text(), "5");
    EXPECT_EQ(w.txtFields(C::cEmpresa).Text(), "");

    // "REPORTE" and words that are no command do nothing.
    testsupport::command(w, "REPORTE");
    w.UtilKor1_Comando("OTRO");
    EXPECT_EQ(s.shown().size(), 2u);
}

TEST_F(Pedidos, ARefusedDeleteIsNotRepeatedByTheNextSave)
{
    pedido(3, "Tres", "8", "", "");
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "3");
    // A number pasted with a letter: the database refuses the delete.
    w.txtFields(C::cIdComprobante).setText("3x");
    ui::DialogScript s;
    s.answer(ui::vbYes).answer(ui::vbOK);
    testsupport::command(w, "BORRAR");
    ASSERT_EQ(s.shown().size(), 2u) << "the question, then one box for the refusal";
    EXPECT_EQ(s.shown().back().title, "Atención");
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(contar("MV_PEDIDOS"), 1);

    // Put right and saved: the note is written, not deleted.
    w.txtFields(C::cIdComprobante).setText("3");
    w.txtFields(C::cEmpresa).setText("Tres bis");
    testsupport::clickCommand(w, "GRABAR");
    EXPECT_EQ(nota(3, "Empresa"), QStringList({"Tres bis"}));

    // A delete confirmed after a failed box check still resets the window.
    teclear(w.txtFields(C::cIdComprobante), "3");
    s.answer(ui::vbOK);
    teclear(w.txtFields(C::cIdEmpresa), "99999");
    EXPECT_TRUE(w.HayError);
    s.answer(ui::vbYes);
    testsupport::command(w, "BORRAR");
    EXPECT_EQ(contar("MV_PEDIDOS"), 0);
    EXPECT_EQ(w.txtFields(C::cIdComprobante).Text(), "1");
    EXPECT_FALSE(w.txtFields(C::cEmpresa).Enabled());
}

// A note saved with its date box left empty stores no date and shows the
// box empty again, not 01/01/1900. The command bar takes the key alone:
// Shift+F5 is its F5, "GRABAR".
TEST_F(Pedidos, ANoteWithoutADateStoresNoneAndShiftF5SavesIt)
{
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "5");
    ASSERT_TRUE(w.txtFields(C::cFecha).HasFocus());
    enter(w.txtFields(C::cFecha));
    teclear(w.txtFields(C::cIdEmpresa), "11202");
    ASSERT_TRUE(w.txtFields(C::cEmpresa).HasFocus());
    testsupport::typeText(w.txtFields(C::cEmpresa), "Luces");
    testsupport::pressKey(w.txtFields(C::cEmpresa), Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MV_PEDIDOS WHERE IdComprobante = 5 AND Fecha IS NULL"), "1");
    EXPECT_EQ(w.txtFields(C::cIdComprobante).Text(), "6") << "saved: the next number is proposed";

    teclear(w.txtFields(C::cIdComprobante), "5");
    EXPECT_TRUE(w.Modifica);
    EXPECT_EQ(w.txtFields(C::cFecha).Text(), "");
    EXPECT_EQ(w.txtFields(C::cEmpresa).Text(), "Luces");
}

// A date box that holds no date is refused by its own rule, before anything
// is written: the database is never handed a text it cannot convert.
TEST_F(Pedidos, ADateThatIsNoDateIsRefusedBeforeTheSaveAndKeepsTheNote)
{
    pedido(3, "Tres", "8", "", "Concreta");
    archivo(3, "1", "/tmp/a.pdf", "PRE");
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "3");
    w.txtFields(C::cFecha).setText("99/99/9999");
    w.txtFields(C::cEmpresa).setText("Cambiada");
    ui::DialogScript s;
    s.answer(ui::vbOK);
    testsupport::command(w, "GRABAR");
    ASSERT_EQ(s.shown().size(), 1u);
    esperarAviso(s, "La fecha informada es incorrecta!!!");
    EXPECT_TRUE(w.HayError);
    EXPECT_TRUE(w.txtFields(C::cFecha).HasFocus());
    EXPECT_EQ(w.txtFields(C::cEmpresa).Text(), "Cambiada") << "the window keeps the note";
    EXPECT_EQ(nota(3, "Empresa"), QStringList({"Tres"}));
    EXPECT_EQ(archivos(3), QStringList({"PRE|1|01/02/2026|/tmp/a.pdf"}));

    // Corrected, the next save goes through.
    teclear(w.txtFields(C::cFecha), "01042026");
    testsupport::clickCommand(w, "GRABAR");
    EXPECT_EQ(s.shown().size(), 1u);
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(nota(3, "Empresa"), QStringList({"Cambiada"}));
}

// Another workstation stores the number this new note was given: the save
// refuses it instead of writing this note and its files over that one.
TEST_F(Pedidos, ANumberStoredMeanwhileElsewhereIsNotSavedOverThatNote)
{
    FrmPedidos& w = ventana();
    ASSERT_EQ(w.txtFields(C::cIdComprobante).Text(), "1");
    enter(w.txtFields(C::cIdComprobante));
    ASSERT_TRUE(w.Nuevo);
    teclear(w.txtFields(C::cIdEmpresa), "11201");
    teclear(w.txtFields(C::cEmpresa), "Mia");
    w.SSTab1->setTab(3);
    celda(w, *w.MsFlexGrid1, 1, 2, "/tmp/mio.pdf");
    pedido(1, "Otra", "7", "", "Concreta");
    archivo(1, "1", "/tmp/otro.pdf", "PRE");
    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        esperarAviso(s, " El Nro de Pedido informado ya fue utilizado, por favor cambie el mismo y vuelva a grabar!");
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_TRUE(w.Nuevo);
    EXPECT_EQ(nota(1, "Empresa"), QStringList({"Otra"}));
    EXPECT_EQ(archivos(1), QStringList({"PRE|1|01/02/2026|/tmp/otro.pdf"}));

    // Given another number, typed and entered, the note stays as typed and
    // goes in with its file.
    teclear(w.txtFields(C::cIdComprobante), "2");
    EXPECT_TRUE(w.Nuevo);
    EXPECT_EQ(w.txtFields(C::cEmpresa).Text(), "Mia");
    EXPECT_EQ(w.txtFields(C::cIdEmpresa).Text(), "11201");
    EXPECT_EQ(w.MsFlexGrid1->TextMatrix(1, 2), "/tmp/mio.pdf");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(nota(2, "Empresa"), QStringList({"Mia"}));
    EXPECT_EQ(archivos(2), QStringList({"PRE|||/tmp/mio.pdf"}));
}

// A statement of the batch refused after others ran: nothing of the batch
// stays, neither the note's new data nor the removal of its files.
TEST_F(Pedidos, ABatchRefusedPartWayStoresNothingOfIt)
{
    pedido(3, "Tres", "8", "", "Concreta");
    archivo(3, "1", "/tmp/a.pdf", "PRE");
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "3");
    ASSERT_TRUE(w.Modifica);
    w.txtFields(C::cEmpresa).setText("Cambiada");
    // A path longer than its column: the database refuses the file's row
    // after the note's update and the removal of its files ran, and the
    // refusal reaches the window (it is no truncation to pass over).
    w.MsFlexGrid1->setTextMatrix(2, 2, "/tmp/" + QString(300, QLatin1Char('x')) + ".pdf");
    ui::DialogScript s;
    s.answer(ui::vbOK);
    testsupport::command(w, "GRABAR");
    ASSERT_EQ(s.shown().size(), 1u) << "one failure, one box";
    EXPECT_EQ(s.shown()[0].title, "Atención");
    EXPECT_EQ(s.shown()[0].prompt, "String or binary data would be truncated.");
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(nota(3, "Empresa"), QStringList({"Tres"}));
    EXPECT_EQ(archivos(3), QStringList({"PRE|1|01/02/2026|/tmp/a.pdf"}));
}

// Another copy of the program holds the database longer than the command
// timeout: the save ends in the error dialog, the one dialog of the failure,
// with Retry; Abort stores nothing, and Retry, once the database is free,
// stores the note, which the window then counts as saved.
TEST_F(Pedidos, ASaveRetriedAfterATimeOutIsStoredAndCountsAsSaved)
{
    FrmPedidos& w = ventana();
    enter(w.txtFields(C::cIdComprobante));
    teclear(w.txtFields(C::cIdEmpresa), "11201");
    teclear(w.txtFields(C::cEmpresa), "Tras la espera");
    w.SSTab1->setTab(3);
    celda(w, *w.MsFlexGrid1, 1, 2, "/tmp/plano.pdf");
    base.connection()->setCommandTimeout(1);
    const ado::ConnectionPtr otra = base.openAnother();
    testsupport::holdWriteLock(otra);
    {
        ui::DialogScript s;
        s.answer(ui::vbAbort);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_TRUE(s.shown()[0].prompt.contains("Query timeout expired")) << s.shown()[0].prompt.toStdString();
        EXPECT_EQ(s.shown()[0].buttons, ui::vbAbortRetryIgnore | ui::vbCritical);
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(contar("MV_PEDIDOS"), 0);
    EXPECT_EQ(contar("MV_PEDIDOS_ARCH"), 0);
    EXPECT_EQ(w.txtFields(C::cEmpresa).Text(), "Tras la espera");

    ui::DialogScript s;
    testsupport::retryOnceReleased(s, otra);
    testsupport::command(w, "GRABAR");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_TRUE(s.shown()[0].prompt.contains("Query timeout expired")) << s.shown()[0].prompt.toStdString();
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(nota(1, "Empresa"), QStringList({"Tras la espera"}));
    EXPECT_EQ(archivos(1), QStringList({"PRE|||/tmp/plano.pdf"}));
    EXPECT_EQ(w.txtFields(C::cIdComprobante).Text(), "2") << "ready for the next note";
}

TEST_F(Pedidos, FileCellsTakeDatesAndPathsFromTheirLookUpsAndVerOpensTheFile)
{
    testsupport::TempFolder carpeta;
    const QString ruta = carpeta.file("plano.pdf");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "1");
    w.SSTab1->setTab(3);
    ui::FlexGrid& g = *w.MsFlexGrid1;
    g.setRow(1);
    g.setCol(1);
    EXPECT_TRUE(w.UtilKor1->ConsultaHabilitada()) << "the date column has a look-up";
    ui::DialogScript s;
    s.date(QDate(2026, 3, 9));
    testsupport::command(w, "CONSULTAR");
    EXPECT_EQ(g.TextMatrix(1, 1), "09/03/2026");
    EXPECT_EQ(g.Col(), 2) << "Enter after the date goes to the path";
    s.path(ruta);
    testsupport::command(w, "CONSULTAR");
    EXPECT_EQ(g.TextMatrix(1, 2), ruta);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 0);
    // A cancelled file dialog leaves the cell as it was.
    g.setRow(1);
    g.setCol(2);
    s.path("");
    testsupport::command(w, "CONSULTAR");
    w.MsFlexGrid1->SetFocus();
    EXPECT_EQ(g.TextMatrix(1, 2), ruta);

    ui::LaunchRecorder lanzador;
    g.setRow(1);
    w.cmdVer(0).raiseClick();
    EXPECT_EQ(lanzador.opened, QStringList({ruta}));
    g.setRow(2);
    s.answer(ui::vbOK);
    w.cmdVer(0).raiseClick();
    EXPECT_EQ(s.shown().back().prompt, "La ruta especificada no es válida!!!");
    EXPECT_EQ(s.shown().back().title, "Aviso al Usuario");
    EXPECT_EQ(s.shown().back().buttons, ui::vbInformation);
    EXPECT_EQ(lanzador.opened.size(), 1);
    EXPECT_TRUE(w.cmdVer(0).Visible());
    EXPECT_FALSE(w.cmdVer(1).Visible());
}

TEST_F(Pedidos, DataSheetShowsTheNotesView)
{
    pedido(3, "Tres", "8", "", "");
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "3");
    ui::DialogScript s;
    QString sql, clave;
    long filasHoja = 0;
    s.windowOf<frmPlanillaDatos>([&](frmPlanillaDatos& p) {
        sql = p.SQL;
        clave = p.PrimaryKey;
        filasHoja = p.VmDbGrid1->TotalRegistros();
    });
    testsupport::command(w, "PLANILLA");
    EXPECT_EQ(sql, "SELECT * FROM VT_MV_PEDIDOS");
    EXPECT_EQ(clave, "IdComprobante");
    EXPECT_EQ(filasHoja, 1);
    EXPECT_EQ(w.txtFields(C::cEmpresa).Text(), "Tres") << "back on the same note";
}

TEST_F(Pedidos, Screenshot)
{
    pedido(3, "Stands del Plata", "7", "", "Probable");
    archivo(3, "1", "/tmp/plano.pdf", "PRE");
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "3");
    teclear(w.txtFields(C::cIdEmpresa), "11201");
    w.txtFields(C::cMedidas).setText("6x4");
    // A click puts the focus in the stand measures' box.
    testsupport::click(w.txtFields(C::cMedidas));
    testsupport::TempFolder carpeta;
    const QString ruta = qEnvironmentVariableIsSet("ZELTO_UPDATE_SCREENSHOTS")
        ? testsupport::sourcePath("docs/pedidos.png")
        : carpeta.file("pedidos.png");
    ASSERT_TRUE(ui::SaveScreenshot(w, ruta));
    // The picture shows the note as the window holds it.
    const QImage foto(ruta);
    ASSERT_FALSE(foto.isNull());
    for (const auto& [caja, texto] : {std::pair{C::cIdComprobante, "3"}, std::pair{C::cIdEmpresa, "11201"}}) {
        EXPECT_EQ(w.txtFields(caja).Text(), texto);
        EXPECT_TRUE(testsupport::showsAsItself(foto, w, w.txtFields(caja))) << texto;
    }
    EXPECT_EQ(testsupport::colourIn(foto, w, w.txtFields(C::cIdComprobante)), QColor(Qt::white));
}

} // namespace
