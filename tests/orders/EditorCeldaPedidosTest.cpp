// The in-cell editor of the order-note window's file grids, on the window
// itself, typed into as a user does.

#include "EntornoPedidos.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "support/RealInput.h"

namespace {

using EditorCeldaPedidos = EntornoPedidos;

// The date column takes its separators while typing and holds ten
// characters; Enter there commits the date and goes on to the path.
TEST_F(EditorCeldaPedidos, TheDateColumnTakesItsSeparatorsWhileTyping)
{
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "1");
    w.SSTab1->setTab(3);
    ASSERT_TRUE(w.MsFlexGrid1->HasFocus());
    celda(w, *w.MsFlexGrid1, 1, 0, "1");
    ASSERT_EQ(w.MsFlexGrid1->Col(), 1);
    testsupport::typeText(*w.MsFlexGrid1, "2");
    testsupport::typeText(*w.TxtEdit, "5121999");
    EXPECT_EQ(w.TxtEdit->Text(), "25/12/1999");
    EXPECT_EQ(w.TxtEdit->Tag(), "FECHA");
    EXPECT_EQ(w.TxtEdit->MaxLength(), 10);
    testsupport::typeText(*w.TxtEdit, "9");
    EXPECT_EQ(w.TxtEdit->Text(), "25/12/1999") << "no eleventh character";
    testsupport::pressKey(*w.TxtEdit, Qt::Key_Return);
    EXPECT_EQ(w.MsFlexGrid1->TextMatrix(1, 1), "25/12/1999");
    EXPECT_EQ(w.MsFlexGrid1->Row(), 1);
    EXPECT_EQ(w.MsFlexGrid1->Col(), 2);
}

} // namespace
