// The column chooser on its own (filling, moving, applying, closing) and
// worked from the grid's "Columnas" button on a real table.

#include "BaseGrid.h"

#include "grid/FrmCampos.h"
#include "grid/VmDbGrid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "support/RealInput.h"

#include <QTimer>
#include <functional>

namespace {

// Lists the chooser's entries in order, with each selected entry marked by a leading asterisk.
QStringList Entradas(const FrmCampos& f)
{
    QStringList r;
    for (int i = 0; i < f.LstCampos->ListCount(); ++i)
        r << (f.LstCampos->Selected(i) ? QStringLiteral("*") : QString()) + f.LstCampos->List(i);
    return r;
}

// A short click on a move picture: the button goes up while the press is
// still repeating the move, as a person's click does.
void pulsar(QWidget& imagen)
{
    testsupport::activate(imagen);
    // A zero-delay timer fires only when events are next processed, which is after the press below
    // has started.
    QTimer::singleShot(0, &imagen, [&imagen] { testsupport::releaseMouse(imagen); });
    testsupport::pressMouse(imagen);
}

// A chooser loaded with the caller's three lists.
struct Elegir {
    // The lists are set before Load, which reads them and empties gCampos.
    Elegir(const QString& campos, const QString& sel = {}, const QString& ordinales = {})
    {
        f.gCampos = campos;
        f.gCamposSel = sel;
        f.gOrdinalSel = ordinales;
        f.Load();
    }
    FrmCampos f;
};

TEST(Columnas, LoadListsShownColumnsFirstSelectedAndHoldsBackTheKey)
{
    struct Caso {
        const char* sel;
        const char* ordinales;
        QStringList lista;
    };
    const Caso casos[] = {
        // Nothing shown yet: every column in order, the last held back.
        {"", "", {"Codigo", "Nombre", "Fecha"}},
        // Shown: Fecha then Codigo (the key last, without a position).
        {"[Fecha], [Codigo], ID", "2|0|", {"*Fecha", "*Codigo", "Nombre"}},
    };
    for (const Caso& c : casos) {
        // gCampos closes each bracketed name with a bar. Its last name, ID here, is the key held
        // back from the list.
        Elegir e(QStringLiteral("[Codigo]|[Nombre]|[Fecha]|[ID]|"), QString::fromLatin1(c.sel),
                 QString::fromLatin1(c.ordinales));
        // In the second case, ordinals 2 and 0 put Fecha and then Codigo first, both marked, and
        // the remaining entry follows unmarked.
        EXPECT_EQ(Entradas(e.f), c.lista) << c.sel;
        EXPECT_EQ(e.f.Retenido(), "ID") << c.sel;
        EXPECT_EQ(e.f.gCampos, "") << "consumed while the list is filled";
        EXPECT_EQ(e.f.LstCampos->ListIndex(), 0);
        EXPECT_FALSE(e.f.Cancelar);
    }
}

TEST(Columnas, ThePresenceTestIsACaseSensitiveSubstringOfBracketedNames)
{
    // [Fecha] is not inside [FechaAlta]; [fecha] is not [Fecha].
    Elegir e(QStringLiteral("[Fecha]|[fecha]|[FechaAlta]|[ID]|"), QStringLiteral("[FechaAlta], ID"),
             QStringLiteral("0|"));
    // Only FechaAlta is shown and marked. Fecha and fecha follow, unmarked, in their gCampos
    // order.
    EXPECT_EQ(Entradas(e.f), (QStringList{"*FechaAlta", "Fecha", "fecha"}));
}

TEST(Columnas, AnOrdinalPieceWithoutItsBarEndsTheWalk)
{
    Elegir e(QStringLiteral("[A]|[B]|[ID]|"), QStringLiteral("[B], [A], ID"), QStringLiteral("1|0"));
    EXPECT_EQ(Entradas(e.f), (QStringList{"*B", "*A"}));
}

TEST(Columnas, ApplyAllAndNoneGiveTheListsInListOrder)
{
    {
        Elegir e(QStringLiteral("[Codigo]|[Nombre]|[Fecha]|[ID]|"));
        // Entries 0 and 2 are selected and applied. The key is appended to gCamposSel, gOrdinalSel
        // lists the selected positions each closed by a bar, and gCamposOrden holds every entry in
        // list order with the key last.
        e.f.LstCampos->setSelected(0, true);
        e.f.LstCampos->setSelected(2, true);
        testsupport::click(*e.f.cmdAplicar);
        EXPECT_EQ(e.f.gCamposSel, "[Codigo], [Fecha], [ID]");
        EXPECT_EQ(e.f.gOrdinalSel, "0|2|");
        EXPECT_EQ(e.f.gCamposOrden, "[Codigo], [Nombre], [Fecha], [ID]");
        EXPECT_FALSE(e.f.Cancelar);
    }
    {
        Elegir e(QStringLiteral("[Codigo]|[Nombre]|[ID]|"));
        // With nothing selected, the selection and ordinal lists come back empty while the order
        // list stays whole.
        testsupport::click(*e.f.cmdAplicar);
        EXPECT_EQ(e.f.gCamposSel, "");
        EXPECT_EQ(e.f.gOrdinalSel, "");
        EXPECT_EQ(e.f.gCamposOrden, "[Codigo], [Nombre], [ID]");
    }
    {
        Elegir e(QStringLiteral("[Codigo]|[Nombre]|[Fecha]|[ID]|"));
        // cmdTodos selects every entry, so the selection list equals the order list.
        testsupport::click(*e.f.cmdTodos);
        EXPECT_EQ(e.f.gOrdinalSel, "0|1|2|");
        EXPECT_EQ(e.f.gCamposSel, e.f.gCamposOrden);
    }
}

TEST(Columnas, MovingTheCurrentEntryStopsAtBothEndsAndKeepsItsMark)
{
    Elegir e(QStringLiteral("[A]|[B]|[C]|[ID]|"));
    ui::ListBox& l = *e.f.LstCampos;
    l.setSelected(0, true);
    // Moving up from the top leaves the list unchanged.
    pulsar(*e.f.ImgSubir);
    EXPECT_EQ(Entradas(e.f), (QStringList{"*A", "B", "C"}));
    // Two moves down take A from position 0 to 2, and its mark moves with it.
    pulsar(*e.f.ImgBajar);
    pulsar(*e.f.ImgBajar);
    EXPECT_EQ(Entradas(e.f), (QStringList{"B", "C", "*A"}));
    EXPECT_EQ(l.ListIndex(), 2);
    // A third move down at the end does nothing; the move up then takes A to position 1.
    pulsar(*e.f.ImgBajar);
    pulsar(*e.f.ImgSubir);
    EXPECT_EQ(l.ListIndex(), 1);
    EXPECT_EQ(Entradas(e.f), (QStringList{"B", "*A", "C"}));
    testsupport::click(*e.f.cmdAplicar);
    // A is selected at position 1, so the ordinals read 1|.
    EXPECT_EQ(e.f.gCamposSel, "[A], [ID]");
    EXPECT_EQ(e.f.gOrdinalSel, "1|");
    EXPECT_EQ(e.f.gCamposOrden, "[B], [A], [C], [ID]") << "the held-back key stays last";
}

TEST(Columnas, CloseLeavesTheCallersListsAndSaysCancelled)
{
    Elegir e(QStringLiteral("[A]|[B]|[ID]|"), QStringLiteral("[B], ID"), QStringLiteral("0|"));
    // The close picture's hover look comes with the mouse over it and goes
    // over the title or the background.
    testsupport::moveMouse(*e.f.ImgCancelar);
    EXPECT_TRUE(e.f.Shape1->Visible());
    testsupport::moveMouse(*e.f.Label1);
    EXPECT_FALSE(e.f.Shape1->Visible());
    testsupport::moveMouse(*e.f.ImgCancelar);
    // Point 2, 200 of the form is background, away from both the picture and the title.
    testsupport::moveMouse(e.f, {2, 200});
    EXPECT_FALSE(e.f.Shape1->Visible());

    // A selection made before closing is dropped, and the caller's lists stay as they were given.
    e.f.LstCampos->setSelected(1, true);
    testsupport::click(*e.f.ImgCancelar);
    EXPECT_TRUE(e.f.Cancelar);
    EXPECT_EQ(e.f.gCamposSel, "[B], ID");
    EXPECT_EQ(e.f.gOrdinalSel, "0|");
    EXPECT_EQ(e.f.gCampos, "");
    EXPECT_FALSE(e.f.isVisible());
}

// ---- The grid's "Columnas" button ---------------------------------------------------------

class ColumnasGrilla : public BaseGrid {
protected:
    // Twelve rows at five per page, the Columnas button turned on, and page 2 shown, so that the
    // tests can see the page kept.
    ColumnasGrilla()
    {
        filas(12);
        g.setPageSize(5);
        g.setColumnas(true);
        g.setSQL(QStringLiteral("SELECT CODIGO, NOMBRE, ALTA, IMPORTE FROM MA_X"));
        g.LoadVmDBGrid();
        testsupport::click(*g.cmdSiguiente);
    }
    // Opens the chooser with the button; trabajo works it while it is shown.
    FrmCampos* columnas(std::function<void(FrmCampos&)> trabajo,
                        std::function<void(ui::DialogScript&)> despues = nullptr)
    {
        ui::DialogScript script;
        FrmCampos* visto = nullptr;
        // The hook runs while the chooser is shown. It copies the entries and the selection
        // received before trabajo changes them.
        script.windowOf<FrmCampos>([&](FrmCampos& f) {
            visto = &f;
            entradas = Entradas(f);
            recibido = f.gCamposSel;
            trabajo(f);
        });
        // despues adds script steps after the chooser's hook, for dialogs that come later.
        if (despues)
            despues(script);
        // The click returns once the chooser has closed and the grid has acted on its answer.
        testsupport::click(*g.cmdColumnas);
        mostrados = script.shown();
        return visto;
    }
    QStringList encabezados() const
    {
        // Column 0 is the row-number column, so headers are read from column 1.
        QStringList r;
        for (int c = 1; c < g.MsFlexGrid1->Cols(); ++c)
            r << g.MsFlexGrid1->TextMatrix(0, c);
        return r;
    }
    VmDbGrid g{nullptr};
    QStringList entradas;
    QString recibido;
    std::vector<ui::ShownDialog> mostrados;
};

TEST_F(ColumnasGrilla, AChoiceRebuildsTheListsAndReloadsTheCurrentPage)
{
    EXPECT_TRUE(g.cmdColumnas->Visible());
    columnas([](FrmCampos& f) {
        // NOMBRE and ALTA, ALTA moved first.
        f.LstCampos->setListIndex(2);
        pulsar(*f.ImgSubir);
        pulsar(*f.ImgSubir);
        for (int i = 0; i < f.LstCampos->ListCount(); ++i)
            f.LstCampos->setSelected(i, f.LstCampos->List(i) == "ALTA" || f.LstCampos->List(i) == "NOMBRE");
        testsupport::click(*f.cmdAplicar);
    });
    EXPECT_EQ(entradas, (QStringList{"CODIGO", "NOMBRE", "ALTA", "IMPORTE"})) << "the key held back";
    // A date column is selected through CONVERT with style 103, which gives dd/mm/yyyy texts such
    // as 06/01/2026 below.
    EXPECT_EQ(g.CamposSel(), " CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], [NOMBRE], ID");
    EXPECT_EQ(g.CamposElegidos(), "[ALTA], [NOMBRE], ID");
    EXPECT_EQ(g.OrdinalSel(), "0|2|");
    EXPECT_EQ(g.Campos(), "[CODIGO], [NOMBRE],convert(nvarchar,[ALTA],103) as [ALTA], [IMPORTE], ID");
    EXPECT_EQ(g.OrdenSent(), 0);
    EXPECT_EQ(g.PaginaActual(), 2) << "the page stays";
    EXPECT_EQ(encabezados(), (QStringList{"ALTA", "NOMBRE", "ID"}));
    // Page 2 starts with row 6: ALTA 6 January 2026 and Nombre 6.
    EXPECT_EQ(g.MsFlexGrid1->TextMatrix(1, 1), "06/01/2026");
    EXPECT_EQ(g.MsFlexGrid1->TextMatrix(1, 2), "Nombre 6");
    // The key column comes last, with width 0.
    EXPECT_EQ(g.MsFlexGrid1->ColWidth(3), 0);

    // The next opening shows the chosen columns first, selected.
    columnas([](FrmCampos& f) { testsupport::click(*f.ImgCancelar); });
    // The chooser receives the chosen list and shows those entries first, marked.
    EXPECT_EQ(recibido, "[ALTA], [NOMBRE], ID");
    EXPECT_EQ(entradas, (QStringList{"*ALTA", "*NOMBRE", "CODIGO", "IMPORTE"}));
    EXPECT_EQ(g.CamposSel(), " CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], [NOMBRE], ID");
}

TEST_F(ColumnasGrilla, CancellingChangesNothing)
{
    const QString campos = g.Campos();
    columnas([](FrmCampos& f) {
        f.LstCampos->setSelected(0, true);
        testsupport::click(*f.ImgCancelar);
    });
    // The selection made before cancelling leaves no trace on the grid.
    EXPECT_EQ(g.CamposSel(), "");
    EXPECT_EQ(g.Campos(), campos);
    EXPECT_EQ(g.OrdinalSel(), "");
    EXPECT_EQ(encabezados(), (QStringList{"CODIGO", "NOMBRE", "ALTA", "IMPORTE", "ID"}));
    EXPECT_EQ(g.PaginaActual(), 2);
}

TEST_F(ColumnasGrilla, AChoiceOfNothingShowsTheKeyAlone)
{
    // The probe of no column fails: the data layer says so, and the sheet
    // goes on with the key alone.
    columnas([](FrmCampos& f) { testsupport::click(*f.cmdAplicar); },
             [](ui::DialogScript& s) { s.answer(ui::vbIgnore); });
    // Two dialogs: the chooser, then the data layer's error message, answered with vbIgnore.
    ASSERT_EQ(mostrados.size(), 2u);
    EXPECT_TRUE(mostrados[1].prompt.startsWith("Ha ocurrido el Siguiente Error ("))
        << mostrados[1].prompt.toStdString();
    // The grid falls back to the key alone.
    EXPECT_EQ(g.CamposSel(), "ID");
    EXPECT_EQ(g.CamposElegidos(), "ID");
    EXPECT_EQ(encabezados(), QStringList{"ID"});
}

} // namespace
