#include "app/MDIZelto.h"
#include "app/VentanasMenu.h"
#include "data/DB_Dll.h"
#include "forms/catalogs/FrmActividades.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SharedForm.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"
#include "support/db/TestDatabase.h"
#include "toolkit/UtilKor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// An edit window opened from the main window's menu lives inside the MDI
// area: every hot key of its command bar, pressed in the box being typed
// in, reaches the bar and no frame, menu bar or sub-window takes it first.
TEST(AtajosEnMdi, EveryHotKeyTypedInABoxReachesTheCommandBar)
{
    testsupport::TestDatabase base;
    gBaseDatos().setgCnn(base.connection());
    {
        MDIZelto w(AccionesMenuPrincipal());
        w.resize(1100, 650);
        testsupport::clickMenuBar(*w.menuBar(), *w.MenuItem(QStringLiteral("MnuActividades")).action());
        ASSERT_TRUE(ui::SharedForm<FrmActividades>::exists());
        FrmActividades& v = ui::SharedForm<FrmActividades>::get();
        ASSERT_EQ(w.area()->activeSubWindow(), v.subWindow());
        QStringList recibidos;
        v.UtilKor1->onComando = [&recibidos](const QString& c) { recibidos << c; };

        const struct {
            Qt::Key tecla;
            Qt::KeyboardModifiers mods;
            bool detalle;   // edit state (true) or idle (false)
            const char* comando;
        } casos[] = {
            {Qt::Key_F2, Qt::NoModifier, false, "NUEVO"},
            {Qt::Key_F3, Qt::NoModifier, false, "CONSULTAR"},
            {Qt::Key_F4, Qt::NoModifier, true, "BORRAR"},
            {Qt::Key_Delete, Qt::ControlModifier, true, "BORRAR"},
            {Qt::Key_F5, Qt::NoModifier, true, "GRABAR"},
            {Qt::Key_F6, Qt::NoModifier, true, "REPORTE"},
            {Qt::Key_F8, Qt::NoModifier, true, "PLANILLA"},
            {Qt::Key_Escape, Qt::NoModifier, true, "CANCELAR"},
            {Qt::Key_F10, Qt::NoModifier, false, "CERRAR"},
            {Qt::Key_F4, Qt::ControlModifier, false, "CERRAR"},
        };
        ui::TextBox& clave = v.txtFields(0);
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.comando);
            clave.SetFocus();
            v.UtilKor1->setDetalle(caso.detalle);
            v.UtilKor1->setConsultaHabilitada(true);
            recibidos.clear();
            testsupport::pressKey(clave, caso.tecla, caso.mods);
            EXPECT_EQ(recibidos, QStringList{QString::fromLatin1(caso.comando)});
            EXPECT_TRUE(ui::SharedForm<FrmActividades>::exists()) << "the window is still open";
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
        }
        // While a row is edited "CERRAR" is not offered: Ctrl+F4 leaves the
        // window open, as the bar says, instead of closing its frame.
        clave.SetFocus();
        v.UtilKor1->setDetalle(true);
        recibidos.clear();
        testsupport::pressKey(clave, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_TRUE(recibidos.isEmpty());
        ASSERT_TRUE(ui::SharedForm<FrmActividades>::exists());
        EXPECT_FALSE(v.subWindow()->isHidden());
        v.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    gBaseDatos().setgCnn(nullptr);
}

} // namespace
