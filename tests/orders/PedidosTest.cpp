#include "EntornoPedidos.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Simulate.h"
#include "platform/ui/TabStrip.h"
#include "toolkit/UtilKor.h"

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
    ui::TypeText(w.txtFields(C::cFecha), "05032026");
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
    ui::TypeText(w.txtFields(C::cSeguimiento), "Llamar");
    enter(w.txtFields(C::cSeguimiento));
    EXPECT_TRUE(w.txtFields(C::cSeguimiento).HasFocus()) << "the follow-up keeps the focus on Enter";
    EXPECT_EQ(w.txtFields(C::cSeguimiento).Text(), "Llamar");

    w.SSTab1->setTab(3);
    EXPECT_TRUE(w.MsFlexGrid1->HasFocus());
    celda(w, *w.MsFlexGrid1, 1, 0, "1");
    EXPECT_EQ(w.MsFlexGrid1->Col(), 1);
    ui::TypeText(*w.MsFlexGrid1, "0");
    ui::TypeText(*w.TxtEdit, "2022026");
    EXPECT_EQ(w.TxtEdit->Text(), "02/02/2026");
    ui::PressKey(*w.TxtEdit, ui::vbKeyReturn);
    EXPECT_EQ(w.MsFlexGrid1->Col(), 2);
    ui::TypeText(*w.MsFlexGrid1, "/");
    ui::TypeText(*w.TxtEdit, "tmp/plano.pdf");
    ui::PressKey(*w.TxtEdit, ui::vbKeyReturn);
    EXPECT_EQ(w.MsFlexGrid1->Rows(), 3) << "Enter on the last row's path appends a row";
    EXPECT_EQ(w.MsFlexGrid1->Row(), 2);
    EXPECT_EQ(w.MsFlexGrid1->Col(), 0);
    celda(w, *w.MsFlexGrid1, 2, 0, "2"); // a number and no path: not saved
    w.SSTab1->setTab(4);
    celda(w, *w.MSFlexGrid2, 1, 2, "/tmp/boceto.png");
    EXPECT_EQ(filas(*w.MsFlexGrid1), QStringList({"1|02/02/2026|/tmp/plano.pdf", "2||"}));

    w.UtilKor1_Comando("GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(nota(1, "Empresa, IdEmpresa, Contacto, IdEvento, EventoLibre, Medidas_Stand, Estado, "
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

} // namespace
