#include "app/MDIZelto.h"
#include "app/VentanasMenu.h"
#include "data/DB_Dll.h"
#include "forms/catalogs/FrmActividades.h"
#include "forms/common/FormularioEdicion.h"
#include "platform/ui/Control.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SharedForm.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"
#include "support/db/TestDatabase.h"
#include "toolkit/UtilKor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <typeinfo>
#include <gtest/gtest.h>

namespace {

// An edit window opened from the main window's menu lives inside the MDI
// area: every hot key of its command bar, pressed in the box being typed
// in, reaches the bar and no frame, menu bar or sub-window takes it first.
TEST(AtajosEnMdi, EveryHotKeyTypedInABoxReachesTheCommandBar)
{
    testsupport::TestDatabase base;
    gBaseDatos().setgCnn(base.connection());
    gBaseDatos().gConnString = base.connectionString();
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
    gBaseDatos().gConnString.clear();
}

// A window that hands its bar the key code alone reads Ctrl+F4 as F4,
// "BORRAR": there Ctrl+F4 is left to the window's frame, which closes the
// window, and never asks to delete the note.
TEST(AtajosEnMdi, CtrlF4InAWindowThatReadsTheKeyCodeAloneClosesItsFrame)
{
    testsupport::TestDatabase base;
    gBaseDatos().setgCnn(base.connection());
    gBaseDatos().gConnString = base.connectionString();
    {
        MDIZelto w(AccionesMenuPrincipal());
        w.resize(1100, 650);
        testsupport::clickMenuBar(*w.menuBar(), *w.MenuItem(QStringLiteral("MnuNotaPedido")).action());
        QPointer<QMdiSubWindow> marco = w.area()->activeSubWindow();
        ASSERT_NE(marco, nullptr);
        auto* ventana = dynamic_cast<FormularioEdicion*>(marco->widget());
        ASSERT_NE(ventana, nullptr);
        QStringList recibidos;
        ventana->UtilKor1->onComando = [&recibidos](const QString& c) { recibidos << c; };
        ventana->UtilKor1->setDetalle(true);
        testsupport::pressKey(w, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_TRUE(recibidos.isEmpty()) << recibidos.join(',').toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(marco.isNull() || !marco->isVisible()) << "the frame closed the window";
        EXPECT_TRUE(w.area()->subWindowList().isEmpty());
    }
    gBaseDatos().setgCnn(nullptr);
    gBaseDatos().gConnString.clear();
}

} // namespace

namespace {

// Whatever control of an edit window holds the focus (box, list, grid,
// check box, combo), on whatever tab it sits, F5 typed there is the bar's
// "GRABAR".
TEST(AtajosEnMdi, F5ReachesTheBarFromEveryControlThatTakesTheFocus)
{
    testsupport::TestDatabase base;
    gBaseDatos().setgCnn(base.connection());
    gBaseDatos().gConnString = base.connectionString();
    {
        MDIZelto w(AccionesMenuPrincipal());
        w.resize(1100, 650);
        testsupport::activate(w);
        for (const char* menu : {"MnuEmpresa", "MnuContactos", "MnuAsistentes", "MnuActividades",
                                 "MnuEspecialidades", "MnuEventos", "MnuNotaPedido"}) {
            SCOPED_TRACE(menu);
            testsupport::clickMenuBar(*w.menuBar(), *w.MenuItem(QString::fromLatin1(menu)).action());
            QMdiSubWindow* marco = w.area()->activeSubWindow();
            ASSERT_NE(marco, nullptr);
            auto* ventana = dynamic_cast<FormularioEdicion*>(marco->widget());
            ASSERT_NE(ventana, nullptr);
            QStringList recibidos;
            ventana->UtilKor1->onComando = [&recibidos](const QString& c) { recibidos << c; };
            ventana->DetalleOn(true);   // a row being edited: every box takes input
            QSet<const ui::Control*> probados;
            int cajas = 0;
            const auto probarVisibles = [&] {
                for (ui::Control* control : ventana->Controls()) {
                    QWidget& widget = control->widget();
                    if (probados.contains(control) || !widget.isVisible() || !widget.isEnabled()
                        || widget.focusPolicy() == Qt::NoFocus || dynamic_cast<toolkit::UtilKor*>(control))
                        continue;
                    widget.setFocus(Qt::OtherFocusReason);
                    QWidget* foco = QApplication::focusWidget();
                    if (foco != &widget && !widget.isAncestorOf(foco))
                        continue;
                    probados.insert(control);
                    cajas += dynamic_cast<ui::TextBox*>(control) != nullptr;
                    ventana->UtilKor1->setDetalle(true);
                    recibidos.clear();
                    testsupport::pressKey(w, Qt::Key_F5);
                    EXPECT_EQ(recibidos, QStringList{QStringLiteral("GRABAR")})
                        << control->Name().toStdString() << " (" << typeid(*control).name() << ")";
                }
            };
            probarVisibles();
            for (QWidget* hijo : ventana->findChildren<QWidget*>()) {
                auto* pestanas = dynamic_cast<ui::TabStrip*>(hijo);
                if (pestanas == nullptr)
                    continue;
                for (int t = 0; t < pestanas->Tabs(); ++t) {
                    if (!pestanas->TabVisible(t) || !pestanas->TabEnabled(t))
                        continue;
                    pestanas->setTab(t);
                    probarVisibles();
                }
            }
            EXPECT_GT(cajas, 0) << "the window's boxes were tried";
            ventana->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    gBaseDatos().setgCnn(nullptr);
    gBaseDatos().gConnString.clear();
}

} // namespace
