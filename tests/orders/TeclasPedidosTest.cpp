// Command keys typed in the order-note window's boxes, as a user types them.

#include "EntornoPedidos.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabStrip.h"
#include "support/CommandBar.h"
#include "support/RealInput.h"

namespace {

using TeclasPedidos = EntornoPedidos;

// F5 in a box of the "Estado" frame, with the company's name (outside the
// frame) left empty: one save, refused with one notice, the focus on the
// company's name; pressed again, again one notice.
TEST_F(TeclasPedidos, F5InABoxOfAFrameRefusedOutsideItShowsOneNotice)
{
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "20");
    teclear(w.txtFields(C::cIdEmpresa), "11201");
    ASSERT_EQ(w.LBLDesc(0).Caption(), "Stands del Plata SA");
    w.SSTab1->setTab(1);
    for (const C caja : {C::cPresupuestoInicial, C::cPresupuestoFecha}) {
        SCOPED_TRACE(caja);
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::click(w.txtFields(caja));
        ASSERT_TRUE(w.txtFields(caja).HasFocus());
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.shown()[0].prompt, " Debe informar la empresa!!!");
        EXPECT_TRUE(s.unexpected().isEmpty());
        EXPECT_TRUE(w.txtFields(C::cEmpresa).HasFocus());
        EXPECT_EQ(contar("MV_PEDIDOS"), 0);
        w.SSTab1->setTab(1);
    }
}

} // namespace
