// The grid control on a real database: loading, counting, paging, find and
// filter, ordering, page size, the fallback of an unknown column, and its
// properties and layout.

#include "BaseGrid.h"

#include "data/DB_Dll.h"
#include "grid/PropertyBag.h"
#include "grid/VmDbGrid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/variant/Conversions.h"
#include "support/RealInput.h"

#include <QScopeGuard>
#include <QTimer>
#include <cmath>
#include <memory>

namespace {

// Packed as 232*65536 + 232*256 + 192 = 15263936, the form CellBackColor returns; the find tests
// expect it on every cell a search marked.
constexpr long kRgbEncontrado = 232L * 65536 + 232L * 256 + 192;
// Packed the same way, 238*65536 + 214*256 + 238 = 15652590; the ordering test expects it on the
// header cell of a column ordered descending.
constexpr long kRgbDescendente = 238L * 65536 + 214L * 256 + 238;

// Each test gets a fresh control; rows and statements come from the BaseGrid helpers filas and
// ejecutar, whose names and codes the expectations below rely on.
class Grilla : public BaseGrid {
protected:
    // Kept in a unique_ptr so that a test can swap in a new control, as the fixed and fitted width
    // loop does, and so the resize test can lend it to a host widget.
    Grilla() : g(std::make_unique<VmDbGrid>(nullptr)) { }

    // The key, the page size and the statement are all set before LoadVmDBGrid, which reads them.
    // The defaults of 5 rows a page and key ID give, for 12 rows, pages 1 to 3.
    VmDbGrid& cargar(const QString& sql, long pageSize = 5, const QString& clave = QStringLiteral("ID"))
    {
        g->setPrimaryKey(clave);
        g->setPageSize(pageSize);
        g->setSQL(sql);
        g->LoadVmDBGrid();
        return *g;
    }
    // Reads row 0 as well, so the first entry is the header cell. In column 0 that cell holds the
    // ordinal before the page: "0" on page 1 and "10" on page 3 of a 5-row page.
    QStringList columna(int c) const
    {
        QStringList r;
        for (int f = 0; f < g->MsFlexGrid1->Rows(); ++f)
            r << g->MsFlexGrid1->TextMatrix(f, c);
        return r;
    }
    // The entries in list order, so a test can compare the whole list at once.
    QStringList combo(const ui::ComboBox& c) const
    {
        QStringList r;
        for (int i = 0; i < c.ListCount(); ++i)
            r << c.List(i);
        return r;
    }
    // Setting the combo's text only takes when the text is one of its entries, hence the assert.
    // The window is activated before SetFocus so the box really gets focus and the Return press
    // runs the search from the box.
    void buscar(const QString& campo, const QString& texto)
    {
        g->CboFiltroCampo->setText(campo);
        ASSERT_EQ(g->CboFiltroCampo->Text(), campo) << "not a search field of this statement";
        g->txtBuscar->setText(texto);
        testsupport::activate(*g);
        g->txtBuscar->SetFocus();
        testsupport::pressKey(*g->txtBuscar, Qt::Key_Return);
    }

    // A click on a button of the filter bar, by its key.
    void boton(const char* clave)
    {
        // Goes through the button's action, so the control reacts as it does to a real click on
        // the toolbar.
        testsupport::clickToolBar(*g->Toolbar1, *g->Toolbar1->Button(QString::fromLatin1(clave)).action());
    }

    // Destroyed after any widget a test body declares, which is why the resize test hands it back
    // to no parent before its host goes.
    std::unique_ptr<VmDbGrid> g;
};

// Both words are matched with blanks around them and regardless of case, so "Inner JOIN" and
// "Group By" are refused while 'xJOINx' further down passes.
TEST_F(Grilla, RefusesJoinAndGroupByWithBlanksAroundInAnyCase)
{
    ui::DialogScript script;
    // One queued answer for each refusal message; shown() records each prompt with its title and
    // buttons.
    script.answer(ui::vbOK).answer(ui::vbOK);
    cargar(QStringLiteral("SELECT * FROM MA_X a Inner JOIN MA_X b ON a.ID = b.ID"));
    cargar(QStringLiteral("SELECT NOMBRE FROM MA_X Group By NOMBRE"));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].prompt,
              "El objeto VmDbGrid no admite la palabra reservada ''JOIN'' dentro de la sentencia SQL de selección.\r\n"
              "De persistir el inconveniente comuníquese con el administrador del sistema.");
    EXPECT_EQ(script.shown()[0].title, "Aviso al Usuario");
    EXPECT_EQ(script.shown()[0].buttons, ui::vbOKOnly | ui::vbInformation);
    EXPECT_TRUE(script.shown()[1].prompt.contains("''GROUP BY''"));
    // A refused statement leaves the control disabled, until an accepted one loads.
    EXPECT_FALSE(g->Enabled());

    filas(2);
    // JOIN sits inside a literal with no blanks around it, so the statement is accepted and the
    // two rows are counted.
    cargar(QStringLiteral("SELECT * FROM MA_X WHERE NOMBRE <> 'xJOINx'"));
    EXPECT_TRUE(g->Enabled());
    EXPECT_EQ(g->TotalRegistros(), 2);
}

TEST_F(Grilla, LoadBuildsTheColumnListsTheFilterComboAndTheFirstPage)
{
    filas(12);
    cargar(QStringLiteral("SELECT * FROM MA_X"));
    // setSQL adds one trailing blank and the load a second.
    EXPECT_EQ(g->SQL(), "SELECT * FROM MA_X  ");
    EXPECT_EQ(g->Tabla(), "MA_X");
    // The date column is sent through CONVERT with style 103, the FormatDate default, and the key
    // is appended after the listed fields even though ID is listed too.
    EXPECT_EQ(g->Campos(), "[ID], [CODIGO], [NOMBRE], CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], [IMPORTE], ID");
    EXPECT_EQ(g->CamposTodos(), "[ID], [CODIGO], [NOMBRE],[ALTA], [IMPORTE], ID");
    // ALTA is the fourth field, so its zero-based ordinal 3 is recorded between bars.
    EXPECT_EQ(g->OrdinalesFecha(), "|3|");
    EXPECT_EQ(combo(*g->CboFiltroCampo), (QStringList{"Todos", "ID", "CODIGO", "NOMBRE", "ALTA"}));
    // 12 rows at 5 a page give 3 pages, listed as 1 to 3.
    EXPECT_EQ(combo(*g->cboPagSelect), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(g->lblPaginas->Caption(), "        Página        1 de 3");
    EXPECT_EQ(g->UltimaPagina(), 3);
    // Page p skips the keys of the first (p-1)*5 rows with NOT IN and takes TOP 5 of the rest; on
    // page 1 that is TOP 0.
    EXPECT_TRUE(
        g->UltimaSentencia().startsWith("SELECT  [ID], [CODIGO], [NOMBRE], CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], "
                                        "[IMPORTE], ID  FROM (SELECT TOP 5 *  FROM MA_X WHERE ID NOT IN "
                                        "(SELECT TOP 0 ID FROM MA_X"));

    ui::FlexGrid& m = *g->MsFlexGrid1;
    ASSERT_EQ(m.Rows(), 6);
    // Seven columns: the ordinal, the five fields, and the appended key.
    ASSERT_EQ(m.Cols(), 7);
    EXPECT_EQ(m.TextMatrix(0, 4), "ALTA");
    EXPECT_EQ(m.TextMatrix(1, 4), "01/01/2026");
    EXPECT_EQ(m.TextMatrix(5, 3), "Nombre 5");
    EXPECT_EQ(columna(0), (QStringList{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(m.ColWidth(6), 0) << "the appended key column is hidden";
    EXPECT_GT(m.ColWidth(1), 0) << "the listed key stays visible";
    EXPECT_TRUE(g->Enabled());
    EXPECT_FALSE(g->CmdCancel->Visible());
}

TEST_F(Grilla, ProbeSkipsLongDataAndOrderedStatementsKeepTheirOrder)
{
    filas(7);
    cargar(QStringLiteral("SELECT ID, NOTAS, NOMBRE FROM MA_X ORDER BY NOMBRE DESC"), 5);
    // NOTAS is left out of the columns; only ID, NOMBRE and the appended key remain.
    EXPECT_EQ(g->Campos(), "[ID], [NOMBRE], ID");
    EXPECT_EQ(g->OrderBy(), "") << "a load leaves the ordering as it was until a page is asked for";
    // The natural-order image takes the statement's own ORDER BY. Compared as text, "Nombre 7" is
    // the highest of the seven names, so it heads the page.
    testsupport::click(*g->ImgOrdenN);
    EXPECT_EQ(g->OrderBy(), " ORDER BY NOMBRE DESC  ");
    EXPECT_EQ(g->MsFlexGrid1->TextMatrix(1, 2), "Nombre 7");
}

TEST_F(Grilla, PageButtonsAndKeysMoveBetweenPages)
{
    filas(12);
    cargar(QStringLiteral("SELECT ID, NOMBRE FROM MA_X"));
    ui::FlexGrid& m = *g->MsFlexGrid1;

    // Going back from page 1 keeps page 1.
    testsupport::click(*g->cmdAnterior);
    testsupport::click(*g->cmdPrimero);
    EXPECT_EQ(g->PaginaActual(), 1);
    testsupport::click(*g->cmdUltimo);
    EXPECT_EQ(g->PaginaActual(), 3);
    // Page 3 holds rows 11 and 12 only; the header cell of column 0 shows 10, the rows before the
    // page.
    EXPECT_EQ(columna(0), (QStringList{"10", "11", "12"}));
    EXPECT_EQ(m.TextMatrix(2, 2), "Nombre 12");
    testsupport::click(*g->cmdSiguiente);
    // Next on the last page stays on it.
    EXPECT_EQ(g->PaginaActual(), 3);
    testsupport::click(*g->cmdPrimero);
    testsupport::click(*g->cmdSiguiente);
    EXPECT_EQ(columna(0), (QStringList{"5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(g->lblPaginas->Caption(), "        Página        2 de 3");

    m.SetFocus();
    testsupport::pressKey(m, Qt::Key_PageUp);
    EXPECT_EQ(g->PaginaActual(), 1);

    // The second Down on the last row turns the page.
    m.setRow(m.Rows() - 1);
    // The first Down on the last row only lands there; the second turns the page.
    testsupport::pressKey(m, Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 1);
    testsupport::pressKey(m, Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 2);

    // A host that clears the key code switches the paging keys off.
    g->onMSFlexGridKeyDown = [](std::int16_t& kc, std::int16_t&) { kc = 0; };
    testsupport::pressKey(m, Qt::Key_PageDown);
    EXPECT_EQ(g->PaginaActual(), 2);
}

TEST_F(Grilla, MoreThan32767PagesAreCountedAndReached)
{
    // With one row a page there are 32770 pages, past 32767, the largest 16-bit signed value.
    filas(32770);
    cargar(QStringLiteral("SELECT ID, NOMBRE FROM MA_X"), 1);
    EXPECT_EQ(g->UltimaPagina(), 32770);
    EXPECT_EQ(g->cboPagSelect->ListCount(), 32770);
    testsupport::click(*g->cmdUltimo);
    EXPECT_EQ(g->PaginaActual(), 32770);
    // The last page is reached and shows its own row, with the ordinal counted past 16 bits too.
    EXPECT_EQ(g->MsFlexGrid1->TextMatrix(1, 2), "Nombre 32770");
    EXPECT_EQ(g->MsFlexGrid1->TextMatrix(1, 0), "32770");
}

TEST_F(Grilla, PageSizeTypedOutOfRangeTakesTheNearestBound)
{
    filas(12);
    cargar(QStringLiteral("SELECT ID, NOMBRE FROM MA_X"));
    // Only digits reach the page-size box.
    testsupport::activate(*g);
    g->CboRegistros->SetFocus();
    g->CboRegistros->setText(QString());
    // Letters and the minus sign are dropped as typed; only the 7 stays.
    testsupport::typeText(*g->CboRegistros, QStringLiteral("a7-x"));
    EXPECT_EQ(g->CboRegistros->Text(), QStringLiteral("7"));

    ui::DialogScript script;
    script.answer(ui::vbOK).answer(ui::vbOK);
    g->CboRegistros->setText(QString());
    // An empty box confirmed with Return is taken as below 1: a message, then size 1, so 12 rows
    // make 12 pages.
    testsupport::pressKey(*g->CboRegistros, Qt::Key_Return);
    EXPECT_EQ(g->PageSize(), 1);
    EXPECT_EQ(g->UltimaPagina(), 12);
    g->CboRegistros->SetFocus();
    g->CboRegistros->setText(QStringLiteral("3000"));
    testsupport::pressKey(*g->CboRegistros, Qt::Key_Return);
    // 3000 is above the limit: a message, then 2000, so all 12 rows fit one page, 13 rows with the
    // header.
    EXPECT_EQ(g->PageSize(), 2000);
    EXPECT_EQ(g->MsFlexGrid1->Rows(), 13);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].prompt, "El tamaño de la página en registos no puede ser menor a 1 por página.");
    EXPECT_EQ(script.shown()[1].prompt, "El tamaño de la página en registros no puede superar los 2000 por página.");
    EXPECT_EQ(g->CboRegistros->Text(), "2000");

    // Choosing from the list applies at once: 10 a page makes 2 pages of 12 rows.
    g->CboRegistros->setListIndex(1); // "10", chosen from the list
    EXPECT_EQ(g->PageSize(), 10);
    EXPECT_EQ(combo(*g->cboPagSelect), (QStringList{"1", "2"}));
}

TEST_F(Grilla, FindInThePageColoursEveryMatchAndLeavesTheLastCurrent)
{
    filas(5);
    cargar(QStringLiteral("SELECT ID, CODIGO, NOMBRE, IMPORTE FROM MA_X"));
    // Find 1 searches the current page only: cells are coloured, and no filter is built.
    g->setFind(1);
    // The blanks around the text and its case do not matter: C002 is found in row 2, column 2.
    buscar(QStringLiteral("Todos"), QStringLiteral("  c002 "));
    ui::FlexGrid& m = *g->MsFlexGrid1;
    EXPECT_EQ(m.Row(), 2);
    EXPECT_EQ(m.Col(), 2);
    EXPECT_EQ(m.CellBackColor(), kRgbEncontrado);
    // A search in the page empties the search box afterwards.
    EXPECT_EQ(g->txtBuscar->Text(), "");
    EXPECT_EQ(g->Filtro(), "");

    // One field, the text asked for in the input box.
    ui::DialogScript script;
    script.text(QStringLiteral("Nombre"));
    // With no text in the box the control asks for it naming the field, and the queued "Nombre"
    // answers; all five names match, so the last one, row 5, ends current.
    buscar(QStringLiteral("NOMBRE"), {});
    EXPECT_EQ(script.shown().at(0).prompt,
              "Campo seleccionado: NOMBRE\r\nIngrese el texto que desea buscar para el "
              "campo seleccionado: ");
    EXPECT_EQ(m.Row(), 5);
    EXPECT_EQ(m.Col(), 3);
    m.setRow(3);
    EXPECT_EQ(m.CellBackColor(), kRgbEncontrado);
    m.setCol(1);
    // Column 1 is ID, not searched when one field is chosen, so it keeps its colour.
    EXPECT_NE(m.CellBackColor(), kRgbEncontrado);

    // The input box cancelled: every cell that is not empty is marked, the
    // key column included, and the last one stays current.
    ejecutar(QStringLiteral("UPDATE MA_X SET IMPORTE = NULL WHERE ID = 3"));
    // IMPORTE of row 3 is now Null, so that cell is empty after the reload.
    cargar(QStringLiteral("SELECT ID, CODIGO, NOMBRE, IMPORTE FROM MA_X"));
    script.text(QString());
    // The input box answered empty while searching all fields.
    buscar(QStringLiteral("Todos"), {});
    EXPECT_EQ(m.Row(), 5);
    // Column 5 is the appended, hidden key column: the last cell of the last row that has text.
    EXPECT_EQ(m.Col(), 5);
    for (int r = 1; r < m.Rows(); ++r) {
        for (int c = 1; c < m.Cols(); ++c) {
            m.setRow(r);
            m.setCol(c);
            // Each cell is coloured exactly when it has text, the ID and key columns included, and
            // the emptied IMPORTE of row 3 not.
            EXPECT_EQ(m.CellBackColor() == kRgbEncontrado, !m.TextMatrix(r, c).isEmpty()) << r << "," << c;
        }
    }
}

TEST_F(Grilla, FilterOnAllPagesAccumulatesAndRefreshDropsIt)
{
    filas(12);
    cargar(QStringLiteral("SELECT * FROM MA_X"));
    // Find 2, the default, filters across all pages: each searched field is turned to text and
    // matched with LIKE, joined with or.
    buscar(QStringLiteral("Todos"), QStringLiteral("Nombre 1"));
    EXPECT_EQ(g->Filtro(),
              " ( CONVERT(NVARCHAR,[ID]) LIKE '%Nombre 1%' or  CONVERT(NVARCHAR,[CODIGO]) LIKE '%Nombre 1%' or  "
              "CONVERT(NVARCHAR,[NOMBRE]) LIKE '%Nombre 1%' or  CONVERT(NVARCHAR,[IMPORTE]) LIKE '%Nombre 1%') ");
    // The two searches combine with and: only C010 to C012 also have a name containing "Nombre 1",
    // so 3 rows remain, led by Nombre 10.
    EXPECT_EQ(g->TotalRegistros(), 4); // 1, 10, 11, 12
    buscar(QStringLiteral("CODIGO"), QStringLiteral("C01"));
    EXPECT_TRUE(g->Filtro().endsWith(")  and  CONVERT(NVARCHAR,[CODIGO]) LIKE '%C01%'")) << g->Filtro().toStdString();
    EXPECT_EQ(g->TotalRegistros(), 3);
    EXPECT_EQ(g->MsFlexGrid1->TextMatrix(1, 3), "Nombre 10");

    // An empty text adds nothing but counts again.
    ui::DialogScript script;
    script.text(QString());
    // The cancelled input adds no condition, yet the rows are counted again with the filter as it
    // stands.
    buscar(QStringLiteral("Todos"), {});
    EXPECT_EQ(g->TotalRegistros(), 3);

    // Refresh drops the whole filter and counts all 12 rows again.
    boton("ACTUALIZAR");
    EXPECT_EQ(g->Filtro(), "");
    EXPECT_EQ(g->TotalRegistros(), 12);
}

TEST_F(Grilla, AFilterLeavingFewerPagesShowsTheLastOfThem)
{
    filas(40);
    cargar(QStringLiteral("SELECT ID, CODIGO, NOMBRE FROM MA_X"));
    // Index 6 is page 7 of the 8 that 40 rows at 5 a page make.
    g->cboPagSelect->setListIndex(6);
    EXPECT_EQ(g->PaginaActual(), 7);
    buscar(QStringLiteral("CODIGO"), QStringLiteral("C0")); // C001 .. C039: 8 pages
    // C001 to C039 are 39 rows, which still make 8 pages, so page 7 stays current.
    EXPECT_EQ(g->UltimaPagina(), 8);
    EXPECT_EQ(g->PaginaActual(), 7) << "the page is kept while it exists";
    // Only C010 to C019 remain, 10 rows in 2 pages; page 7 no longer exists, so the last page, 2,
    // is shown, starting at C015.
    buscar(QStringLiteral("CODIGO"), QStringLiteral("C01")); // C010 .. C019: 2 pages
    EXPECT_EQ(g->TotalRegistros(), 10);
    EXPECT_EQ(g->PaginaActual(), 2);
    EXPECT_EQ(g->lblPaginas->Caption(), "        Página        2 de 2");
    EXPECT_EQ(columna(0), (QStringList{"5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(g->MsFlexGrid1->TextMatrix(1, 2), "C015");
}

TEST_F(Grilla, AQuoteInTheSearchTextStaysInsideItsLiteral)
{
    filas(3);
    ejecutar(QStringLiteral("INSERT INTO MA_X (ID, CODIGO, NOMBRE) VALUES (9, 'C009', 'D''Angelo')"));
    cargar(QStringLiteral("SELECT ID, NOMBRE, CODIGO FROM MA_X"));
    buscar(QStringLiteral("NOMBRE"), QStringLiteral("D'Ang"));
    // The quote is doubled inside the literal, so the statement stays valid and finds the one
    // name.
    EXPECT_EQ(g->Filtro(), " CONVERT(NVARCHAR,[NOMBRE]) LIKE '%D''Ang%'");
    EXPECT_EQ(g->TotalRegistros(), 1);
    EXPECT_EQ(g->MsFlexGrid1->TextMatrix(1, 2), "D'Angelo");

    // A text made to break out of the literal finds nothing and drops nothing.
    buscar(QStringLiteral("NOMBRE"), QStringLiteral("x' OR 1=1 --"));
    EXPECT_EQ(g->TotalRegistros(), 0);
    boton("ACTUALIZAR");
    EXPECT_EQ(g->TotalRegistros(), 4);
}

TEST_F(Grilla, DateFieldNeedsADate)
{
    filas(30);
    cargar(QStringLiteral("SELECT * FROM MA_X"), 10);
    ui::DialogScript script;
    script.answer(ui::vbOK);
    // A text that is not a date raises a message and neither builds a filter nor clears the box.
    buscar(QStringLiteral("ALTA"), QStringLiteral("ayer"));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].prompt, "Debe Ingresar un Formato de Fecha Válido.");
    EXPECT_EQ(g->Filtro(), "");
    EXPECT_EQ(g->txtBuscar->Text(), "ayer");

    buscar(QStringLiteral("ALTA"), QStringLiteral("02/01/2026"));
    // A valid date filters ALTA for equality with the text as typed.
    EXPECT_EQ(g->Filtro(), " [ALTA] = '02/01/2026'");
    EXPECT_EQ(g->TotalRegistros(), 2); // rows 2 and 30
}

TEST_F(Grilla, OrderingByHeaderAscendingDescendingAndNatural)
{
    filas(12);
    cargar(QStringLiteral("SELECT ID, NOMBRE FROM MA_X"));
    ui::FlexGrid& m = *g->MsFlexGrid1;
    m.setCol(2);
    // The descending image orders by the current column, here column 2, NOMBRE.
    testsupport::click(*g->ImgOrdenDesc);
    EXPECT_EQ(g->OrderBy(), " Order by [NOMBRE] Desc ");
    EXPECT_EQ(g->StatusBar1->PanelText(1), " Orden:  Order by [NOMBRE] Desc ");
    // Compared as text, the order runs Nombre 9, 8, 7, 6, 5 on page 1, the current row moves to 1,
    // and the column's header cell takes the descending colour.
    EXPECT_EQ(m.TextMatrix(1, 2), "Nombre 9");
    EXPECT_EQ(m.Row(), 1);
    m.setRow(0);
    m.setCol(2);
    EXPECT_EQ(m.CellBackColor(), kRgbDescendente);

    // The order holds across pages: page 2 of the descending order.
    testsupport::click(*g->cmdSiguiente);
    // Page 2 continues the same order: 4, 3, 2, 12, 11.
    EXPECT_EQ(m.TextMatrix(1, 2), "Nombre 4");

    // Natural order: the statement has none.
    testsupport::click(*g->ImgOrdenN);
    // The statement has no ORDER BY of its own, so the natural order leaves none.
    EXPECT_EQ(g->OrderBy(), "");
    EXPECT_EQ(g->StatusBar1->PanelText(1), " Orden: ");
}

TEST_F(Grilla, MultipleOrderingFromTheMenuAccumulatesColumns)
{
    filas(6);
    ejecutar(QStringLiteral("UPDATE MA_X SET CODIGO = 'A' WHERE ID <= 3"));
    cargar(QStringLiteral("SELECT ID, CODIGO, NOMBRE FROM MA_X"));
    ui::ToolbarButton& orden = g->Toolbar2->Button(1);
    // "AllPage" switches to multiple ordering, Order 2, and marks its item with a leading "» ".
    orden.ClickMenu(QStringLiteral("AllPage"));
    EXPECT_EQ(g->Order(), 2);
    EXPECT_EQ(orden.Menu(2).Text(), "» Ordenamiento Múltiple");
    orden.ClickMenu(QStringLiteral("AllPage"));
    EXPECT_EQ(g->Order(), 2) << "the marked item changes nothing";

    ui::FlexGrid& m = *g->MsFlexGrid1;
    m.setCol(2);
    // With multiple ordering each click adds its column instead of replacing the order: CODIGO
    // ascending, then NOMBRE descending.
    testsupport::click(*g->ImgOrdenAsc);
    m.setCol(3);
    testsupport::click(*g->ImgOrdenDesc);
    EXPECT_EQ(g->OrderBy(), " Order by [CODIGO] Asc , [NOMBRE] Desc ");
    // IDs 1 to 3 share CODIGO 'A', which sorts first, so they come in descending name order before
    // rows 4 and 5.
    EXPECT_EQ(columna(3), (QStringList{"NOMBRE", "Nombre 3", "Nombre 2", "Nombre 1", "Nombre 4", "Nombre 5"}));
}

TEST_F(Grilla, AliasesReachTheTableAndAnUnknownOriginFallsBackToTheWholeStatement)
{
    filas(7);
    cargar(QStringLiteral("SELECT CODIGO, [NOMBRE] as [Razón Social] FROM MA_X"));
    EXPECT_EQ(g->MsFlexGrid1->TextMatrix(0, 2), "Razón Social");
    EXPECT_TRUE(g->UltimaSentencia().contains("[NOMBRE] as [Razón Social]"));
    // EquiCampo maps the alias back to the column it names, so a search or an order by the alias
    // reaches the table.
    EXPECT_EQ(g->EquiCampo(QStringLiteral("[Razón Social]"), false), "[NOMBRE]");
    EXPECT_EQ(g->MsFlexGrid1->Rows(), 6);

    // UPPER(NOMBRE) as Grande is taken for a column [UPPERNOMBRE]: the page
    // statement fails with 207 and the statement itself is shown unpaged.
    ui::DialogScript script;
    // The queued Ignore answers the error shown when the page statement fails.
    script.answer(ui::vbIgnore);
    cargar(QStringLiteral("SELECT CODIGO, UPPER(NOMBRE) as Grande, ID FROM MA_X"));
    EXPECT_EQ(g->UltimaSentencia(), "SELECT CODIGO, UPPER(NOMBRE) as Grande, ID FROM MA_X  ");
    // All seven rows in one unpaged view plus the header, with NOMBRE upper-cased by the statement
    // itself.
    EXPECT_EQ(g->MsFlexGrid1->Rows(), 8);
    EXPECT_EQ(g->MsFlexGrid1->TextMatrix(7, 2), "NOMBRE 7");
    // No error is left on the shared connection after the fallback.
    EXPECT_EQ(gBaseDatos().gCnn()->errors().Count(), 0);
}

TEST_F(Grilla, AnEmptyTableShowsTheHeaderOverOneEmptyRow)
{
    cargar(QStringLiteral("SELECT ID, CODIGO FROM MA_X"));
    ui::FlexGrid& m = *g->MsFlexGrid1;
    // An empty result still shows the header over one empty row, with a single page.
    EXPECT_EQ(m.Rows(), 2);
    EXPECT_EQ(m.TextMatrix(0, 1), "ID");
    EXPECT_EQ(m.TextMatrix(0, 2), "CODIGO");
    EXPECT_EQ(m.TextMatrix(1, 1), "");
    EXPECT_EQ(combo(*g->cboPagSelect), QStringList{"1"});
    EXPECT_EQ(g->lblPaginas->Caption(), "        Página        1 de 1");
    EXPECT_EQ(g->TotalRegistros(), 0);
}

TEST_F(Grilla, AFilterMatchingNothingIsDroppedForTheNextCount)
{
    filas(4);
    cargar(QStringLiteral("SELECT ID, NOMBRE, CODIGO FROM MA_X"));
    buscar(QStringLiteral("NOMBRE"), QStringLiteral("zzz"));
    // A filter that matches nothing is not kept, so the next count, such as the one after refresh,
    // sees all rows.
    EXPECT_EQ(g->Filtro(), "");
    EXPECT_EQ(g->TotalRegistros(), 0);
    EXPECT_EQ(g->MsFlexGrid1->Rows(), 2) << "the empty header, not the unfiltered rows";
    EXPECT_EQ(g->MsFlexGrid1->TextMatrix(0, 2), "NOMBRE");
    EXPECT_EQ(g->MsFlexGrid1->TextMatrix(1, 1), "");
    EXPECT_EQ(g->lblPaginas->Caption(), "        Página        1 de 1");
    boton("ACTUALIZAR");
    EXPECT_EQ(g->TotalRegistros(), 4);
}

TEST_F(Grilla, FittedColumnWidthsFollowTheLongestText)
{
    ejecutar(QStringLiteral("INSERT INTO MA_X (ID, CODIGO, NOMBRE) VALUES (1, 'C1', '1234567890123456789')"));
    ejecutar(QStringLiteral("INSERT INTO MA_X (ID, CODIGO, NOMBRE) VALUES (2, 'C2', '12345678901234567890123')"));
    // Without fixed widths a load fits each column to its longest text.
    g->setAnchoColFijo(false);
    cargar(QStringLiteral("SELECT CODIGO, NOMBRE FROM MA_X WHERE ID = 1"));
    ui::FlexGrid& m = *g->MsFlexGrid1;
    // 19 characters, below 20, get the width of as many X's plus 500; the 23 of the next load get
    // minus 500. The width follows the text's length, not its letters.
    EXPECT_EQ(m.ColWidth(2), std::lround(m.TextWidth(QString(19, 'X')) + 500));
    cargar(QStringLiteral("SELECT CODIGO, NOMBRE FROM MA_X"));
    EXPECT_EQ(m.ColWidth(2), std::lround(m.TextWidth(QString(23, 'X')) - 500));
    // Column 3 is the appended key, hidden at width 0.
    EXPECT_EQ(m.ColWidth(3), 0);
}

// With fixed widths (the default) no page load fits the columns: they keep
// the grid's own width, and a width the user gave survives the next page;
// without them every page load fits each column to its longest text.
TEST_F(Grilla, PageLoadsFitTheColumnsOnlyWithoutFixedWidths)
{
    filas(8);
    ejecutar(QStringLiteral("UPDATE MA_X SET NOMBRE = 'Un nombre mucho más largo que los otros' WHERE ID = 7"));
    for (const bool fijo : {true, false}) {
        SCOPED_TRACE(fijo ? "fixed" : "fitted");
        // A new control each pass, so the widths of the first pass do not carry over.
        g = std::make_unique<VmDbGrid>(nullptr);
        g->setAnchoColFijo(fijo);
        cargar(QStringLiteral("SELECT CODIGO, NOMBRE FROM MA_X"));
        g->show();
        ui::FlexGrid& m = *g->MsFlexGrid1;
        auto ajustado = [&m](int largo) {
            return std::lround(largo < 20 ? m.TextWidth(QString(largo, 'X')) + 500
                                          : m.TextWidth(QString(largo, 'X')) - 500);
        };
        // The width a new FlexGrid gives its columns, which fixed widths keep.
        const int inicial = ui::FlexGrid(nullptr).ColWidth(1);
        // Fitted, the first page's longest NOMBRE text is 8 characters, "Nombre 1" to "Nombre 5",
        // longer than the header.
        EXPECT_EQ(m.ColWidth(2), fijo ? inicial : ajustado(8)) << "first page";
        m.setColWidth(1, 2222); // given by the user
        testsupport::click(*g->cmdSiguiente);
        ASSERT_EQ(m.TextMatrix(2, 2), "Un nombre mucho más largo que los otros");
        // Fitted, the width set by hand is replaced: the header CODIGO, 6 characters, is longer
        // than the codes.
        EXPECT_EQ(m.ColWidth(1), fijo ? 2222 : ajustado(6));
        // Fitted, the 39-character name of row 7, on page 2, is at least 20 long and so gets minus
        // 500.
        EXPECT_EQ(m.ColWidth(2), fijo ? inicial : ajustado(39));
        EXPECT_EQ(m.ColWidth(3), 0) << "the key column stays hidden";
    }
}

TEST_F(Grilla, NewControlDefaultsAndMenuMarks)
{
    // The defaults of a control that has not loaded yet, disabled until a statement loads.
    EXPECT_EQ(g->PrimaryKey(), "ID");
    EXPECT_EQ(g->Find(), 2);
    EXPECT_EQ(g->Order(), 1);
    EXPECT_EQ(g->PageSize(), 5);
    EXPECT_EQ(g->FormatDate(), 103);
    EXPECT_EQ(g->AlignCommandBar(), 2);
    EXPECT_EQ(g->AlignFilterBar(), 1);
    EXPECT_TRUE(g->AnchoColFijo());
    EXPECT_FALSE(g->Enabled());
    g->setSQL(QStringLiteral("SELECT * FROM MA_X"));
    // setSQL keeps the text with one blank added.
    EXPECT_EQ(g->SQL(), "SELECT * FROM MA_X ");

    g->setFind(2);
    EXPECT_EQ(g->Toolbar1->Button(1).Menu(2).Text(), "» Buscar en todas las Páginas");
    EXPECT_EQ(g->Toolbar1->Button(1).Menu(1).Text(), "Buscar en Página Actual");
    g->Toolbar1->Button(1).ClickMenu(QStringLiteral("ActualPage"));
    EXPECT_EQ(g->Find(), 1);
    // The chosen item takes the "» " mark and the other gets two blanks in its place.
    EXPECT_EQ(g->Toolbar1->Button(1).Menu(1).Text(), "» Buscar en Página Actual");
    EXPECT_EQ(g->Toolbar1->Button(1).Menu(2).Text(), "  Buscar en todas las Páginas");
    // Setting the statement is recorded among the changed properties.
    EXPECT_TRUE(g->PropiedadesCambiadas().contains("SQL"));
}

TEST_F(Grilla, EventsTellTheHostOfPagesAndFittedColumns)
{
    filas(12);
    std::vector<int> paginas;
    int ajustes = 0;
    g->onCargarPagina = [&](long& PageNumber) { paginas.push_back(static_cast<int>(PageNumber)); };
    g->onColumnasAjustadas = [&] { ++ajustes; };
    cargar(QStringLiteral("SELECT ID, NOMBRE FROM MA_X"));
    testsupport::click(*g->cmdUltimo);
    boton("AJUSTACOL");
    // One event for each page load: page 1 from the load and page 3 from the last-page button.
    EXPECT_EQ(paginas, (std::vector<int>{1, 3}));
    // One fit event in all, across the load, the page turn and the AJUSTACOL button.
    EXPECT_EQ(ajustes, 1);

    // The edit box's mouse moves reach the host as its "mouse down".
    int movidas = 0;
    g->onTxtEditMouseDown = [&](std::int16_t&, std::int16_t&, float&, float&) { ++movidas; };
    // Moves over the edit box raise the host's mouse down handler; the box's own mouse down
    // handler stays unset.
    g->txtEdit1->onMouseMove(0, 0, 1, 1);
    EXPECT_EQ(movidas, 1);
    EXPECT_FALSE(g->txtEdit1->onMouseDown);
}

// Past 32,767 pages the host still reads the page it got, not a wrapped number.
TEST_F(Grilla, TheLoadedPageReachesTheHostWholePastSixteenBits)
{
    filas(32770);
    long ultima = 0;
    // PageNumber is a long, so it can hold 32770.
    g->onCargarPagina = [&](long& PageNumber) { ultima = PageNumber; };
    cargar(QStringLiteral("SELECT ID FROM MA_X"), 1);
    ASSERT_EQ(g->UltimaPagina(), 32770);
    testsupport::click(*g->cmdUltimo);
    EXPECT_EQ(ultima, 32770);
    EXPECT_EQ(g->MsFlexGrid1->TextMatrix(1, 1), "32770");
}

// A host that leaves the page size at 0 with an empty box: putting the combos
// back takes the first size of the list, and it is the size from then on.
TEST_F(Grilla, AnEmptyPageSizeIsPutBackToTheFirstOfTheList)
{
    filas(12);
    // A page size of 0 with an empty box is put back to 5, the first of the list, and the box
    // shows it.
    cargar(QStringLiteral("SELECT ID, NOMBRE FROM MA_X"), 0);
    EXPECT_EQ(g->PageSize(), 5);
    EXPECT_EQ(g->CboRegistros->Text(), "5");
    testsupport::click(*g->Toolbar1->widgetForAction(g->Toolbar1->Button(QStringLiteral("ACTUALIZAR")).action()));
    // The refresh after keeps 5 a page: 3 pages, 6 rows with the header.
    EXPECT_EQ(g->UltimaPagina(), 3);
    EXPECT_EQ(g->MsFlexGrid1->Rows(), 6);
}

// Saving skips a property that cannot be written and writes the rest.
TEST_F(Grilla, SavingSkipsAPropertyThatCannotBeWritten)
{
    // 70000 is above 32767, so this property cannot be written as an Integer.
    g->setOrdenSent(70000); // beyond an Integer
    g->setFormatDate(120);
    grid::PropertyBag bolsa;
    // The failure skips only that property: FormatDate is still written and reads back as 120.
    g->WriteProperties(bolsa);
    EXPECT_FALSE(bolsa.Contains("OrdenSent"));
    ASSERT_TRUE(bolsa.Contains("FormatDate"));
    EXPECT_EQ(vb::CLng(bolsa.ReadProperty("FormatDate")), 120);
}

TEST_F(Grilla, PropertyBagRoundTrip)
{
    grid::PropertyBag vacia;
    VmDbGrid leido(nullptr);
    // Reading an empty bag leaves the defaults in place.
    leido.ReadProperties(vacia);
    EXPECT_EQ(leido.PrimaryKey(), "ID");
    EXPECT_FALSE(leido.Columnas());
    EXPECT_FALSE(leido.OcultarOrdenar());

    g->setSQL(QStringLiteral("SELECT * FROM MA_X"));
    g->setOcultarOrdenar(true);
    g->setPageSize(40);
    grid::PropertyBag bolsa;
    g->WriteProperties(bolsa);
    // Find, Order and AlignCommandBar were left untouched and are not in the bag; PageSize was set
    // and is.
    EXPECT_FALSE(bolsa.Contains("Find"));
    EXPECT_FALSE(bolsa.Contains("Order"));
    EXPECT_FALSE(bolsa.Contains("AlignCommandBar"));
    EXPECT_TRUE(bolsa.Contains("PageSize"));
    VmDbGrid otro(nullptr);
    otro.ReadProperties(bolsa);
    EXPECT_TRUE(otro.OcultarOrdenar());
    EXPECT_EQ(otro.PageSize(), 40);
    EXPECT_EQ(otro.Find(), 2);
    EXPECT_EQ(otro.SQL(), "SELECT * FROM MA_X ") << "the stored text, without a further blank";
    // Reading Find back also puts its menu mark back.
    EXPECT_EQ(otro.Toolbar1->Button(1).Menu(2).Text(), "» Buscar en todas las Páginas");
}

TEST_F(Grilla, ResizeRulePlacesGridBarsAndProgress)
{
    // On a shown host every change of size reaches the control at once.
    QWidget anfitrion;
    g->setParent(&anfitrion);
    // The host would delete its children when it goes; handing the control back to no parent first
    // leaves g its only owner.
    const auto devolver = qScopeGuard([this] { g->setParent(nullptr); });
    anfitrion.show();
    g->Move(0, 0, 9000, 6000);
    const int s = g->StatusBar1->Height();
    // The grid takes the width less 100, and its height leaves 1000 plus the status bar.
    EXPECT_EQ(g->MsFlexGrid1->Width(), 8900);
    EXPECT_EQ(g->MsFlexGrid1->Height(), 6000 - 1000 - s);
    // The command frame starts 400 below the grid's height.
    EXPECT_EQ(g->FrmComandos->Top(), 6000 - 1000 - s + 400);
    EXPECT_EQ(g->FrmComandos->Width(), 8900);
    EXPECT_EQ(g->FrmFiltros->Width(), 8900);
    // The progress bar ends 100 from the right edge, and the cancel button sits one bar width plus
    // 100 to the left of the bar.
    EXPECT_EQ(g->Pbar->Left() + g->Pbar->Width(), 9000 - 100);
    EXPECT_EQ(g->CmdCancel->Left(), g->Pbar->Left() - (g->Pbar->Width() + 100));

    g->setAlignCommandBar(1);
    g->setAlignFilterBar(2);
    // Called directly so the new alignments apply without a change of size.
    g->UserControl_Resize();
    EXPECT_EQ(g->FrmComandos->Top(), 0);
    EXPECT_EQ(g->MsFlexGrid1->Top(), 600);
    // Commands at the top, the grid below them from 600, and the filters right under the grid.
    EXPECT_EQ(g->FrmFiltros->Top(), g->MsFlexGrid1->Height() + 600);

    g->setAlignCommandBar(5);
    const int top = g->FrmComandos->Top();
    g->Move(0, 0, 7000, 5000);
    // With alignment 5 a change of size leaves the command frame where it was and as wide as it
    // was, while the filters follow the new width, 7000 less 100.
    EXPECT_EQ(g->FrmComandos->Top(), top);
    EXPECT_EQ(g->FrmComandos->Width(), 8900);
    EXPECT_EQ(g->FrmFiltros->Width(), 6900);
}

TEST_F(Grilla, LoadShowsOrHidesTheChooserAndOrderingCommands)
{
    filas(1);
    g->setColumnas(true);
    g->setOcultarOrdenar(true);
    // The chooser and ordering settings take effect on load, hence a reload after changing them.
    cargar(QStringLiteral("SELECT * FROM MA_X"));
    EXPECT_TRUE(g->cmdColumnas->Visible());
    EXPECT_FALSE(g->Toolbar2->Visible());
    g->setColumnas(false);
    g->setOcultarOrdenar(false);
    cargar(QStringLiteral("SELECT * FROM MA_X"));
    EXPECT_FALSE(g->cmdColumnas->Visible());
    EXPECT_TRUE(g->Toolbar2->Visible());
}

// The cancel button shows while the pages are counted and takes a click
// then; the page load that ends the count clears the request.
TEST_F(Grilla, CancelIsOfferedDuringACountAndClearedByThePageThatFollows)
{
    filas(12);
    cargar(QStringLiteral("SELECT ID FROM MA_X"));
    EXPECT_FALSE(g->CmdCancel->Visible());
    // The click comes while the count lets the window answer, once the
    // button is there to be clicked.
    bool pedida = false;
    QTimer operador;
    operador.setInterval(0);
    // With interval 0 the timer fires whenever events are handled, as during the count; it waits
    // until the cancel button shows, clicks it once and stops.
    QObject::connect(&operador, &QTimer::timeout, [&] {
        if (!g->CmdCancel->Visible())
            return;
        operador.stop();
        testsupport::click(*g->CmdCancel);
        pedida = g->CancelarCarga();
    });
    operador.start();
    testsupport::activate(*g);
    g->CboRegistros->SetFocus();
    g->CboRegistros->setText(QStringLiteral("2"));
    // A new page size of 2 starts the count: 12 rows make 6 pages.
    testsupport::pressKey(*g->CboRegistros, Qt::Key_Return);
    operador.stop();
    EXPECT_TRUE(pedida) << "the click reached the cancel button during the count";
    EXPECT_EQ(g->UltimaPagina(), 6);
    EXPECT_FALSE(g->CmdCancel->Visible());
    // The page load that ends the count clears the request, so a later load is not cancelled by
    // it.
    EXPECT_FALSE(g->CancelarCarga()) << "a completed page load clears the request";
}

} // namespace
