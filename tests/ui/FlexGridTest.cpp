/*
 * Tests FlexGrid, a grid addressed by Row, Col and TextMatrix. Its fixed row and column are shown
 * as Qt headers and the other cells as the model, so with one of each fixed, model cell (r,c) is
 * grid cell (r+1,c+1). The tests trace the order of events for moves made by code, keyboard and
 * mouse. They also check geometry in twips, row insertion and removal, batched updates with Redraw
 * off, runs of column texts, and filling from a GridSource. Bad rows, bad columns and refused
 * removals throw vb::VbError with a number.
 */
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridSource.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Simulate.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/variant/VbError.h"

#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "Printers.h"

namespace {

// A grid of 20 rows x 4 columns (one fixed row and column) whose events are
// traced as "Event(Row,Col)".
struct TracedGrid {
    // The form is declared before the grid, so it exists when the grid is created with it as
    // parent.
    ui::Form form{"frmGrid", 6000, 3000};
    ui::FlexGrid* grid = new ui::FlexGrid(&form);
    QStringList trace;

    TracedGrid()
    {
        grid->Move(0, 0, 6000, 3000);
        grid->setRows(20);
        grid->setCols(4);
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 4; ++c)
                grid->setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        auto log = [this](const char* name) {
            // Row and Col are read when the event fires, which shows whether the event sees the
            // old cell or the new one.
            return [this, name] { trace << QStringLiteral("%1(%2,%3)").arg(name).arg(grid->Row()).arg(grid->Col()); };
        };
        grid->onLeaveCell = log("LeaveCell");
        grid->onEnterCell = log("EnterCell");
        grid->onRowColChange = log("RowColChange");
        grid->onSelChange = log("SelChange");
        grid->onGotFocus = log("GotFocus");
        grid->onClick = log("Click");
        grid->onKeyDown = [this](int& KeyCode, int) { trace << QStringLiteral("KeyDown %1").arg(KeyCode); };
        grid->onKeyPress = [this](int& KeyAscii) { trace << QStringLiteral("KeyPress %1").arg(KeyAscii); };
    }
};

TEST(FlexGrid, CodeSettingRowOrColRaisesCellEventsInOrder)
{
    TracedGrid t;
    // A new grid starts on the first cell that is not fixed, 1,1.
    EXPECT_EQ(t.grid->Row(), 1);
    EXPECT_EQ(t.grid->Col(), 1);
    t.grid->setRow(3);
    // LeaveCell reports the old cell. EnterCell, RowColChange and SelChange follow, in that order,
    // with the new one.
    EXPECT_EQ(t.trace, (QStringList{"LeaveCell(1,1)", "EnterCell(3,1)", "RowColChange(3,1)", "SelChange(3,1)"}));
    t.trace.clear();
    t.grid->setRow(3); // no move, no events
    t.grid->setCol(2);
    EXPECT_EQ(t.trace, (QStringList{"LeaveCell(3,1)", "EnterCell(3,2)", "RowColChange(3,2)", "SelChange(3,2)"}));
    EXPECT_EQ(t.grid->Text(), "3,2");

    // LeaveCell sees the old cell: an in-cell editor writes back through Text.
    t.grid->onLeaveCell = [&] { t.grid->setText("edited"); };
    t.grid->setRow(5);
    // The handler wrote to 3,2, the cell being left, and not to the new row.
    EXPECT_EQ(t.grid->TextMatrix(3, 2), "edited");
    EXPECT_EQ(t.grid->TextMatrix(5, 2), "5,2");

    // Fixed cells can be addressed from code (a header's colour).
    t.grid->setRow(0);
    // Code may move to fixed row 0 and format it.
    t.grid->setCellBackColor(0xD2F6D9);
    EXPECT_EQ(t.grid->CellBackColor(), 0xD2F6D9);
    // With 20 rows, valid rows are 0 to 19.
    EXPECT_THROW(t.grid->setRow(20), vb::VbError);
    EXPECT_THROW(t.grid->setCol(-1), vb::VbError);
}

TEST(FlexGrid, KeyboardMovesRaiseKeyDownThenCellEvents)
{
    TracedGrid t;
    // Each key raises KeyDown first, then the cell events of the move.
    ui::PressKey(*t.grid, ui::vbKeyDown);
    ui::PressKey(*t.grid, ui::vbKeyRight);
    EXPECT_EQ(t.trace,
              (QStringList{"KeyDown 40", "LeaveCell(1,1)", "EnterCell(2,1)", "RowColChange(2,1)", "SelChange(2,1)",
                           "KeyDown 39", "LeaveCell(2,1)", "EnterCell(2,2)", "RowColChange(2,2)", "SelChange(2,2)"}));
    // Up from the first data row stays below the fixed row; letters do not jump.
    t.grid->setRow(1);
    t.trace.clear();
    // Up from row 1 raises KeyDown but no move, because row 0 is fixed.
    ui::PressKey(*t.grid, ui::vbKeyUp);
    ui::TypeText(*t.grid, "9");
    EXPECT_EQ(t.grid->Row(), 1);
    // "9" raises KeyDown and KeyPress with its ASCII code 57 and does not move.
    EXPECT_EQ(t.trace, (QStringList{"KeyDown 38", "KeyDown 57", "KeyPress 57"}));
    // A KeyDown that zeroes the code keeps the cell.
    t.grid->onKeyDown = [](int& KeyCode, int) { KeyCode = 0; };
    // Zeroing KeyCode in KeyDown cancels the move.
    ui::PressKey(*t.grid, ui::vbKeyDown);
    EXPECT_EQ(t.grid->Row(), 1);
}

TEST(FlexGrid, MouseClickMovesThenClicks)
{
    TracedGrid t;
    t.form.show();
    // Model index (2,1) is grid cell 3,2, because the fixed row and column are headers.
    const QRect cell = t.grid->visualRect(t.grid->model()->index(2, 1)); // row 3, col 2
    ui::ClickMouse(*t.grid->viewport(), ui::vbLeftButton, cell.center().x(), cell.center().y());
    EXPECT_EQ(t.trace,
              (QStringList{"LeaveCell(1,1)", "EnterCell(3,2)", "RowColChange(3,2)", "SelChange(3,2)", "Click(3,2)"}));
    EXPECT_EQ(t.grid->MouseRow(), 3);
    EXPECT_EQ(t.grid->MouseCol(), 2);
    // A click on the header row: MouseRow 0, the current cell stays.
    t.trace.clear();
    // A click at the same x on the header row sets MouseRow 0 and MouseCol 2, but raises only
    // Click and no cell events.
    ui::ClickMouse(*t.grid->horizontalHeader()->viewport(), ui::vbLeftButton, cell.center().x(), 3);
    EXPECT_EQ(t.grid->MouseRow(), 0);
    EXPECT_EQ(t.grid->MouseCol(), 2);
    EXPECT_EQ(t.trace, QStringList{"Click(3,2)"});
}

TEST(FlexGrid, FocusAndDoubleClick)
{
    TracedGrid t;
    ui::TextBox other(&t.form);
    other.SetFocus();
    t.grid->onLostFocus = [&] { t.trace << "LostFocus"; };
    t.grid->onDblClick = [&] { t.trace << "DblClick"; };
    t.grid->SetFocus();
    t.form.show();
    // Model index (0,0) is grid cell 1,1, the current cell, so the click raises no cell events.
    const QRect cell = t.grid->visualRect(t.grid->model()->index(0, 0));
    ui::DoubleClickMouse(*t.grid->viewport(), cell.center().x(), cell.center().y());
    other.SetFocus();
    // GotFocus comes once, before the click, although SetFocus was called before the form was
    // shown.
    EXPECT_EQ(t.trace, (QStringList{"GotFocus(1,1)", "Click(1,1)", "DblClick", "LostFocus"}));
}

TEST(FlexGrid, GeometryInTwips)
{
    TracedGrid t;
    t.form.show();
    t.grid->setColWidth(0, 600);
    t.grid->setColWidth(1, 1500);
    t.grid->setRowHeight(0, 300);
    t.grid->setRow(2);
    t.grid->setCol(2);
    const int frame = t.grid->frameWidth();
    const double tx = ui::TwipsPerPixelX();
    const double ty = ui::TwipsPerPixelY();
    // CellLeft for column 2 is the frame plus the pixel widths of columns 0 and 1, converted to
    // twips, within one pixel.
    EXPECT_NEAR(t.grid->CellLeft(), (frame + ui::toPixelsX(600) + ui::toPixelsX(1500)) * tx, tx);
    // The header takes the 300 twips given to row 0. Row 1 has the height of the first model row.
    EXPECT_NEAR(t.grid->CellTop(), (frame + ui::toPixelsY(300) + t.grid->rowHeight(0)) * ty, ty);
    EXPECT_EQ(t.grid->CellWidth(), 960);
    EXPECT_EQ(t.grid->ColWidth(1), 1500);

    // Width 0 hides a column but keeps its cells.
    t.grid->setColWidth(3, 0);
    // Grid column 3 is model column 2.
    EXPECT_TRUE(t.grid->isColumnHidden(2));
    EXPECT_EQ(t.grid->ColWidth(3), 0);
    // A hidden column keeps its texts.
    EXPECT_EQ(t.grid->TextMatrix(4, 3), "4,3");
    EXPECT_GT(t.grid->TextWidth("XXXX"), t.grid->TextWidth("XX"));
}

TEST(FlexGrid, TopRowScrollsAndRaisesScroll)
{
    TracedGrid t;
    t.form.show();
    int scrolls = 0;
    t.grid->onScroll = [&] { ++scrolls; };
    EXPECT_EQ(t.grid->TopRow(), 1);
    t.grid->setTopRow(5);
    EXPECT_EQ(t.grid->TopRow(), 5);
    EXPECT_EQ(scrolls, 1);
    // rowAt(0) gives the model row at the top of the viewport, and model row 4 is grid row 5.
    EXPECT_EQ(t.grid->rowAt(0), 4); // view row 4 is grid row 5
}

TEST(FlexGrid, AddItemRemoveItemAndClear)
{
    TracedGrid t;
    // Tabs split the text across columns from 0, so the leading tab leaves column 0 empty.
    t.grid->AddItem("\tuno\tdos");
    EXPECT_EQ(t.grid->Rows(), 21);
    EXPECT_EQ(t.grid->TextMatrix(20, 1), "uno");
    EXPECT_EQ(t.grid->TextMatrix(20, 2), "dos");
    t.grid->setRow(5);
    t.grid->setCellBackColor(255);
    // After the insert at row 2, the colour set on row 5 has moved down to row 6 with its row.
    t.grid->AddItem("x", 2); // insert: later rows and their formats move down
    EXPECT_EQ(t.grid->TextMatrix(2, 0), "x");
    EXPECT_EQ(t.grid->TextMatrix(3, 0), "2,0");
    t.grid->setRow(6);
    EXPECT_EQ(t.grid->CellBackColor(), 255);
    // Removing the inserted row restores the old texts and goes back to 21 rows.
    t.grid->RemoveItem(2);
    EXPECT_EQ(t.grid->TextMatrix(2, 0), "2,0");
    EXPECT_EQ(t.grid->Rows(), 21);

    // Clear empties the texts but keeps the row count.
    t.grid->Clear();
    EXPECT_EQ(t.grid->TextMatrix(3, 3), "");
    EXPECT_EQ(t.grid->Rows(), 21);

    // The last non-fixed row cannot be removed, as in MSFlexGrid.
    t.grid->setRows(2);
    try {
        t.grid->RemoveItem(1);
        FAIL() << "the last data row was removed";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 30015);
    }
    EXPECT_EQ(t.grid->Rows(), 2);
}

TEST(FlexGrid, HeadersShowTheFixedRowAndColumn)
{
    TracedGrid t;
    // Horizontal section 1 is fixed row 0 at grid column 2, "0,2". Vertical section 1 is the fixed
    // column at grid row 2, "2,0".
    EXPECT_EQ(t.grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "0,2");
    EXPECT_EQ(t.grid->model()->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "2,0");
    // 20 rows minus the fixed one leave 19 model rows.
    EXPECT_EQ(t.grid->model()->rowCount(), 19);
    // With no fixed column, all 4 columns move into the model and the row header is hidden. Col
    // stays 1.
    t.grid->setFixedCols(0);
    EXPECT_EQ(t.grid->model()->columnCount(), 4);
    EXPECT_FALSE(t.grid->verticalHeader()->isVisibleTo(t.grid));
    EXPECT_EQ(t.grid->Col(), 1);
}

TEST(FlexGrid, RedrawOffBatchesChanges)
{
    TracedGrid t;
    t.grid->setRedraw(false);
    // With Redraw off, 100001 rows give 100000 model rows once redraw is turned back on.
    t.grid->setRows(100001);
    for (int r = 1; r < t.grid->Rows(); r += 1000)
        t.grid->setTextMatrix(r, 1, "v");
    t.grid->setRedraw(true);
    EXPECT_EQ(t.grid->model()->rowCount(), 100000);
    // Model row 1000 is grid row 1001, one of the rows written in steps of 1000.
    EXPECT_EQ(t.grid->model()->index(1000, 0).data().toString(), "v");
}

TEST(FlexGrid, ColumnTextsAreSetAndAnnouncedOnce)
{
    TracedGrid t;
    QStringList announced;
    QObject::connect(
        t.grid->model(), &QAbstractItemModel::headerDataChanged, [&](Qt::Orientation o, int first, int last) {
            announced
                << QStringLiteral("header %1 %2-%3").arg(o == Qt::Vertical ? "rows" : "cols").arg(first).arg(last);
        });
    QObject::connect(
        t.grid->model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& a, const QModelIndex& b) {
            announced << QStringLiteral("cells %1,%2-%3,%4").arg(a.row()).arg(a.column()).arg(b.row()).arg(b.column());
        });
    QStringList ordinals;
    for (int r = 0; r < 20; ++r)
        ordinals << QString::number(r + 100);
    // Texts for rows 1 to 19 of the fixed column become row headers 0 to 18, announced as one
    // range.
    t.grid->setColumnTexts(0, 0, ordinals); // the fixed column: the row headers
    EXPECT_EQ(t.grid->TextMatrix(0, 0), "100");
    EXPECT_EQ(t.grid->model()->headerData(18, Qt::Vertical, Qt::DisplayRole).toString(), "119");
    // Rows 5 to 7 of grid column 2 are model rows 4 to 6 of model column 1, announced as one
    // dataChanged.
    t.grid->setColumnTexts(2, 5, {"a", "b", "c"});
    EXPECT_EQ(t.grid->TextMatrix(7, 2), "c");
    EXPECT_EQ(t.grid->TextMatrix(8, 2), "8,2");
    // Row 0 of column 3 goes to horizontal header section 2, and row 1 goes to model cell 0,2.
    t.grid->setColumnTexts(3, 0, {"TITULO", "x"}); // the header row and one cell
    EXPECT_EQ(t.grid->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "TITULO");
    EXPECT_EQ(announced, QStringList({"header rows 0-18", "cells 4,1-6,1", "header cols 2-2", "cells 0,2-0,2"}));

    // A run past the last row is refused before any text is written.
    try {
        // Starting at row 19, two texts would need a row 20. Row 19 is left unchanged, which shows
        // nothing was written.
        t.grid->setColumnTexts(1, 19, {"x", "y"});
        FAIL() << "texts past the last row were accepted";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 30009);
    }
    EXPECT_EQ(t.grid->TextMatrix(19, 1), "19,1");
}

// A recordset stand-in: rows of texts.
class Rows : public ui::GridSource {
public:
    Rows(QStringList names, std::vector<QStringList> rows) : names_(std::move(names)), rows_(std::move(rows)) { }
    int FieldCount() const override { return static_cast<int>(names_.size()); }
    QString FieldName(int i) const override { return names_[i]; }
    // AtEnd holds once at_ passes the last row, and FieldText may be called only before that.
    bool AtEnd() const override { return at_ >= rows_.size(); }
    QString FieldText(int i) const override { return rows_[at_][i]; }
    void MoveNext() override { ++at_; }

private:
    QStringList names_;
    std::vector<QStringList> rows_;
    std::size_t at_ = 0;
};

TEST(FlexGrid, DataSourceFillsNamesAndRows)
{
    TracedGrid t;
    Rows source({"CODIGO", "NOMBRE"}, {{"1", "Ana"}, {"2", "Luis"}, {"3", "Eva"}});
    // Field names fill fixed row 0 from column 1, and each record fills one row: 1+3 rows and 1+2
    // columns, with the fixed column left empty.
    t.grid->setDataSource(source, 2);
    EXPECT_EQ(t.grid->Rows(), 4);
    EXPECT_EQ(t.grid->Cols(), 3); // the fixed column stays in front
    EXPECT_EQ(t.grid->TextMatrix(0, 1), "CODIGO");
    EXPECT_EQ(t.grid->TextMatrix(3, 2), "Eva");
    EXPECT_EQ(t.grid->TextMatrix(1, 0), "");
    EXPECT_EQ(t.grid->Row(), 1);

    Rows empty({"A"}, {});
    // An empty source still leaves the fixed row with its name and one empty data row, 2 rows in
    // all.
    t.grid->setDataSource(empty);
    EXPECT_EQ(t.grid->Rows(), 2);
    EXPECT_EQ(t.grid->TextMatrix(0, 1), "A");
}

} // namespace
