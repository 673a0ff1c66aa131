#include "app/MDIZelto.h"
#include "platform/ui/Simulate.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

struct Contadores {
    int empresa = 0, contactos = 0, salir = 0;
};

MDIZelto::Acciones acciones(Contadores& c)
{
    MDIZelto::Acciones a;
    a.empresa = [&c] { ++c.empresa; };
    a.contactos = [&c] { ++c.contactos; };
    a.salir = [&c] { ++c.salir; };
    return a;
}

TEST(MDIZeltoTest, MenuBarHasTheNineItemsAndDisablesWindowsNotBuilt)
{
    Contadores c;
    MDIZelto w(acciones(c));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Menu Principal"));
    QStringList titulos;
    for (QAction* a : w.menuBar()->actions())
        titulos << a->text();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("&Empresa"), QStringLiteral("&Contactos"),
                                    QStringLiteral("&Asistentes"), QStringLiteral("Ac&tividades"),
                                    QStringLiteral("Es&pecialidades"), QStringLiteral("E&ventos"),
                                    QStringLiteral("&Notas de Pedido"), QStringLiteral("&Salir"),
                                    QStringLiteral("Importar")}));
    EXPECT_TRUE(w.MenuItem(QStringLiteral("MnuEmpresa")).Enabled());
    EXPECT_FALSE(w.MenuItem(QStringLiteral("MnuEventos")).Enabled());
    EXPECT_TRUE(w.MenuItem(QStringLiteral("MnuEventos")).Visible());
    w.MenuItem(QStringLiteral("MnuEmpresa")).Click();
    w.MenuItem(QStringLiteral("MnuEventos")).Click();   // disabled: nothing
    EXPECT_EQ(c.empresa, 1);
}

TEST(MDIZeltoTest, ButtonsLabelsAndBackgroundsActAsTheMenu)
{
    Contadores c;
    MDIZelto w(acciones(c));
    const QStringList titulos{QStringLiteral("Empresas"), QStringLiteral("Contactos"), QStringLiteral("Eventos"),
                              QStringLiteral("Notas de Pedido"), QStringLiteral("Salir"), QStringLiteral("Asistentes")};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w.LblTit(i).Caption(), titulos[i]);
    ui::ClickMouse(w.LblTit(4));     // the label "Salir"
    ui::ClickMouse(w.ImgBack(0));    // the frame behind "Empresas"
    ui::ClickMouse(w.Image1(1));
    w.Image1_Click(7);       // out of range: nothing
    EXPECT_EQ(c.salir, 1);
    EXPECT_EQ(c.empresa, 1);
    EXPECT_EQ(c.contactos, 1);
}

TEST(MDIZeltoTest, HoverAndPressBorders)
{
    Contadores c;
    MDIZelto w(acciones(c));
    w.InicializaBordes();
    w.Image1_MouseMove(2);
    EXPECT_EQ(w.BotonActivo(), 2);
    EXPECT_EQ(w.ImgBack(2).BorderStyle(), 1);
    w.Image1_MouseMove(3);
    EXPECT_EQ(w.ImgBack(2).BorderStyle(), 0);
    EXPECT_EQ(w.ImgBack(3).BorderStyle(), 1);
    w.Fondo_MouseMove();
    EXPECT_EQ(w.BotonActivo(), -1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w.ImgBack(i).BorderStyle(), 0);
    w.Image1_MouseDown(0);
    EXPECT_EQ(w.Image1(0).BorderStyle(), 1);
    w.Image1_MouseUp(0);
    EXPECT_EQ(w.Image1(0).BorderStyle(), 0);
}

// Renders the main window for the README when ZELTO_SCREENSHOTS names a folder.
TEST(MDIZeltoTest, RendersHeadless)
{
    Contadores c;
    MDIZelto w(acciones(c));
    w.resize(1100, 650);
    const QPixmap fondo(QStringLiteral(ZELTO_SOURCE_DIR "/demo/imagenes/zurezevire.wmf"));
    ASSERT_FALSE(fondo.isNull()) << "the background picture is readable by Qt";
    w.area()->setBackground(QBrush(fondo.scaled(1100, 560, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
    w.show();
    w.Image1_MouseMove(0);
    QApplication::processEvents();
    const QImage imagen = w.grab().toImage();
    EXPECT_EQ(imagen.width(), 1100);
    const QString carpeta = qEnvironmentVariable("ZELTO_SCREENSHOTS");
    if (!carpeta.isEmpty())
        EXPECT_TRUE(imagen.save(QDir(carpeta).filePath(QStringLiteral("main-window.png"))));
}

} // namespace
