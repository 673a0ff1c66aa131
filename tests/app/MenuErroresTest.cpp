#include "app/MDIZelto.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/variant/VbError.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"

#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// A window that fails while it loads: from the menu the error is reported
// as an unhandled run-time error (the program then ends); from its image
// button it is passed over.
TEST(MenuErroresTest, AnErrorOfAMenuItemIsReportedAsUnhandled)
{
    int intentos = 0;
    MDIZelto::Acciones a;
    a.empresa = [&intentos] {
        ++intentos;
        throw vb::VbError(91, QStringLiteral("Object variable or With block variable not set"));
    };
    MDIZelto w(a);
    w.resize(1100, 650);
    ui::DialogScript script;
    script.answer(ui::vbOK);
    testsupport::clickMenuBar(*w.menuBar(), *w.MenuItem(QStringLiteral("MnuEmpresa")).action());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].prompt,
              QStringLiteral("Se ha producido el error '91' en tiempo de ejecución:\r\n\r\n"
                             "Object variable or With block variable not set"));
    EXPECT_EQ(script.shown()[0].buttons, ui::vbCritical);

    testsupport::click(w.Image1(0));
    EXPECT_EQ(intentos, 2);
    EXPECT_EQ(script.shown().size(), 1u);
}

} // namespace
