// The data sheet shown modally with a statement: what it hands its grid, the
// page size it asks for, a refused statement, and the grid's size.

#include "BaseGrid.h"

#include "grid/VmDbGrid.h"
#include "grid/frmPlanillaDatos.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Twips.h"
#include "support/RealInput.h"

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

TEST_F(Planilla, TheGridFollowsTheWindowsOuterSize)
{
    filas(1);
    mostrar(QStringLiteral("SELECT * FROM MA_X"), QString(), [](frmPlanillaDatos& p) {
        const auto comprobar = [&p] {
            const QRect marco = p.frameGeometry();
            EXPECT_EQ(p.VmDbGrid1->Width(), static_cast<int>(ui::toTwipsX(marco.width())) - 100);
            EXPECT_EQ(p.VmDbGrid1->Height(), static_cast<int>(ui::toTwipsY(marco.height())) - 100);
            EXPECT_EQ(p.VmDbGrid1->Left(), 0);
            EXPECT_EQ(p.VmDbGrid1->Top(), 0);
        };
        comprobar();
        p.Move(p.Left(), p.Top(), 12000, 8000);
        comprobar();
        EXPECT_EQ(p.VmDbGrid1->MsFlexGrid1->Width(), p.VmDbGrid1->Width() - 100);
    });
}

} // namespace
