/*
 * Shows an MSFlexGrid-style grid on a QTableView. FlexGrid holds the grid's coordinates (current
 * cell, selection end, fixed counts) and its per-column and per-row sizes in twips, while
 * FlexGridModel holds the texts and cell formats. The first fixed row and the first fixed column
 * are the view's headers, so a grid index becomes a view index by subtracting headerRows() or
 * headerCols(). Setters check their arguments, update the state, then syncCurrent/syncSelection
 * push it into Qt's selection model. They do so under syncing_, so the currentChanged override
 * ignores the echo. Moves made by the user arrive through currentChanged and raise the same cell
 * events as moves made by code.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/ui/FlexGridModel.h"
#include "platform/ui/GridSource.h"
#include "platform/ui/Twips.h"
#include "platform/variant/VbError.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>
#include <utility>

namespace ui {

namespace {
constexpr int kDefaultColWidth = 960; // twips
constexpr int kMinRowHeight = 240;    // twips

// Bounds a value into [low, high]. With low 0 and high 4, -3 gives 0 and 9 gives 4. Callers pass
// high as max(0, n - 1), so an empty range collapses to 0.
int clampInt(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}
} // namespace

// Starts as a 2 x 2 grid, and the width, height and alignment vectors are sized to match it. Every
// later resize keeps those vectors the same length as the model's rows or columns, because the
// accessors index them directly.
FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent), Control(static_cast<QWidget&>(*this)), model_(std::make_unique<FlexGridModel>(*this))
{
    model_->resize(2, 2);
    colWidths_.assign(2, -1);
    rowHeights_.assign(2, -1);
    colAlign_.assign(2, flexAlignGeneral);
    setModel(model_.get());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    // Goes through FlexGrid's own setSelectionMode, which also sets Qt's selection behaviour and
    // draws the selection.
    setSelectionMode(flexSelectionFree);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    // The default row height is the larger of the twips minimum and the font's height plus a small
    // margin. RowHeight reads it back for rows left at -1.
    verticalHeader()->setDefaultSectionSize(std::max(toPixelsY(kMinRowHeight), fontMetrics().height() + 4));
    horizontalHeader()->setDefaultSectionSize(toPixelsX(kDefaultColWidth));

    setOwnDblClick(false);
    watch(*horizontalHeader()->viewport(), WatchMouse);
    watch(*verticalHeader()->viewport(), WatchMouse);
    watch(*viewport(), WatchMouse);
    watch(*this, WatchKeys);
    setClickOnMouseUp(true);
    // Installed last, so it runs first: MouseRow/MouseCol are known before
    // the mouse events are raised.
    viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);

    // One handler for both scroll bars, so Scroll is raised whichever way the view moves.
    auto scrolled = [this] {
        if (onScroll)
            onScroll();
    };
    QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    // A column the user drags wider or narrower keeps that width: ColWidth
    // reads it, and whoever reloads the grid may give it back.
    QObject::connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // section is a view column, so the header column is added back to get the grid column. The
        // handler ignores widths the program is applying (applyingWidth_), zero sizes, hidden
        // columns and columns past the vector. The pixels are stored as rounded twips.
        const auto col = static_cast<std::size_t>(section + headerCols());
        if (applyingWidth_ || size <= 0 || col >= colWidths_.size() || isColumnHidden(section))
            return;
        colWidths_[col] = static_cast<int>(std::lround(toTwipsX(size)));
    });
    QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    applyHeaders();
    syncCurrent();
}

// model_ is destroyed before the QTableView base, so the view is detached from it first. Otherwise
// the view would still point at a destroyed model during its own teardown.
FlexGrid::~FlexGrid()
{
    setModel(nullptr);
}

int FlexGrid::Rows() const
{
    return model_->rows();
}
int FlexGrid::Cols() const
{
    return model_->cols();
}

// Refuses a count below the fixed rows. New rows get default heights. The current cell and the
// selection end are clamped into the new range: with 10 rows cut to 4, a row_ of 7 becomes 3. Only
// rows changed, so the headers and widths are not reapplied.
void FlexGrid::setRows(int rows)
{
    if (rows < 0 || rows < fixedRows_)
        throw vb::VbError(30009, QStringLiteral("Invalid Row value"), Name());
    model_->resize(rows, Cols());
    rowHeights_.resize(static_cast<std::size_t>(rows), -1);
    row_ = clampInt(row_, 0, std::max(0, rows - 1));
    rowSel_ = clampInt(rowSel_, 0, std::max(0, rows - 1));
    cellsChanged(false);
}

void FlexGrid::setCols(int cols)
{
    if (cols < 0 || cols < fixedCols_)
        throw vb::VbError(30010, QStringLiteral("Invalid Col value"), Name());
    model_->resize(Rows(), cols);
    colWidths_.resize(static_cast<std::size_t>(cols), -1);
    colAlign_.resize(static_cast<std::size_t>(cols), flexAlignGeneral);
    col_ = clampInt(col_, 0, std::max(0, cols - 1));
    colSel_ = clampInt(colSel_, 0, std::max(0, cols - 1));
    cellsChanged(true);
}

// Refuses a count that would leave no non-fixed row. 0 is always accepted. A current cell that
// falls inside the fixed area moves to the first non-fixed row. The model is refreshed because
// headerRows() may have changed from 0 to 1 or back, which shifts every view index.
void FlexGrid::setFixedRows(int rows)
{
    if (rows < 0 || (rows >= Rows() && rows > 0))
        throw vb::VbError(30009, QStringLiteral("Invalid Row value"), Name());
    fixedRows_ = rows;
    if (row_ < fixedRows_)
        row_ = rowSel_ = fixedRows_;
    model_->refresh();
    cellsChanged(true);
}

void FlexGrid::setFixedCols(int cols)
{
    if (cols < 0 || (cols >= Cols() && cols > 0))
        throw vb::VbError(30010, QStringLiteral("Invalid Col value"), Name());
    fixedCols_ = cols;
    if (col_ < fixedCols_)
        col_ = colSel_ = fixedCols_;
    model_->refresh();
    cellsChanged(true);
}

// structure is true when columns, fixed counts or headers changed. Then header sizes and every
// column width are pushed to the view again before the current cell is resynced.
void FlexGrid::cellsChanged(bool structure)
{
    if (structure) {
        applyHeaders();
        for (int c = 0; c < Cols(); ++c)
            applyColWidth(c);
    }
    syncCurrent();
}

void FlexGrid::applyHeaders()
{
    // A header is shown only when there is a fixed row or column and its row height or column
    // width is above 0. Its pixel size follows RowHeight(0) or ColWidth(0).
    horizontalHeader()->setVisible(headerRows() > 0 && RowHeight(0) > 0);
    verticalHeader()->setVisible(headerCols() > 0 && ColWidth(0) > 0);
    if (headerRows() > 0)
        horizontalHeader()->setFixedHeight(toPixelsY(RowHeight(0)));
    if (headerCols() > 0)
        verticalHeader()->setFixedWidth(toPixelsX(ColWidth(0)));
}

void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= Rows())
        throw vb::VbError(30009, QStringLiteral("Invalid Row value"), Name());
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= Cols())
        throw vb::VbError(30010, QStringLiteral("Invalid Col value"), Name());
}

void FlexGrid::setRow(int row)
{
    checkRow(row);
    moveTo(row, col_);
}

void FlexGrid::setCol(int col)
{
    checkCol(col);
    moveTo(row_, col);
}

// Does nothing when the cell is unchanged. The selection test is taken before row_ and col_ are
// overwritten. LeaveCell runs while Row/Col still name the old cell. syncCurrent then moves Qt's
// current index under syncing_, so currentChanged does not raise the events a second time.
void FlexGrid::moveTo(int row, int col)
{
    if (row == row_ && col == col_)
        return;
    const bool selectionChanges = rowSel_ != row || colSel_ != col;
    if (onLeaveCell)
        onLeaveCell();
    row_ = row;
    col_ = col;
    rowSel_ = row;
    colSel_ = col;
    syncCurrent();
    if (onEnterCell)
        onEnterCell();
    if (onRowColChange)
        onRowColChange();
    if (selectionChanges && onSelChange)
        onSelChange();
}

// Handles moves made by the user (keys or mouse). Calls caused by syncCurrent, and invalid
// indexes, are ignored. The view index is turned back into a grid index: with one header row, view
// row 0 is grid row 1. The selection collapses onto the new cell, and SelChange is raised each
// time.
void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid())
        return;
    const int row = current.row() + headerRows();
    const int col = current.column() + headerCols();
    if (row == row_ && col == col_)
        return;
    if (onLeaveCell)
        onLeaveCell();
    row_ = rowSel_ = row;
    col_ = colSel_ = col;
    syncSelection();
    if (onEnterCell)
        onEnterCell();
    if (onRowColChange)
        onRowColChange();
    if (onSelChange)
        onSelChange();
}

// NoUpdate moves Qt's current index without touching the selection, which syncSelection then sets.
// A current cell inside a header row or column has no view index, so the current index is cleared
// instead.
void FlexGrid::syncCurrent()
{
    syncing_ = true;
    const int r = row_ - headerRows();
    const int c = col_ - headerCols();
    if (r >= 0 && c >= 0 && r < model_->rowCount() && c < model_->columnCount())
        selectionModel()->setCurrentIndex(model_->index(r, c), QItemSelectionModel::NoUpdate);
    else
        selectionModel()->clearCurrentIndex();
    syncSelection();
    syncing_ = false;
}

void FlexGrid::syncSelection()
{
    // Saves and restores the flag rather than clearing it, so a call from inside syncCurrent
    // leaves syncing_ set until syncCurrent ends.
    const bool wasSyncing = std::exchange(syncing_, true);
    const int hr = headerRows();
    const int hc = headerCols();
    // Corners are grid indexes turned into view indexes. For example, row_ 5, rowSel_ 2 and one
    // header row give view rows 1 to 4.
    int top = std::min(row_, rowSel_) - hr;
    int bottom = std::max(row_, rowSel_) - hr;
    int left = std::min(col_, colSel_) - hc;
    int right = std::max(col_, colSel_) - hc;
    // By-row mode stretches the range over every column, and by-column mode over every row.
    if (selectionMode_ == flexSelectionByRow) {
        left = 0;
        right = model_->columnCount() - 1;
    } else if (selectionMode_ == flexSelectionByColumn) {
        top = 0;
        bottom = model_->rowCount() - 1;
    }
    // Parts of the range that lie in the header are cut off. A range that lies wholly in the
    // header, or past the model, clears the selection.
    top = std::max(top, 0);
    left = std::max(left, 0);
    if (bottom >= top && right >= left && bottom < model_->rowCount() && right < model_->columnCount())
        selectionModel()->select(QItemSelection(model_->index(top, left), model_->index(bottom, right)),
                                 QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
    syncing_ = wasSyncing;
}

// Moves only the far end of the selection. The current cell stays, so only SelChange is raised.
void FlexGrid::setRowSel(int row)
{
    checkRow(row);
    if (row == rowSel_)
        return;
    rowSel_ = row;
    syncSelection();
    if (onSelChange)
        onSelChange();
}

void FlexGrid::setColSel(int col)
{
    checkCol(col);
    if (col == colSel_)
        return;
    colSel_ = col;
    syncSelection();
    if (onSelChange)
        onSelChange();
}

void FlexGrid::setSelectionMode(int mode)
{
    selectionMode_ = mode;
    // Qt itself is kept to single selection. The multi-cell range is drawn by syncSelection with
    // ClearAndSelect, not built by Qt from mouse drags.
    QTableView::setSelectionBehavior(mode == flexSelectionByRow          ? QAbstractItemView::SelectRows
                                         : mode == flexSelectionByColumn ? QAbstractItemView::SelectColumns
                                                                         : QAbstractItemView::SelectItems);
    QTableView::setSelectionMode(QAbstractItemView::SingleSelection);
    syncSelection();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return model_->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkRow(row);
    checkCol(col);
    model_->setText(row, col, text);
}

// An empty list returns after checking only the column. Otherwise both the first and the last
// target row must exist: firstRow 3 with 4 texts needs Rows() of at least 7.
void FlexGrid::setColumnTexts(int col, int firstRow, const QStringList& texts)
{
    checkCol(col);
    if (texts.isEmpty())
        return;
    checkRow(firstRow);
    checkRow(firstRow + static_cast<int>(texts.size()) - 1);
    model_->setColumnTexts(col, firstRow, texts);
}

void FlexGrid::setColumnNumbers(int col, int firstRow, qint64 firstNumber)
{
    checkCol(col);
    checkRow(firstRow);
    model_->setColumnNumbers(col, firstRow, firstNumber);
}

// Reads the grid row by row. With 3 columns, index 7 is row 2, column 1. A grid with no columns
// raises error 381 instead of dividing by zero.
QString FlexGrid::TextArray(int index) const
{
    if (Cols() == 0)
        throw vb::VbError(381, QStringLiteral("Subscript out of range"), Name());
    return TextMatrix(index / Cols(), index % Cols());
}

void FlexGrid::setTextArray(int index, const QString& text)
{
    if (Cols() == 0)
        throw vb::VbError(381, QStringLiteral("Subscript out of range"), Name());
    setTextMatrix(index / Cols(), index % Cols(), text);
}

// -1 in the vector means the default width.
int FlexGrid::ColWidth(int col) const
{
    checkCol(col);
    const int w = colWidths_[static_cast<std::size_t>(col)];
    return w < 0 ? kDefaultColWidth : w;
}

// Any negative width is stored as -1, so the column returns to the default.
void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    colWidths_[static_cast<std::size_t>(col)] = twips < 0 ? -1 : twips;
    applyColWidth(col);
}

// Widths of header columns are applied through the header's fixed size. For other columns,
// applyingWidth_ is set so the sectionResized handler does not store the pixel-rounded width back
// as if the user had dragged it. A width of 0 hides the column, and its stored width is not
// touched.
void FlexGrid::applyColWidth(int col)
{
    const int w = ColWidth(col);
    if (col < headerCols()) {
        applyHeaders();
        return;
    }
    const int section = col - headerCols();
    const bool applying = std::exchange(applyingWidth_, true);
    setColumnHidden(section, w == 0);
    if (w > 0)
        setColumnWidth(section, toPixelsX(w));
    applyingWidth_ = applying;
}

// A row left at -1 reports the view's default row height converted to twips, so the value follows
// the font set in the constructor.
int FlexGrid::RowHeight(int row) const
{
    checkRow(row);
    const int h = rowHeights_[static_cast<std::size_t>(row)];
    if (h >= 0)
        return h;
    return static_cast<int>(std::lround(toTwipsY(verticalHeader()->defaultSectionSize())));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkRow(row);
    rowHeights_[static_cast<std::size_t>(row)] = twips < 0 ? -1 : twips;
    applyRowHeight(row);
}

void FlexGrid::applyRowHeight(int row)
{
    // The header row's height is applied through the header's fixed height.
    if (row < headerRows()) {
        applyHeaders();
        return;
    }
    const int h = RowHeight(row);
    const int section = row - headerRows();
    setRowHidden(section, h == 0);
    if (h > 0)
        setRowHeight(section, toPixelsY(h));
}

int FlexGrid::ColAlignment(int col) const
{
    checkCol(col);
    return colAlign_[static_cast<std::size_t>(col)];
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    checkCol(col);
    colAlign_[static_cast<std::size_t>(col)] = alignment;
    viewport()->update();
}

// The three cell getters and three setters below act on the current cell (row_, col_),
// read-modify-write through the model's per-cell format.
long FlexGrid::CellBackColor() const
{
    return model_->format(row_, col_).back;
}
long FlexGrid::CellForeColor() const
{
    return model_->format(row_, col_).fore;
}
bool FlexGrid::CellFontBold() const
{
    return model_->format(row_, col_).bold;
}

void FlexGrid::setCellBackColor(long vbColor)
{
    CellFormat f = model_->format(row_, col_);
    f.back = vbColor;
    model_->setFormat(row_, col_, f);
}

void FlexGrid::setCellForeColor(long vbColor)
{
    CellFormat f = model_->format(row_, col_);
    f.fore = vbColor;
    model_->setFormat(row_, col_, f);
}

void FlexGrid::setCellFontBold(bool bold)
{
    CellFormat f = model_->format(row_, col_);
    f.bold = bold;
    model_->setFormat(row_, col_, f);
}

// updateGeometries runs first so the header and viewport positions are current before mapping. A
// header column takes the vertical header's left edge, and a header row takes the horizontal
// header's top edge. The result is in pixels relative to the grid widget.
QPoint FlexGrid::cellOrigin(int row, int col) const
{
    const_cast<FlexGrid*>(this)->updateGeometries();
    int x = 0;
    int y = 0;
    if (col < headerCols())
        x = verticalHeader()->mapTo(this, QPoint(0, 0)).x();
    else
        x = viewport()->mapTo(this, QPoint(columnViewportPosition(col - headerCols()), 0)).x();
    if (row < headerRows())
        y = horizontalHeader()->mapTo(this, QPoint(0, 0)).y();
    else
        y = viewport()->mapTo(this, QPoint(0, rowViewportPosition(row - headerRows()))).y();
    return {x, y};
}

int FlexGrid::CellLeft() const
{
    return static_cast<int>(std::lround(toTwipsX(cellOrigin(row_, col_).x())));
}
int FlexGrid::CellTop() const
{
    return static_cast<int>(std::lround(toTwipsY(cellOrigin(row_, col_).y())));
}
int FlexGrid::CellWidth() const
{
    return ColWidth(col_);
}
int FlexGrid::CellHeight() const
{
    return RowHeight(row_);
}

// Scrolling is per item, so the scroll bar value counts view rows. Adding the header row gives a
// grid row, and the result is never above the fixed rows: with 3 fixed rows and value 0, TopRow is
// 3.
int FlexGrid::TopRow() const
{
    return std::max(verticalScrollBar()->value() + headerRows(), fixedRows_);
}

void FlexGrid::setTopRow(int row)
{
    checkRow(row);
    verticalScrollBar()->setValue(std::max(0, std::max(row, fixedRows_) - headerRows()));
}

int FlexGrid::LeftCol() const
{
    return std::max(horizontalScrollBar()->value() + headerCols(), fixedCols_);
}

void FlexGrid::setLeftCol(int col)
{
    checkCol(col);
    horizontalScrollBar()->setValue(std::max(0, std::max(col, fixedCols_) - headerCols()));
}

// While off, the model is quiet and painting is disabled. Turning it back on refreshes the model,
// reapplies headers and widths, and reapplies every row height set explicitly. Rows at -1 already
// use the default section size.
void FlexGrid::setRedraw(bool on)
{
    if (on == redraw_)
        return;
    redraw_ = on;
    model_->setQuiet(!on);
    setUpdatesEnabled(on);
    if (on) {
        model_->refresh();
        cellsChanged(true);
        for (int r = 0; r < Rows(); ++r)
            if (rowHeights_[static_cast<std::size_t>(r)] >= 0)
                applyRowHeight(r);
    }
}

void FlexGrid::Clear()
{
    model_->clear();
    viewport()->update();
}

// A negative index appends. An index equal to Rows() is also accepted. Heights stay parallel to
// the rows. Texts beyond the last column are dropped: "a\tb\tc" on a 2-column grid loses "c".
void FlexGrid::AddItem(const QString& item, int index)
{
    const int at = index < 0 ? Rows() : index;
    if (at > Rows())
        throw vb::VbError(30009, QStringLiteral("Invalid Row value"), Name());
    model_->insertRow(at);
    rowHeights_.insert(rowHeights_.begin() + at, -1);
    const QStringList texts = item.split(QLatin1Char('\t'));
    for (int c = 0; c < texts.size() && c < Cols(); ++c)
        model_->setText(at, c, texts[c]);
    syncCurrent();
}

// The last non-fixed row is checked before the fixed rows. With 2 rows and 1 fixed, removing row 1
// raises "Cannot remove last non-fixed row".
void FlexGrid::RemoveItem(int index)
{
    checkRow(index);
    if (index >= fixedRows_ && Rows() - fixedRows_ <= 1)
        throw vb::VbError(30015, QStringLiteral("Cannot remove last non-fixed row"), Name());
    if (index < fixedRows_)
        throw vb::VbError(30015, QStringLiteral("Cannot remove fixed row"), Name());
    model_->removeRow(index);
    rowHeights_.erase(rowHeights_.begin() + index);
    row_ = clampInt(row_, 0, Rows() - 1);
    rowSel_ = clampInt(rowSel_, 0, Rows() - 1);
    syncCurrent();
}

double FlexGrid::TextWidth(const QString& text) const
{
    return toTwipsX(fontMetrics().horizontalAdvance(text));
}

// Painting and model notifications are off for the whole fill and are restored at the end. At
// least one fixed row is kept, because row 0 receives the field names. Widths, alignments and
// heights are reset to defaults for the new shape.
void FlexGrid::setDataSource(GridSource& source, int batchRows)
{
    const bool wasRedraw = redraw_;
    setRedraw(false);
    const int fields = source.FieldCount();
    const int fixedRows = std::max(fixedRows_, 1);
    // The rows shown until now lend their storage to the new ones.
    std::vector<std::vector<QString>> spare = model_->takeRows(fixedRows);
    std::reverse(spare.begin(), spare.end()); // taken from the back: the first row first
    model_->resize(fixedRows, fixedCols_ + fields);
    colWidths_.assign(static_cast<std::size_t>(fixedCols_ + fields), -1);
    colAlign_.assign(static_cast<std::size_t>(fixedCols_ + fields), flexAlignGeneral);
    rowHeights_.assign(static_cast<std::size_t>(fixedRows), -1);
    for (int f = 0; f < fields; ++f)
        model_->setText(0, fixedCols_ + f, source.FieldName(f));
    int row = fixedRows;
    int inBatch = 0;
    const auto cols = static_cast<std::size_t>(Cols());
    // Each record reuses a spare row's strings when one is left. resize pads it to the column
    // count, or drops extra old cells.
    while (!source.AtEnd()) {
        std::vector<QString> texts;
        if (!spare.empty()) {
            texts = std::move(spare.back());
            spare.pop_back();
        }
        texts.resize(cols);
        for (std::size_t c = 0; c < static_cast<std::size_t>(fixedCols_); ++c)
            texts[c].truncate(0); // empty, its storage kept for what is written there next
        for (int f = 0; f < fields; ++f)
            source.ReadFieldText(f, texts[static_cast<std::size_t>(fixedCols_ + f)]);
        model_->appendRow(std::move(texts));
        source.MoveNext();
        ++row;
        // Pending non-input events run after every batchRows records, but never after the last
        // one. With 2000 per batch and exactly 2000 records, they do not run.
        if (++inBatch >= batchRows && !source.AtEnd()) {
            inBatch = 0;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    // MSHFlexGrid keeps one empty data row when the recordset has none.
    if (row == fixedRows)
        model_->insertRow(row++);
    rowHeights_.resize(static_cast<std::size_t>(row), -1);
    // Keeps at least one non-fixed row and puts the current cell on the first of them. The column
    // is clamped so a source with no fields still names an existing column.
    fixedRows_ = std::min(fixedRows_, row - 1);
    row_ = rowSel_ = fixedRows_;
    col_ = colSel_ = std::min(fixedCols_, Cols() - 1);
    setRedraw(wasRedraw);
    if (wasRedraw)
        cellsChanged(true);
}

// Turns a point on the viewport or on a header into a grid cell. A point past the last row or
// column maps to the last one. A header hit gives row 0 or column 0. The final max covers an empty
// grid, where Rows() - 1 is -1.
std::pair<int, int> FlexGrid::hitTest(QWidget* source, QPoint at) const
{
    int row = 0;
    int col = 0;
    if (source == viewport()) {
        const int r = rowAt(at.y());
        const int c = columnAt(at.x());
        row = r < 0 ? Rows() - 1 : r + headerRows();
        col = c < 0 ? Cols() - 1 : c + headerCols();
    } else if (source == horizontalHeader()->viewport()) {
        const int c = horizontalHeader()->logicalIndexAt(at.x());
        row = 0;
        col = c < 0 ? Cols() - 1 : c + headerCols();
    } else if (source == verticalHeader()->viewport()) {
        const int r = verticalHeader()->logicalIndexAt(at.y());
        row = r < 0 ? Rows() - 1 : r + headerRows();
        col = 0;
    }
    return {std::max(row, 0), std::max(col, 0)};
}

// Only records the cell under the mouse. The event is always passed on, never consumed, so the
// mouse events that follow read the new MouseRow/MouseCol.
bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto [row, col]
            = hitTest(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event)->position().toPoint());
        mouseRow_ = row;
        mouseCol_ = col;
        break;
    }
    default: break;
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace ui
