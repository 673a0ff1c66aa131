/*
 * Keeps a grid's cell texts and per-cell formats and presents them to a Qt table view, shifting
 * every grid coordinate by the grid's header rows and columns so header cells feed headerData and
 * the rest feed data. Structural edits (resize, insertRow, removeRow, appendRow) send the
 * narrowest begin/end notification that fits, and fall back to a model reset when the change
 * touches header rows or the column count. Text writers go through store, which allocates a row's
 * vector only on its first non-empty write, and then through announce. While quiet_ is set no
 * signal is sent, and refresh is expected once the quiet spell ends.
 */
#include "platform/ui/FlexGridModel.h"

#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/variant/NumberText.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace ui {

FlexGridModel::FlexGridModel(FlexGrid& grid) : grid_(grid) { }

void FlexGridModel::resize(int rows, int cols)
{
    const int hr = grid_.headerRows();
    const int oldView = rowCount();
    const int newView = std::max(0, rows - hr);
    // The fast path needs the column count unchanged and the header rows present both before and
    // after, so the change lies wholly inside the view's rows; with one header row, growing from
    // 11 to 21 rows inserts view rows 10 to 19.
    if (cols == cols_ && !quiet_ && newView != oldView && rows >= hr && static_cast<int>(cells_.size()) >= hr) {
        // Only rows come or go: tell the view just that, so a large grid
        // grows without a reset.
        if (newView > oldView) {
            beginInsertRows({}, oldView, newView - 1);
            cells_.resize(static_cast<std::size_t>(rows));
            endInsertRows();
        } else {
            beginRemoveRows({}, newView, oldView - 1);
            cells_.resize(static_cast<std::size_t>(rows));
            // Formats of the removed rows are dropped so a later regrowth does not show them
            // again.
            dropFormatsBeyond(rows, cols);
            endRemoveRows();
        }
        return;
    }
    if (!quiet_)
        beginResetModel();
    cells_.resize(static_cast<std::size_t>(rows));
    // Shorter and unallocated rows are left as they are; only rows longer than the new width are
    // cut.
    if (cols < cols_)
        for (auto& row : cells_)
            if (row.size() > static_cast<std::size_t>(cols))
                row.resize(static_cast<std::size_t>(cols));
    dropFormatsBeyond(rows, cols);
    cols_ = cols;
    if (!quiet_)
        endResetModel();
}

void FlexGridModel::dropFormatsBeyond(int rows, int cols)
{
    // A key holds the row in its upper 32 bits and the column in the lower ones, so row 3, column
    // 5 is (3 << 32) | 5; a format goes once its row or column falls outside rows by cols.
    for (auto it = formats_.begin(); it != formats_.end();)
        it = (int(it.key() >> 32) >= rows || int(it.key() & 0xFFFFFFFFu) >= cols) ? formats_.erase(it) : std::next(it);
}

void FlexGridModel::insertRow(int at)
{
    const int viewRow = at - grid_.headerRows();
    // A row inserted among the header rows shifts every view row, so it is told as a full reset
    // through refresh instead.
    const bool visible = viewRow >= 0 && !quiet_;
    if (visible)
        beginInsertRows({}, viewRow, viewRow);
    // The new row starts unallocated and reads as empty texts.
    cells_.insert(cells_.begin() + at, std::vector<QString>());
    // Formats are keyed by row, so every one at or below at is rebuilt one row lower: a format at
    // row 4 moves to row 5 when a row goes in at 2.
    if (!formats_.isEmpty()) {
        QHash<quint64, CellFormat> moved;
        for (auto it = formats_.cbegin(); it != formats_.cend(); ++it) {
            const int r = int(it.key() >> 32);
            const int c = int(it.key() & 0xFFFFFFFFu);
            moved.insert(key(r >= at ? r + 1 : r, c), it.value());
        }
        formats_.swap(moved);
    }
    if (visible)
        endInsertRows();
    else if (!quiet_)
        refresh();
}

void FlexGridModel::removeRow(int at)
{
    const int viewRow = at - grid_.headerRows();
    const bool visible = viewRow >= 0 && !quiet_;
    if (visible)
        beginRemoveRows({}, viewRow, viewRow);
    cells_.erase(cells_.begin() + at);
    if (!formats_.isEmpty()) {
        QHash<quint64, CellFormat> moved;
        for (auto it = formats_.cbegin(); it != formats_.cend(); ++it) {
            const int r = int(it.key() >> 32);
            // The removed row's formats are dropped; those below it move up one row.
            if (r != at)
                moved.insert(key(r > at ? r - 1 : r, int(it.key() & 0xFFFFFFFFu)), it.value());
        }
        formats_.swap(moved);
    }
    if (visible)
        endRemoveRows();
    else if (!quiet_)
        refresh();
}

void FlexGridModel::clear()
{
    // Swapping with an empty vector frees each row's storage, not just its texts; the row count
    // stays.
    for (auto& row : cells_)
        std::vector<QString>().swap(row);
    formats_.clear();
    if (!quiet_)
        refresh();
}

QString FlexGridModel::text(int row, int col) const
{
    // row must lie within rows(); a column past the row's allocated cells reads as an empty
    // string.
    const auto& cells = cells_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : QString();
}

bool FlexGridModel::store(int row, int col, const QString& text)
{
    auto& cells = cells_[static_cast<std::size_t>(row)];
    // Writing an empty text into an unallocated cell changes nothing and returns false, so no
    // announcement follows; otherwise the row is widened to the full column count.
    if (static_cast<std::size_t>(col) >= cells.size()) {
        if (text.isEmpty())
            return false;
        cells.resize(static_cast<std::size_t>(cols_));
    }
    cells[static_cast<std::size_t>(col)] = text;
    return true;
}

void FlexGridModel::setText(int row, int col, const QString& text)
{
    if (store(row, col, text) && !quiet_)
        announce(row, col, row, col);
}

void FlexGridModel::setColumnTexts(int col, int first, const QStringList& texts)
{
    bool stored = false;
    for (qsizetype i = 0; i < texts.size(); ++i)
        stored = store(first + static_cast<int>(i), col, texts[i]) || stored;
    if (stored && !quiet_)
        announce(first, col, first + static_cast<int>(texts.size()) - 1, col);
}

void FlexGridModel::setColumnNumbers(int col, int first, qint64 firstNumber)
{
    // Every row from first to the last is allocated and numbered: first 2 with firstNumber 10 in a
    // five-row grid gives rows 2, 3 and 4 the texts of 10, 11 and 12.
    for (int row = first; row < rows(); ++row) {
        auto& cells = cells_[static_cast<std::size_t>(row)];
        if (static_cast<std::size_t>(col) >= cells.size())
            cells.resize(static_cast<std::size_t>(cols_));
        vb::assignIntegerText(cells[static_cast<std::size_t>(col)], firstNumber + (row - first));
    }
    if (first < rows() && !quiet_)
        announce(first, col, rows() - 1, col);
}

void FlexGridModel::appendRow(std::vector<QString>&& texts)
{
    // An all-empty row is kept unallocated like a fresh one; any other is padded or cut to cols_
    // texts.
    const bool empty = std::all_of(texts.begin(), texts.end(), [](const QString& t) { return t.isEmpty(); });
    if (empty)
        texts.clear();
    else
        texts.resize(static_cast<std::size_t>(cols_));
    const int at = rows();
    const int viewRow = at - grid_.headerRows();
    const bool visible = viewRow >= 0 && !quiet_;
    if (visible)
        beginInsertRows({}, viewRow, viewRow);
    cells_.push_back(std::move(texts));
    if (visible)
        endInsertRows();
    else if (!quiet_)
        refresh();
}

std::vector<std::vector<QString>> FlexGridModel::takeRows(int first)
{
    // Nothing is announced here, so the caller must be quiet and refresh afterwards.
    Q_ASSERT(quiet_);
    std::vector<std::vector<QString>> taken;
    if (first >= rows())
        return taken;
    const auto from = cells_.begin() + first;
    taken.assign(std::make_move_iterator(from), std::make_move_iterator(cells_.end()));
    cells_.erase(from, cells_.end());
    // Removes the formats of the taken rows, which are all rows from first on.
    dropFormatsBeyond(first, cols_);
    return taken;
}

// Tells the view about changed texts in a block of the grid's cells: the
// header row's part, the header column's part and the cells' part.
void FlexGridModel::announce(int top, int left, int bottom, int right)
{
    const int hr = grid_.headerRows();
    const int hc = grid_.headerCols();
    // Each part is shifted into view coordinates: with one header row and column, a block from
    // (0,0) to (3,2) gives horizontal sections 0 to 1, vertical sections 0 to 2 and cells (0,0) to
    // (2,1).
    if (top < hr && right >= hc)
        emit headerDataChanged(Qt::Horizontal, std::max(left, hc) - hc, right - hc);
    if (left < hc && bottom >= hr)
        emit headerDataChanged(Qt::Vertical, std::max(top, hr) - hr, bottom - hr);
    if (bottom >= hr && right >= hc)
        emit dataChanged(index(std::max(top, hr) - hr, std::max(left, hc) - hc), index(bottom - hr, right - hc),
                         {Qt::DisplayRole});
}

void FlexGridModel::setFormat(int row, int col, const CellFormat& format)
{
    // A format on a header cell is stored but not announced here; with no role list the view
    // rereads every role of the cell.
    formats_.insert(key(row, col), format);
    const int hr = grid_.headerRows();
    const int hc = grid_.headerCols();
    if (!quiet_ && row >= hr && col >= hc) {
        const QModelIndex at = index(row - hr, col - hc);
        emit dataChanged(at, at);
    }
}

void FlexGridModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    // Only rows below the header rows count; a grid with no more rows than header rows gives 0.
    return parent.isValid() ? 0 : std::max(0, rows() - grid_.headerRows());
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, cols_ - grid_.headerCols());
}

QVariant FlexGridModel::cellData(int row, int col, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return text(row, col);
    case Qt::BackgroundRole: {
        const CellFormat f = format(row, col);
        // An explicit back colour wins; fixed rows and columns otherwise take the palette's button
        // colour, and other cells the view's default.
        if (f.back != -1)
            return QBrush(toQColor(f.back));
        if (row < grid_.FixedRows() || col < grid_.FixedCols())
            return QBrush(QGuiApplication::palette().color(QPalette::Button));
        return {};
    }
    case Qt::ForegroundRole: {
        const CellFormat f = format(row, col);
        return f.fore != -1 ? QVariant(QBrush(toQColor(f.fore))) : QVariant();
    }
    case Qt::FontRole: {
        if (!format(row, col).bold)
            return {};
        // Starting from the grid's font keeps its family and size; only the weight changes.
        QFont bold = grid_.font();
        bold.setBold(true);
        return bold;
    }
    case Qt::TextAlignmentRole: {
        int a = grid_.ColAlignment(col);
        // General alignment right-aligns text that parses as a number and left-aligns the rest.
        if (a == FlexGrid::flexAlignGeneral) {
            bool number = false;
            text(row, col).toDouble(&number);
            a = number ? FlexGrid::flexAlignRightCenter : FlexGrid::flexAlignLeftCenter;
        }
        // The code is read in groups of three: below 3 is left, below 6 centred, else right, and a
        // % 3 picks top, centre or bottom, so 4 is centred both ways.
        const Qt::Alignment h = a < 3 ? Qt::AlignLeft : a < 6 ? Qt::AlignHCenter : Qt::AlignRight;
        const Qt::Alignment v = a % 3 == 0 ? Qt::AlignTop : a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
        return QVariant::fromValue(h | v);
    }
    default: return {};
    }
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // View indices are shifted back by the header rows and columns to reach grid cells.
    return cellData(index.row() + grid_.headerRows(), index.column() + grid_.headerCols(), role);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != Qt::FontRole)
        return {};
    // Headers read only grid row 0 and column 0, whatever the number of header rows and columns;
    // sections past the grid's size give nothing.
    if (orientation == Qt::Horizontal) {
        if (grid_.headerRows() == 0)
            return {};
        const int col = section + grid_.headerCols();
        return col < cols_ ? cellData(0, col, role) : QVariant();
    }
    if (grid_.headerCols() == 0)
        return {};
    const int row = section + grid_.headerRows();
    return row < rows() ? cellData(row, 0, role) : QVariant();
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Further fixed rows and columns scroll with the cells but cannot be chosen.
    if (index.row() + grid_.headerRows() < grid_.FixedRows() || index.column() + grid_.headerCols() < grid_.FixedCols())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace ui
