// The data sheet shown modally with a statement: what it hands its grid, the
// page size it asks for, a refused statement, and the grid's size.

#include "BaseGrid.h"

#include "grid/VmDbGrid.h"
#include "grid/frmPlanillaDatos.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Twips.h"
#include "support/RealInput.h"

#include <QHeaderView>

#include <functional>

namespace {

class Planilla : public BaseGrid {
protected:
    // Shows a fresh sheet on the statement; trabajo looks at it while shown.
    void mostrar(const QString& sql, const QString& clave, std::function<void(frmPlanillaDatos&)> trabajo,
                 std::function<void(ui::DialogScript&)> antes = nullptr)
    {
        frmPlanillaDatos p;
        p.PrimaryKey = clave;
        p.SQL = sql;
        ui::DialogScript script;
        if (antes)
            antes(script);
        bool mostrada = false;
        script.windowOf<frmPlanillaDatos>([&](frmPlanillaDatos& w) {
            mostrada = true;
            trabajo(w);
        });
        p.Show(ui::vbModal);
        EXPECT_TRUE(mostrada);
        mostrados = script.shown();
    }
    std::vector<ui::ShownDialog> mostrados;
};

TEST_F(Planilla, PagesTheStatementByTwoThousandOnIdWhenNoKeyIsGiven)
{
    filas(4100);
    mostrar(QStringLiteral("SELECT CODIGO, NOMBRE FROM MA_X"), QString(), [](frmPlanillaDatos& p) {
        VmDbGrid& g = *p.VmDbGrid1;
        EXPECT_EQ(p.Caption(), "Planilla de Datos");
        EXPECT_TRUE(g.Columnas());
        EXPECT_TRUE(g.cmdColumnas->Visible());
        EXPECT_EQ(g.PageSize(), 2000);
        EXPECT_EQ(g.PrimaryKey(), "ID") << "an empty key is cut on ID";
        EXPECT_EQ(g.SQL(), "SELECT CODIGO, NOMBRE FROM MA_X  ");
        EXPECT_EQ(g.UltimaPagina(), 3);
        EXPECT_EQ(g.cboPagSelect->ListCount(), 3);
        EXPECT_EQ(g.MsFlexGrid1->Rows(), 2001);
        EXPECT_EQ(g.MsFlexGrid1->TextMatrix(2000, 2), "Nombre 2000");
        testsupport::click(*g.cmdUltimo);
        EXPECT_EQ(g.MsFlexGrid1->Rows(), 101);
        EXPECT_EQ(g.MsFlexGrid1->TextMatrix(100, 0), "4100");
        EXPECT_EQ(g.lblPaginas->Caption(), "        Página        3 de 3");
    });
}

TEST_F(Planilla, TheCallersKeyCutsThePages)
{
    filas(3);
    QString sentencia;
    mostrar(QStringLiteral("SELECT * FROM MA_X"), QStringLiteral("CODIGO"), [&](frmPlanillaDatos& p) {
        EXPECT_EQ(p.VmDbGrid1->PrimaryKey(), "CODIGO");
        sentencia = p.VmDbGrid1->UltimaSentencia();
        EXPECT_EQ(p.VmDbGrid1->MsFlexGrid1->Rows(), 4);
    });
    EXPECT_TRUE(sentencia.contains("WHERE CODIGO NOT IN (SELECT TOP 0 CODIGO FROM MA_X")) << sentencia.toStdString();
}

TEST_F(Planilla, ARefusedStatementStillOpensTheWindow)
{
    bool abierta = false;
    mostrar(
        QStringLiteral("SELECT * FROM MA_X a inner join MA_X b on a.ID = b.ID"), QString(),
        [&](frmPlanillaDatos& p) {
            abierta = p.isVisible();
            EXPECT_FALSE(p.VmDbGrid1->Enabled());
        },
        [](ui::DialogScript& s) { s.answer(ui::vbOK); });
    EXPECT_TRUE(abierta);
    ASSERT_EQ(mostrados.size(), 2u);
    EXPECT_TRUE(mostrados[0].prompt.contains("''JOIN''"));
}

// The grid takes the window's client area, so the status line with the
// ordering stays in sight at any size.
TEST_F(Planilla, TheGridFillsTheWindowWithItsStatusLineInSight)
{
    filas(1);
    mostrar(QStringLiteral("SELECT * FROM MA_X"), QString(), [](frmPlanillaDatos& p) {
        const auto comprobar = [&p] {
            EXPECT_EQ(p.VmDbGrid1->Width(), p.ScaleWidth());
            EXPECT_EQ(p.VmDbGrid1->Height(), p.ScaleHeight());
            EXPECT_EQ(p.VmDbGrid1->Left(), 0);
            EXPECT_EQ(p.VmDbGrid1->Top(), 0);
            const QRect estado(p.VmDbGrid1->StatusBar1->mapTo(&p, QPoint(0, 0)), p.VmDbGrid1->StatusBar1->size());
            EXPECT_TRUE(p.rect().contains(estado)) << "the status line is inside the window";
        };
        comprobar();
        p.Move(p.Left(), p.Top(), 12000, 8000);
        comprobar();
        p.setWindowState(Qt::WindowMaximized);
        comprobar();
        EXPECT_EQ(p.VmDbGrid1->MsFlexGrid1->Width(), p.VmDbGrid1->Width() - 100);
    });
}

// The sheet opens showing its columns whole: each as wide as the wider of
// its header and its texts; a sort and a search keep those widths; and the
// find and ordering menus mark the mode in use.
TEST_F(Planilla, OpensWithFittedColumnsKeptAfterSortAndSearchAndMarkedMenus)
{
    filas(3);
    ejecutar(QStringLiteral("UPDATE MA_X SET NOMBRE = 'Un nombre bastante largo para la columna' WHERE ID = 2"));
    mostrar(QStringLiteral("SELECT CODIGO, NOMBRE FROM MA_X"), QString(), [](frmPlanillaDatos& p) {
        VmDbGrid& g = *p.VmDbGrid1;
        ui::FlexGrid& grilla = *g.MsFlexGrid1;
        const QFontMetrics letra(grilla.font());
        const int nombre = grilla.ColWidth(2);
        EXPECT_GE(nombre, ui::toTwipsX(letra.horizontalAdvance("Un nombre bastante largo para la columna")));
        EXPECT_GE(grilla.ColWidth(1),
                  ui::toTwipsX(QFontMetrics(grilla.horizontalHeader()->font()).horizontalAdvance("CODIGO")));
        EXPECT_GE(p.width(), ui::toPixelsX(grilla.ColWidth(1) + nombre)) << "the window shows both columns";

        grilla.setColWidth(1, 2500); // widened by the user
        grilla.setCol(2);
        testsupport::click(*g.ImgOrdenDesc);
        ASSERT_EQ(grilla.TextMatrix(1, 2), "Un nombre bastante largo para la columna");
        EXPECT_EQ(grilla.ColWidth(2), nombre);
        EXPECT_EQ(grilla.ColWidth(1), 2500);
        g.txtBuscar->setText(QStringLiteral("largo"));
        testsupport::click(*g.Toolbar1->widgetForAction(g.Toolbar1->Button(QStringLiteral("BUSCAR")).action()));
        ASSERT_EQ(grilla.Rows(), 2);
        EXPECT_EQ(grilla.ColWidth(2), nombre);
        EXPECT_EQ(grilla.ColWidth(1), 2500);

        EXPECT_EQ(g.Toolbar1->Button(1).Menu(2).Text(), "» Buscar en todas las Páginas");
        EXPECT_EQ(g.Toolbar1->Button(1).Menu(1).Text(), "Buscar en Página Actual");
        EXPECT_EQ(g.Toolbar2->Button(1).Menu(1).Text(), "» Ordemaniento Individual");
        EXPECT_EQ(g.Toolbar2->Button(1).Menu(2).Text(), "Ordenamiento Múltiple");
    });
}

// A column the user drags wider keeps its width through a sort and a
// search; the status line shows the order clause the pages are read with,
// and the search box is emptied after every search. A search that finds
// nothing leaves the header over one empty row, page 1 of 1, and no filter.
TEST_F(Planilla, DraggedWidthsOrderAndFilterStayInSight)
{
    filas(3);
    ejecutar(QStringLiteral("UPDATE MA_X SET NOMBRE = 'Un nombre largo' WHERE ID = 2"));
    mostrar(QStringLiteral("SELECT CODIGO, NOMBRE FROM MA_X"), QString(), [](frmPlanillaDatos& p) {
        VmDbGrid& g = *p.VmDbGrid1;
        ui::FlexGrid& grilla = *g.MsFlexGrid1;
        QHeaderView& cabecera = *grilla.horizontalHeader();
        // The user drags the right edge of CODIGO's header 60 pixels on.
        const int antes = cabecera.sectionSize(0);
        const int borde = cabecera.sectionViewportPosition(0) + antes - 1;
        const int y = cabecera.height() / 2;
        testsupport::pressMouse(*cabecera.viewport(), Qt::LeftButton, QPoint(borde, y));
        for (int paso = 1; paso <= 6; ++paso)
            testsupport::moveMouse(*cabecera.viewport(), QPoint(borde + 10 * paso, y));
        testsupport::releaseMouse(*cabecera.viewport(), Qt::LeftButton, QPoint(borde + 60, y));
        ASSERT_EQ(cabecera.sectionSize(0), antes + 60) << "the header did not take the drag";
        const int arrastrado = grilla.ColWidth(1);
        EXPECT_EQ(arrastrado, std::lround(ui::toTwipsX(antes + 60)));
        const int nombre = grilla.ColWidth(2);

        // Sorted descending on NOMBRE, the column picked with a click.
        testsupport::click(*grilla.viewport(), Qt::LeftButton, grilla.visualRect(grilla.model()->index(0, 1)).center());
        ASSERT_EQ(grilla.Col(), 2);
        testsupport::click(*g.ImgOrdenDesc);
        ASSERT_EQ(grilla.TextMatrix(1, 2), "Un nombre largo");
        EXPECT_EQ(cabecera.sectionSize(0), antes + 60);
        EXPECT_EQ(grilla.ColWidth(1), arrastrado);
        EXPECT_EQ(grilla.ColWidth(2), nombre);
        EXPECT_EQ(g.StatusBar1->PanelText(1), " Orden:  Order by [NOMBRE] Desc ");

        // A search typed in the box and sent with Enter.
        ASSERT_EQ(g.CboFiltroCampo->Text(), "Todos");
        testsupport::click(*g.txtBuscar);
        testsupport::typeText(*g.txtBuscar, QStringLiteral("largo"));
        testsupport::pressKey(*g.txtBuscar, Qt::Key_Return);
        ASSERT_EQ(grilla.Rows(), 2);
        EXPECT_EQ(cabecera.sectionSize(0), antes + 60);
        EXPECT_EQ(grilla.ColWidth(1), arrastrado);
        EXPECT_EQ(g.txtBuscar->Text(), "");
        EXPECT_EQ(g.StatusBar1->PanelText(1), " Orden:  Order by [NOMBRE] Desc ");

        // A second search narrows the first; refreshing drops both.
        g.CboFiltroCampo->setText(QStringLiteral("CODIGO"));
        ASSERT_EQ(g.CboFiltroCampo->Text(), "CODIGO");
        testsupport::click(*g.txtBuscar);
        testsupport::typeText(*g.txtBuscar, QStringLiteral("C002"));
        testsupport::pressKey(*g.txtBuscar, Qt::Key_Return);
        EXPECT_EQ(g.Filtro(),
                  " ( CONVERT(NVARCHAR,[CODIGO]) LIKE '%largo%' or  CONVERT(NVARCHAR,[NOMBRE]) LIKE "
                  "'%largo%')  and  CONVERT(NVARCHAR,[CODIGO]) LIKE '%C002%'");
        EXPECT_EQ(grilla.Rows(), 2);
        EXPECT_EQ(grilla.TextMatrix(1, 1), "C002");
        EXPECT_EQ(g.txtBuscar->Text(), "");
        EXPECT_EQ(g.StatusBar1->PanelText(1), " Orden:  Order by [NOMBRE] Desc ");
        testsupport::click(*g.Toolbar1->widgetForAction(g.Toolbar1->Button(QStringLiteral("ACTUALIZAR")).action()));
        EXPECT_EQ(grilla.Rows(), 4);
        EXPECT_EQ(g.StatusBar1->PanelText(1), " Orden:  Order by [NOMBRE] Desc ");

        // Nothing found: the header over one empty row, page 1 of 1, the
        // filter gone and the box empty; natural order reads " Orden: ".
        testsupport::click(*g.ImgOrdenN);
        EXPECT_EQ(g.StatusBar1->PanelText(1), " Orden: ");
        testsupport::click(*g.txtBuscar);
        testsupport::typeText(*g.txtBuscar, QStringLiteral("zzz"));
        testsupport::pressKey(*g.txtBuscar, Qt::Key_Return);
        EXPECT_EQ(grilla.Rows(), 2);
        EXPECT_EQ(grilla.TextMatrix(0, 1), "CODIGO");
        EXPECT_EQ(grilla.TextMatrix(0, 2), "NOMBRE");
        EXPECT_EQ(grilla.TextMatrix(1, 1), "");
        EXPECT_EQ(grilla.TextMatrix(1, 2), "");
        EXPECT_EQ(g.lblPaginas->Caption(), "        Página        1 de 1");
        EXPECT_EQ(g.Filtro(), "");
        EXPECT_EQ(g.txtBuscar->Text(), "");
        EXPECT_EQ(g.StatusBar1->PanelText(1), " Orden: ");
        EXPECT_EQ(grilla.ColWidth(1), arrastrado);
    });
}

} // namespace
