#include "ConVentanaPrincipal.h"
#include "app/MDIZelto.h"
#include "app/VentanasMenu.h"
#include "data/DB_Dll.h"
#include "forms/common/FormularioEdicion.h"
#include "platform/ui/Control.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menu.h"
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
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// The main window on a fresh database; an edit window opened from its menu
// hands its commands to `recibidos` instead of acting on them (unless told
// otherwise).
class AtajosEnMdi : public ConVentanaPrincipal {
protected:
    // The window of a menu item, chosen on the menu bar; null (and a failed
    // test) when no edit window opened.
    // With `contar` the window's commands go to `recibidos`; without, they act.
    FormularioEdicion* abrir(const char* menu, bool contar = true)
    {
        testsupport::clickMenuBar(*principal->menuBar(), *principal->MenuItem(QString::fromLatin1(menu)).action());
        QMdiSubWindow* marco = principal->area()->activeSubWindow();
        auto* ventana = marco != nullptr ? dynamic_cast<FormularioEdicion*>(marco->widget()) : nullptr;
        EXPECT_NE(ventana, nullptr) << menu;
        if (ventana != nullptr && contar)
            ventana->UtilKor1->onComando = [this](const QString& c) { recibidos << c; };
        return ventana;
    }
    void pulsar(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        recibidos.clear();
        testsupport::pressKey(*principal, tecla, mods);
    }

    QStringList recibidos;
};

// An edit window opened from the main window's menu lives inside the MDI
// area: every hot key of its command bar, pressed in the box being typed
// in, reaches the bar and no frame, menu bar or sub-window takes it first.
TEST_F(AtajosEnMdi, EveryHotKeyTypedInABoxReachesTheCommandBar)
{
    FormularioEdicion* v = abrir("MnuActividades");
    ASSERT_NE(v, nullptr);
    QPointer<QMdiSubWindow> marco = v->subWindow();
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        bool detalle; // edit state (true) or idle (false)
        const char* comando;
    } casos[] = {
        {Qt::Key_F2, Qt::NoModifier, false, "NUEVO"},   {Qt::Key_F3, Qt::NoModifier, false, "CONSULTAR"},
        {Qt::Key_F4, Qt::NoModifier, true, "BORRAR"},   {Qt::Key_Delete, Qt::ControlModifier, true, "BORRAR"},
        {Qt::Key_F5, Qt::NoModifier, true, "GRABAR"},   {Qt::Key_F6, Qt::NoModifier, true, "REPORTE"},
        {Qt::Key_F8, Qt::NoModifier, true, "PLANILLA"}, {Qt::Key_Escape, Qt::NoModifier, true, "CANCELAR"},
        {Qt::Key_F10, Qt::NoModifier, false, "CERRAR"}, {Qt::Key_F4, Qt::ControlModifier, false, "CERRAR"},
    };
    ui::TextBox& clave = v->txtFields(0);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.comando);
        clave.SetFocus();
        v->UtilKor1->setDetalle(caso.detalle);
        v->UtilKor1->setConsultaHabilitada(true);
        pulsar(caso.tecla, caso.mods);
        EXPECT_EQ(recibidos, QStringList{QString::fromLatin1(caso.comando)});
        ASSERT_FALSE(marco.isNull()) << "the window is still open";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
    }

    // While a row is edited "CERRAR" is not offered: Ctrl+F4 leaves the
    // window open, as the bar says, instead of closing its frame.
    clave.SetFocus();
    v->UtilKor1->setDetalle(true);
    pulsar(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(recibidos.isEmpty());
    ASSERT_FALSE(marco.isNull());
    EXPECT_TRUE(marco->isVisible());
}

// The windows that hand their bar the key code alone (Shift+F5 is F5).
constexpr const char* kVentanasSoloCodigo[] = {"MnuNotaPedido", "MnuEventos", "MnuEmpresa"};

// There Ctrl+F4 is never read as F4, "BORRAR": the window closes itself,
// with a row shown or not, on every platform (X11 gives the frame no
// Ctrl+F4 shortcut), and never asks to delete the row.
TEST_F(AtajosEnMdi, CtrlF4InAWindowThatReadsTheKeyCodeAloneClosesIt)
{
    for (const char* menu : kVentanasSoloCodigo) {
        for (const bool detalle : {true, false}) {
            SCOPED_TRACE(std::string(menu) + (detalle ? " editing" : " idle"));
            FormularioEdicion* v = abrir(menu);
            ASSERT_NE(v, nullptr);
            QPointer<QMdiSubWindow> marco = v->subWindow();
            v->UtilKor1->setDetalle(detalle);
            pulsar(Qt::Key_F4, Qt::ControlModifier);
            EXPECT_TRUE(recibidos.isEmpty()) << recibidos.join(',').toStdString();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(marco.isNull() || !marco->isVisible()) << "the window closed";
            EXPECT_TRUE(principal->area()->subWindowList().isEmpty());
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no question was asked";
        }
    }
}

// Ctrl+Supr is "BORRAR", as the button's tooltip says, in every edit window:
// the box it is typed in keeps its text (no word deleted), and plain Supr
// stays with the box.
TEST_F(AtajosEnMdi, CtrlSuprDeletesTheRowAndLeavesTheBoxAlone)
{
    for (const char* menu : {"MnuNotaPedido", "MnuEventos", "MnuEmpresa", "MnuActividades"}) {
        SCOPED_TRACE(menu);
        FormularioEdicion* v = abrir(menu);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->UtilKor1->Boton(toolkit::UtilKor::Borrar)->toolTip(), QStringLiteral("Borrar (F4, Ctrl+Supr)"));
        ui::TextBox& clave = v->txtFields(0);
        clave.SetFocus();
        v->UtilKor1->setDetalle(true);
        clave.setText(QStringLiteral("12 34"));
        testsupport::pressKey(clave, Qt::Key_Home);
        pulsar(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(recibidos, QStringList{QStringLiteral("BORRAR")});
        EXPECT_EQ(clave.Text(), QStringLiteral("12 34"));
        pulsar(Qt::Key_Delete);
        EXPECT_TRUE(recibidos.isEmpty()) << recibidos.join(',').toStdString();
        EXPECT_EQ(clave.Text(), QStringLiteral("2 34"));
        v->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Whatever control of an edit window holds the focus (box, list, grid,
// check box, combo), on whatever tab or inside whatever frame it sits, F5
// typed there runs the window's own "GRABAR" exactly once, also when the
// save moves the focus elsewhere (to the box it refuses) while the key is
// still on its way out of a frame.
TEST_F(AtajosEnMdi, F5SavesOnceFromEveryControlThatTakesTheFocus)
{
    for (const char* menu : {"MnuEmpresa", "MnuContactos", "MnuAsistentes", "MnuActividades", "MnuEspecialidades",
                             "MnuEventos", "MnuNotaPedido"}) {
        SCOPED_TRACE(menu);
        ui::DialogScript avisos;
        avisos.answerEveryMessage([](const ui::ShownDialog& d) { return ui::MsgBoxAnswers(d.buttons).front(); });
        FormularioEdicion* ventana = abrir(menu, false);
        ASSERT_NE(ventana, nullptr);
        // The window's own command runs; each "GRABAR" it receives is counted.
        int grabar = 0;
        ventana->UtilKor1->onComando = [ventana, &grabar](const QString& c) {
            grabar += c == QLatin1String("GRABAR");
            ventana->UtilKor1_Comando(c);
        };
        QSet<const ui::Control*> probados;
        int cajas = 0;
        const auto probarVisibles = [&] {
            for (ui::Control* control : ventana->Controls()) {
                QWidget& widget = control->widget();
                ventana->DetalleOn(true); // a row being edited: every box takes input
                if (probados.contains(control) || !widget.isVisible() || !widget.isEnabled()
                    || widget.focusPolicy() == Qt::NoFocus || dynamic_cast<toolkit::UtilKor*>(control))
                    continue;
                widget.setFocus(Qt::OtherFocusReason);
                QWidget* foco = QApplication::focusWidget();
                if (foco != &widget && !widget.isAncestorOf(foco))
                    continue;
                probados.insert(control);
                cajas += dynamic_cast<ui::TextBox*>(control) != nullptr;
                grabar = 0;
                testsupport::pressKey(*principal, Qt::Key_F5);
                EXPECT_EQ(grabar, 1) << "saves run by one F5 in " << control->Name().toStdString() << " ("
                                     << typeid(*control).name() << ")";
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
        EXPECT_GT(cajas, 1) << "the window's boxes were tried";
        EXPECT_TRUE(avisos.unexpected().isEmpty());
        ventana->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
