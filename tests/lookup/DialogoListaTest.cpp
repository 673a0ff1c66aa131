/*
 * Tests the Lib_FrmCons3 lookup form directly. Form_Load runs d.SQL against the test database,
 * fills ListView1 with one search box per column, colours stock rows, takes price headers from the
 * settings and applies the widths stored in CONSULTASLEN.VMD. Form_Unload saves widths only when
 * GrabarCfg is set. Layout figures are in twips and are divided by 15 to get pixels, so every
 * layout check allows a tolerance of one pixel. One test also checks that prepararConsultas writes
 * its mask file and leaves its size unchanged on a second call.
 */
#include "EntornoConsultas.h"
#include "ImprimirQt.h"

#include "lookup/InicioConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ScrollBar.h"
#include "support/RealInput.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

class DialogoLista : public EntornoConsultas {
protected:
    // The three articles bracket their order points: A1 has stock 5 with point 0, A2 has stock
    // equal to its point, and A3 is below it.
    DialogoLista()
    {
        ejecutar(
            "INSERT INTO MA_ARTICULOS (IdArticulo, DESCRIPCION, SUSPENDIDO) VALUES ('A1', 'Sin punto con stock', 0)");
        ejecutar("INSERT INTO MA_ARTICULOS (IdArticulo, DESCRIPCION, SUSPENDIDO) VALUES ('A2', 'Igual al punto', 0)");
        ejecutar("INSERT INTO MA_ARTICULOS (IdArticulo, DESCRIPCION, SUSPENDIDO) VALUES ('A3', 'Bajo el punto', 0)");
        ejecutar("INSERT INTO MA_STOCK (IdArticulo, IdDeposito, Stock, PuntoPedido) VALUES ('A1', '1', 5, 0)");
        ejecutar("INSERT INTO MA_STOCK (IdArticulo, IdDeposito, Stock, PuntoPedido) VALUES ('A2', '1', 10, 10)");
        ejecutar("INSERT INTO MA_STOCK (IdArticulo, IdDeposito, Stock, PuntoPedido) VALUES ('A3', '1', 3, 10)");
    }
};

} // namespace

// A1 is painted with the first level's colour and made bold. A2, which sits exactly at its point,
// is not bold. A3 takes the third level's colour.
TEST_F(DialogoLista, StockColoursOfArticleRows)
{
    Lib_FrmCons3 d;
    d.MuestraStock = "SI";
    d.StkNivel1 = vb::Variant(QStringLiteral("255"));      // red (VB colours are BGR)
    d.StkNivel3 = vb::Variant(QStringLiteral("16711680")); // blue
    d.StkNivel4 = vb::Variant(QStringLiteral(" "));        // blank: no colour
    d.SQL = "SELECT IdArticulo, DESCRIPCION, Stock, PuntoPedido FROM STK_MA_ARTICULOS ORDER BY IdArticulo";
    d.Form_Load();
    ASSERT_EQ(d.ListView1()->topLevelItemCount(), 3);
    QTreeWidgetItem* a1 = d.ListView1()->topLevelItem(0);
    EXPECT_EQ(a1->foreground(1).color(), QColor(255, 0, 0));
    EXPECT_TRUE(a1->font(1).bold());
    EXPECT_FALSE(d.ListView1()->topLevelItem(1)->font(0).bold());
    EXPECT_EQ(d.ListView1()->topLevelItem(2)->foreground(0).color(), QColor(0, 0, 255));

    // The statement has no Stock column, so no row is coloured even though MuestraStock is "SI".
    Lib_FrmCons3 sinStock; // no Stock column: nothing coloured
    sinStock.MuestraStock = "SI";
    sinStock.StkNivel4 = vb::Variant(0);
    sinStock.SQL = "SELECT IdArticulo, DESCRIPCION FROM V_MA_ARTICULOS";
    sinStock.Form_Load();
    EXPECT_EQ(sinStock.ListView1()->topLevelItemCount(), 3);
    EXPECT_FALSE(sinStock.ListView1()->topLevelItem(0)->font(0).bold());
}

// PRECIO3 takes its header from NOM_PCLASE3. The alias precio9 has no such setting and keeps its
// own name. TablaConsulta is the table after FROM.
TEST_F(DialogoLista, PriceColumnsShowTheirClassCaptions)
{
    cfg["NOM_PCLASE3"] = "Mayorista";
    Lib_FrmCons3 d;
    d.SQL = "SELECT IdArticulo, PRECIO3, PRECIO1 AS precio9 FROM V_MA_ARTICULOS";
    d.Form_Load();
    EXPECT_EQ(d.encabezados(), (QStringList{"IdArticulo", "Mayorista", "precio9"}));
    EXPECT_EQ(d.TablaConsulta(), "V_MA_ARTICULOS");
}

// Stk_ma_articulos is read as VT_MA_ARTICULOS, and its widths are found under the lowercase line
// vt_ma_articulos. setAnchoColumna counts from 1, so index 1 replaces the first width of 1500 with
// 1200. On saving, the table's line moves to the end in upper case, and the other line is kept
// before it.
TEST_F(DialogoLista, WidthsFileIsAppliedAndSavedOnlyWhenAsked)
{
    QFile f(base.folder().file("CONSULTASLEN.VMD"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"vt_ma_articulos\",\"1500|3000|\"\r\n\"OTRA\",\"1|\"\r\n");
    f.close();
    Lib_FrmCons3 d;
    d.SQL = "SELECT IdArticulo, DESCRIPCION, Stock FROM Stk_ma_articulos";
    d.Form_Load();
    EXPECT_EQ(d.TablaConsulta(), "VT_MA_ARTICULOS");
    const std::vector<double> anchos = d.anchosColumnas();
    EXPECT_EQ(anchos.at(0), 1500);
    EXPECT_EQ(anchos.at(1), 3000);
    d.Form_Unload(); // GrabarCfg off: the file stays as it was
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"vt_ma_articulos\",\"1500|3000|\"\r\n\"OTRA\",\"1|\"\r\n"));
    f.close();

    d.GrabarCfg = true;
    d.setAnchoColumna(1, 1200);
    d.Form_Unload();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray escrito = f.readAll();
    EXPECT_TRUE(escrito.startsWith("\"OTRA\",\"1|\"\r\n\"VT_MA_ARTICULOS\",\"1200|3000|")) << escrito.constData();
}

// With an empty statement there are no columns, but Valores and Cantidades still exist. A
// statement with no rows still yields its headers and one search box per column. Accepting with no
// rows returns nothing. IndiceColumna counts from 1, ignores blanks and letter case, and gives 0
// for an unknown name.
TEST_F(DialogoLista, EmptyStatementAndAQueryWithoutRows)
{
    Lib_FrmCons3 vacio;
    vacio.Form_Load();
    EXPECT_EQ(vacio.ListView1()->columnCount(), 0);
    ASSERT_NE(vacio.Valores, nullptr);
    ASSERT_NE(vacio.Cantidades, nullptr);

    Lib_FrmCons3 d;
    d.CampoDevuelto = "IdArticulo";
    d.SQL = "SELECT IdArticulo, DESCRIPCION FROM V_MA_ARTICULOS WHERE 1 = 0";
    d.Form_Load();
    EXPECT_EQ(d.encabezados(), (QStringList{"IdArticulo", "DESCRIPCION"}));
    EXPECT_EQ(d.CmbSearchCount(), 2);
    testsupport::click(*d.CmdAceptar());
    EXPECT_TRUE(d.ValorDevuelto.isEmpty());
    EXPECT_EQ(d.IndiceColumna(" descripcion "), 2);
    EXPECT_EQ(d.IndiceColumna("otra"), 0);
}

// The path returned is stored in s and masks are enabled. The file size after the second call
// equals the size after the first.
TEST_F(DialogoLista, StartUpWritesTheDefaultMaskFileOnce)
{
    Lib_ClsCons3 s;
    const QString ruta = lookup::prepararConsultas(s, base.folder().path(), "Server=sqlite");
    EXPECT_EQ(s.gRutaMascaraConsultas, ruta);
    EXPECT_TRUE(s.gUsarMascarasConsultas);
    EXPECT_EQ(QFileInfo(ruta).size(), 7 * 1202);
    lookup::prepararConsultas(s, base.folder().path(), "Server=sqlite");
    EXPECT_EQ(QFileInfo(ruta).size(), 7 * 1202);
}

// The search boxes and the window width follow the header sections. Resizing to 9000 x 6000 twips
// gives a fields strip of 328 px (4920 twips), and the list ends 405 twips above the strip's end.
TEST_F(DialogoLista, LayoutFollowsTheWindowAndTheColumns)
{
    Lib_FrmCons3 d;
    d.SQL = "SELECT IdArticulo, DESCRIPCION FROM V_MA_ARTICULOS";
    d.Form_Load();
    // each search box sits over its column, 50 twips narrower
    QHeaderView* h = d.ListView1()->header();
    // The left edge of the list's viewport in picFields coordinates. Every box position is
    // measured from it.
    const int origen = d.ListView1()->viewport()->mapTo(d.picFields(), QPoint(0, 0)).x();
    for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(d.CmbSearch(j)->x(), origen + h->sectionPosition(j)) << j;
        // 50 twips is about 3.3 px, which fits within the one-pixel tolerance.
        EXPECT_NEAR(d.CmbSearch(j)->width(), h->sectionSize(j) - 50 / 15.0, 1) << j;
    }
    // a window narrower than the screen is 280 twips wider than its list
    // (list = columns + 360), and wide enough for its three buttons side by side
    const int botones = d.CmdAceptar()->width() + d.CmdCancelar()->width() + d.CmdNueva()->width();
    EXPECT_NEAR(
        d.width(),
        std::max((h->sectionSize(0) + h->sectionSize(1)) + (360 + 280) / 15.0, botones + (100 + 600 + 150) / 15.0), 1);

    d.show();                       // a shown window lays out at every resize
    d.resize(9000 / 15, 6000 / 15); // 9000 x 6000 twips
    EXPECT_NEAR(d.picFields()->height(), (6000 - 600 - 480) / 15.0, 1);
    EXPECT_NEAR(d.ListView1()->height(), (6000 - 600 - 480 - 345 - 60) / 15.0, 1) << "down to the strip's end";
    EXPECT_NEAR(d.picFields()->width(), (9000 - 120) / 15.0, 1);
    EXPECT_NEAR(d.ListView1()->width(), (9000 - 140) / 15.0, 1);
    EXPECT_NEAR(d.Frame1()->y(), (6000 - 600 - 420) / 15.0, 1);
    EXPECT_EQ(d.Frame1()->x(), 0);
    EXPECT_EQ(d.Frame1()->width(), d.width());
    EXPECT_NEAR(d.HScroll1()->width(), (9000 - 120) / 15.0, 1);
    EXPECT_NEAR(d.CmdAceptar()->x(), 100 / 15.0, 1);
    EXPECT_NEAR(d.CmdCancelar()->x(), (d.width() - d.CmdCancelar()->width()) / 2.0, 1);
    EXPECT_NEAR(d.CmdNueva()->x(), d.width() - d.CmdNueva()->width() - 150 / 15.0, 1);

    d.CmdNueva()->hide(); // the option lists' layout
    // One extra pixel of height, because Qt sends no resize event when the size does not change.
    d.resize(9000 / 15, 6000 / 15 + 1);
    EXPECT_NEAR(d.CmdCancelar()->x(), d.width() - d.CmdCancelar()->width() - 150 / 15.0, 1);

    // One horizontal bar, the list's: the boxes follow its columns.
    EXPECT_FALSE(d.HScroll1()->isVisible());
    // Widening column 0 to 700 px overflows the list. processEvents lets the list update its
    // scroll range before the value is set, and afterwards the boxes must move with the scrolled
    // section positions.
    h->resizeSection(0, 700);
    QApplication::processEvents();
    d.ListView1()->horizontalScrollBar()->setValue(100);
    ASSERT_GT(d.ListView1()->horizontalScrollBar()->value(), 0);
    for (int j = 0; j < 2; ++j)
        EXPECT_EQ(d.CmbSearch(j)->x(), origen + h->sectionViewportPosition(j)) << j;
}
