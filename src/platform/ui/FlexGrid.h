#pragma once

#include "platform/ui/Control.h"

#include <QHash>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class GridSource;
class FlexGridModel;

// A grid with MSFlexGrid semantics over a Qt table view.
//
// Rows and columns are counted from 0 including the fixed ones; Row and Col
// address the current cell, Text and the cell properties act on it. Widths
// and heights are in twips; a column of width 0 is hidden. The first fixed
// row and the first fixed column show as the view's headers, so they stay in
// place while the cells scroll (further fixed rows/columns scroll, shaded).
//
// Events (std::function members, see Control.h), in MSFlexGrid's order when
// the current cell moves, by the keyboard, the mouse or code setting Row or
// Col: LeaveCell (Row/Col/Text still address the old cell), EnterCell,
// RowColChange, SelChange; then Scroll if the view scrolled. Code setting a
// Row or Col equal to the current one raises nothing. Click comes on mouse
// release after the cell events, DblClick on a double click; MouseRow and
// MouseCol give the cell under the mouse.
class FlexGrid : public QTableView, public Control {
public:
    using Control::setEnabled;
    using Control::setVisible;

    enum Alignment {
        flexAlignLeftTop = 0,
        flexAlignLeftCenter = 1,
        flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3,
        flexAlignCenterCenter = 4,
        flexAlignCenterBottom = 5,
        flexAlignRightTop = 6,
        flexAlignRightCenter = 7,
        flexAlignRightBottom = 8,
        flexAlignGeneral = 9,
    };
    enum SelectionModeValue { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };

    explicit FlexGrid(QWidget* parent);
    ~FlexGrid() override;

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int mode);

    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The texts of one column from firstRow down, as that many TextMatrix
    // assignments, with one repaint for them all.
    void setColumnTexts(int col, int firstRow, const QStringList& texts);
    // The numbers firstNumber, firstNumber + 1, ... down one column from
    // firstRow to the last row, written into the cells' own storage.
    void setColumnNumbers(int col, int firstRow, qint64 firstNumber);
    QString TextArray(int index) const;
    void setTextArray(int index, const QString& text);

    int ColWidth(int col) const;
    void setColWidth(int col, int twips); // 0 hides the column
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // The current cell's colours (VB BGR; -1 none) and boldness.
    long CellBackColor() const;
    void setCellBackColor(long vbColor);
    long CellForeColor() const;
    void setCellForeColor(long vbColor);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);

    // The current cell's place in twips from the grid's top-left corner.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    // Empties every cell (texts and cell formats); Rows and Cols stay.
    void Clear();
    // Adds a row (tab-separated texts into the columns) at the end or at index.
    void AddItem(const QString& item, int index = -1);
    // Removes a row; refuses to remove the last non-fixed row (error 30015).
    void RemoveItem(int index);
    // Width of a text in the grid's font, in twips.
    double TextWidth(const QString& text) const;

    // MSHFlexGrid's DataSource: the field names go to row 0 (from the first
    // non-fixed column), one row per record below it. Rows are read in
    // batches, and pending window events run between batches so a long fill
    // does not freeze the program.
    void setDataSource(GridSource& source, int batchRows = 2000);

    Handler onEnterCell, onLeaveCell, onRowColChange, onSelChange, onScroll;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyboardSearch(const QString&) override { } // typed letters do not jump to rows

private:
    void moveTo(int row, int col);
    void cellsChanged(bool structure);
    void syncCurrent();
    void syncSelection();
    void applyHeaders();
    void applyColWidth(int col);
    void applyRowHeight(int row);
    void checkRow(int row) const;
    void checkCol(int col) const;
    int headerRows() const { return fixedRows_ > 0 ? 1 : 0; }
    int headerCols() const { return fixedCols_ > 0 ? 1 : 0; }
    QPoint cellOrigin(int row, int col) const;
    std::pair<int, int> hitTest(QWidget* source, QPoint at) const;

    friend class FlexGridModel;
    std::unique_ptr<FlexGridModel> model_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int selectionMode_ = flexSelectionFree;
    int mouseRow_ = 0, mouseCol_ = 0;
    bool redraw_ = true;
    bool syncing_ = false;
    std::vector<int> colWidths_;  // twips; -1 default
    bool applyingWidth_ = false;  // a width set by the program, not dragged
    std::vector<int> rowHeights_; // twips; -1 default
    std::vector<int> colAlign_;
};

} // namespace ui
