/*
 * Tests the main window's menu bar, its six picture buttons, their hover and press borders, and
 * the windows its menu items open. Contadores and acciones swap each action for a counter, so
 * clicks can be checked without opening real windows. BaseDelPrograma points the program's global
 * connection at a fresh test database for the tests that open real windows. It is declared before
 * an inner scope that holds the window, so each window is destroyed while the database is still in
 * place.
 */
#include "app/MDIZelto.h"
#include "app/VentanasMenu.h"
#include "data/DB_Dll.h"
#include "forms/catalogs/FrmActividades.h"
#include "forms/catalogs/FrmEspecialidades.h"
#include "forms/companies/FrmMaClientes2.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SharedForm.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"
#include "support/db/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// Number of calls to each stubbed action; tests compare these counts instead of looking for opened
// windows.
struct Contadores {
    int empresa = 0, contactos = 0, salir = 0;
};

// The lambdas capture c by reference, so c must outlive the window built from these actions; each
// test declares c before w.
MDIZelto::Acciones acciones(Contadores& c)
{
    MDIZelto::Acciones a;
    a.empresa = [&c] { ++c.empresa; };
    a.contactos = [&c] { ++c.contactos; };
    a.salir = [&c] { ++c.salir; };
    return a;
}

// A fresh database as the run's connection while the test lasts.
struct BaseDelPrograma {
    BaseDelPrograma()
    {
        // Sets both the connection and its string, so windows opened from the menu read the test
        // database.
        gBaseDatos().setgCnn(base.connection());
        gBaseDatos().gConnString = base.connectionString();
    }
    ~BaseDelPrograma()
    {
        // Clears the globals before the base member is destroyed, so nothing later reaches the
        // dead connection.
        gBaseDatos().setgCnn(nullptr);
        gBaseDatos().gConnString.clear();
    }
    testsupport::TestDatabase base;
};

// The nine items of the product line's menu bar, in their order, then this
// program's own "Acerca de".
TEST(MDIZeltoTest, MenuBarHasTheNineItemsThenAboutAndDisablesWindowsNotBuilt)
{
    Contadores c;
    MDIZelto w(acciones(c));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Menu Principal"));
    QStringList titulos;
    for (QAction* a : w.menuBar()->actions())
        titulos << a->text();
    // Nine product-line items plus the one "Acerca de" added at the end.
    ASSERT_EQ(titulos.size(), 9 + 1);
    EXPECT_EQ(
        titulos.mid(0, 9),
        (QStringList{QStringLiteral("&Empresa"), QStringLiteral("&Contactos"), QStringLiteral("&Asistentes"),
                     QStringLiteral("Ac&tividades"), QStringLiteral("Es&pecialidades"), QStringLiteral("E&ventos"),
                     QStringLiteral("&Notas de Pedido"), QStringLiteral("&Salir"), QStringLiteral("Importar")}));
    EXPECT_EQ(titulos.back(), QStringLiteral("Acerca de"));
    EXPECT_TRUE(w.MenuItem(QStringLiteral("MnuEmpresa")).Enabled());
    // Only empresa, contactos and salir are set here, and Eventos is shown but disabled; with
    // AccionesMenuPrincipal a later test finds it enabled.
    EXPECT_FALSE(w.MenuItem(QStringLiteral("MnuEventos")).Enabled());
    EXPECT_TRUE(w.MenuItem(QStringLiteral("MnuEventos")).Visible());
    w.resize(1100, 650);
    testsupport::clickMenuBar(*w.menuBar(), *w.MenuItem(QStringLiteral("MnuEmpresa")).action());
    testsupport::clickMenuBar(*w.menuBar(), *w.MenuItem(QStringLiteral("MnuEventos")).action()); // disabled: nothing
    // Only the enabled Empresa click counts, so the total is 1, not 2.
    EXPECT_EQ(c.empresa, 1);
}

TEST(MDIZeltoTest, ButtonsLabelsAndBackgroundsActAsTheMenu)
{
    Contadores c;
    MDIZelto w(acciones(c));
    const QStringList titulos{QStringLiteral("Empresas"), QStringLiteral("Contactos"),
                              QStringLiteral("Eventos"),  QStringLiteral("Notas de Pedido"),
                              QStringLiteral("Salir"),    QStringLiteral("Asistentes")};
    // Button i keeps the same index in LblTit, ImgBack and Image1: 0 is Empresas, 1 Contactos, 4
    // Salir.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w.LblTit(i).Caption(), titulos[i]);
    w.resize(1100, 650);
    // The label, the frame behind it and the image all route to the action of their index, so each
    // counter below ends at 1.
    testsupport::click(w.LblTit(4));                          // the label "Salir"
    testsupport::click(w.ImgBack(0), Qt::LeftButton, {4, 4}); // the frame behind "Empresas"
    testsupport::click(w.Image1(1));
    // There are only six buttons, so index 7 reaches no action and no counter moves.
    w.Image1_Click(7); // out of range: nothing
    EXPECT_EQ(c.salir, 1);
    EXPECT_EQ(c.empresa, 1);
    EXPECT_EQ(c.contactos, 1);
}

TEST(MDIZeltoTest, HoverAndPressBorders)
{
    Contadores c;
    MDIZelto w(acciones(c));
    w.resize(1100, 650);
    w.InicializaBordes();
    testsupport::moveMouse(w.Image1(2));
    // Hovering image 2 makes it the active button and raises the border of its background frame,
    // not of the image.
    EXPECT_EQ(w.BotonActivo(), 2);
    EXPECT_EQ(w.ImgBack(2).BorderStyle(), 1);
    testsupport::moveMouse(w.Image1(3));
    EXPECT_EQ(w.ImgBack(2).BorderStyle(), 0);
    EXPECT_EQ(w.ImgBack(3).BorderStyle(), 1);
    // Leaving every button for the MDI viewport resets the active button to -1 and lowers all six
    // frames.
    testsupport::moveMouse(*w.area()->viewport());
    EXPECT_EQ(w.BotonActivo(), -1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w.ImgBack(i).BorderStyle(), 0);
    // A press borders the image itself; the release takes that border away.
    testsupport::pressMouse(w.Image1(0));
    EXPECT_EQ(w.Image1(0).BorderStyle(), 1);
    testsupport::releaseMouse(w.Image1(0));
    EXPECT_EQ(w.Image1(0).BorderStyle(), 0);
}

// The companies and catalogue menu items open their shared windows as children of the
// main window; a second click brings back the same window.
TEST(MDIZeltoTest, CatalogueMenuItemsOpenTheirWindows)
{
    const BaseDelPrograma base;
    {
        MDIZelto w(AccionesMenuPrincipal());
        w.resize(1100, 650);
        w.show();
        struct Caso {
            const char* menu;
            const char* caption;
            // Returns nullptr when no shared instance exists, so ASSERT_NE fails if a click opened
            // nothing.
            std::function<ui::Form*()> ventana;
        };
        const Caso casos[] = {
            {"MnuEmpresa", "EMPRESAS",
             [] {
                 return ui::SharedForm<FrmMaClientes2>::exists() ? &ui::SharedForm<FrmMaClientes2>::get() : nullptr;
             }},
            {"MnuActividades", "Actividades",
             [] {
                 return ui::SharedForm<FrmActividades>::exists() ? &ui::SharedForm<FrmActividades>::get() : nullptr;
             }},
            {"MnuEspecialidades", "Especialidades",
             [] {
                 return ui::SharedForm<FrmEspecialidades>::exists() ? &ui::SharedForm<FrmEspecialidades>::get()
                                                                    : nullptr;
             }},
        };
        for (const Caso& caso : casos) {
            ui::Menu& item = w.MenuItem(QString::fromLatin1(caso.menu));
            EXPECT_TRUE(item.Enabled()) << caso.menu;
            testsupport::clickMenuBar(*w.menuBar(), *item.action());
            ui::Form* ventana = caso.ventana();
            ASSERT_NE(ventana, nullptr) << caso.menu;
            EXPECT_EQ(ventana->Caption(), QString::fromLatin1(caso.caption));
            EXPECT_TRUE(ventana->Loaded());
            ASSERT_NE(ventana->subWindow(), nullptr) << "shown inside the main window";
            EXPECT_EQ(ventana->subWindow()->mdiArea(), w.area());
            // Opened at its designed size, so its scale width equals its design width.
            EXPECT_EQ(ventana->size(), ventana->sizeHint()) << "opened at its designed size";
            EXPECT_EQ(ventana->ScaleWidth(), ventana->DesignWidth());
            testsupport::clickMenuBar(*w.menuBar(), *item.action());
            EXPECT_EQ(caso.ventana(), ventana) << "one shared instance";
            // Unloaded so the next case starts from a menu with no window open.
            ventana->Unload();
        }
        // Deletes the unloaded windows now, while w and the test database still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every edit window opened from the menu takes the keyboard in one of its
// boxes: what the user types next goes somewhere.
TEST(MDIZeltoTest, EveryEditWindowOpensWithTheKeyboardInABox)
{
    const BaseDelPrograma base;
    {
        MDIZelto w(AccionesMenuPrincipal());
        w.resize(1100, 650);
        testsupport::activate(w);
        for (const char* menu : {"MnuEmpresa", "MnuContactos", "MnuAsistentes", "MnuActividades", "MnuEspecialidades",
                                 "MnuEventos", "MnuNotaPedido"}) {
            ui::Menu& item = w.MenuItem(QString::fromLatin1(menu));
            ASSERT_TRUE(item.Enabled()) << menu;
            testsupport::clickMenuBar(*w.menuBar(), *item.action());
            QMdiSubWindow* marco = w.area()->activeSubWindow();
            ASSERT_NE(marco, nullptr) << menu;
            auto* ventana = dynamic_cast<ui::Form*>(marco->widget());
            ASSERT_NE(ventana, nullptr) << menu;
            // Activated again after the menu click, so QApplication::focusWidget reports this
            // window's focus.
            testsupport::activate(w);
            QWidget* foco = QApplication::focusWidget();
            // The focus must sit in a QLineEdit inside the window just opened, not anywhere else
            // in the main window.
            EXPECT_TRUE(foco != nullptr && ventana->isAncestorOf(foco) && qobject_cast<QLineEdit*>(foco) != nullptr)
                << menu << ": " << (foco ? foco->metaObject()->className() : "nothing");
            ventana->Unload();
            // Deleted on each pass, so the next menu's window becomes the active subwindow.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
