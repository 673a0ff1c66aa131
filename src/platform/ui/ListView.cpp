/*
 * Wraps QTreeWidget as VB's report-style ListView. Columns are added one at a time, and each row
 * is a top-level item. ListItem is a light handle holding the view and an item pointer. Indexes
 * are 1-based throughout. Keys are kept in keys_ in lower case for unique, case-insensitive
 * lookup. Each item carries its key and Tag on column 0 under private roles. Code that changes
 * check state sets quiet_, so ItemCheck fires only for the user's ticks. When Sorted is on, any
 * change to SortKey or SortOrder re-sorts at once.
 */
#include "platform/ui/ListView.h"

#include "platform/ui/Colors.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/SortedPosition.h"
#include "platform/ui/Twips.h"
#include "platform/variant/VbError.h"

#include <QHeaderView>
#include <cmath>

namespace ui {

namespace {
// Roles past UserRole keep out of Qt's own roles; KeyRole also holds column keys on the header
// item.
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int TagRole = Qt::UserRole + 2;

// Rows sort by text without regard to case, as the common control does.
class ListRow : public QTreeWidgetItem {
public:
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // Compares on the view's sort column, or on column 0 while the row is in no view.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
    }
};

[[noreturn]] void outOfBounds(const QString& source)
{
    throw vb::VbError(35600, QStringLiteral("Index out of bounds"), source);
}
} // namespace

int ListItem::Index() const
{
    // indexOfTopLevelItem gives -1 for an item no longer in the view, so Index then reads 0.
    return view_->indexOfTopLevelItem(item_) + 1;
}
QString ListItem::Key() const
{
    return item_->data(0, KeyRole).toString();
}
QString ListItem::Text() const
{
    return item_->text(0);
}
void ListItem::setText(const QString& text)
{
    item_->setText(0, text);
}

QString ListItem::SubItems(int index) const
{
    // Subitem 1 is column 1, since column 0 holds Text, so valid indexes run from 1 to columnCount
    // - 1.
    if (index < 1 || index >= view_->columnCount())
        throw vb::VbError(380, QStringLiteral("Invalid property value"), view_->Name());
    return item_->text(index);
}

void ListItem::setSubItems(int index, const QString& text)
{
    if (index < 1 || index >= view_->columnCount())
        throw vb::VbError(380, QStringLiteral("Invalid property value"), view_->Name());
    item_->setText(index, text);
}

bool ListItem::Checked() const
{
    return item_->checkState(0) == Qt::Checked;
}

void ListItem::setChecked(bool checked)
{
    // VB raises ItemCheck only for the user's ticks.
    const bool was = std::exchange(view_->quiet_, true);
    item_->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    // The previous flag value is restored rather than cleared, so a call made inside another quiet
    // section leaves it quiet.
    view_->quiet_ = was;
}

bool ListItem::Selected() const
{
    return item_->isSelected();
}

void ListItem::setSelected(bool selected)
{
    // In single selection the item becomes current and the old selection is cleared; otherwise
    // only the item's own selection flag changes.
    if (selected && view_->selectionMode() == QAbstractItemView::SingleSelection)
        view_->setCurrentItem(item_, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        item_->setSelected(selected);
}

void ListItem::setSubItemBold(int index, bool bold)
{
    // Called only for its check, so error 380 is thrown before a bad column is touched.
    SubItems(index); // checks the index
    QFont f = item_->font(index);
    f.setBold(bold);
    item_->setFont(index, f);
}

void ListItem::setSubItemForeColor(int index, long vbColor)
{
    SubItems(index);
    item_->setForeground(index, toQColor(vbColor));
}

void ListItem::EnsureVisible()
{
    view_->scrollToItem(item_);
}

bool ListItem::Bold() const
{
    // Reads column 0 only, while setBold changes every column.
    return item_->font(0).bold();
}

void ListItem::setBold(bool bold)
{
    for (int c = 0; c < view_->columnCount(); ++c) {
        QFont f = item_->font(c);
        f.setBold(bold);
        item_->setFont(c, f);
    }
}

long ListItem::ForeColor() const
{
    const QBrush brush = item_->foreground(0);
    // An item never given a colour reports the window-text system colour.
    return brush.style() == Qt::NoBrush ? vbWindowText : toVbColor(brush.color());
}

void ListItem::setForeColor(long vbColor)
{
    for (int c = 0; c < view_->columnCount(); ++c)
        item_->setForeground(c, toQColor(vbColor));
}

QString ListItem::Tag() const
{
    return item_->data(0, TagRole).toString();
}
void ListItem::setTag(const QString& tag)
{
    item_->setData(0, TagRole, tag);
}

void ListItem::setSmallIcon(int image)
{
    // Nothing happens without an image list or for an image of 0 or less; an index past the list's
    // end gives an empty icon.
    if (view_->images_ && image > 0)
        item_->setIcon(0, QIcon(view_->images_->Picture(image)));
}

ListView::ListView(QWidget* parent) : QTreeWidget(parent), Control(static_cast<QWidget&>(*this))
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    // The view starts with no columns; AddColumn builds them.
    setColumnCount(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Selection is one cell at a time by default; setFullRowSelect switches it to whole rows.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    watch(*viewport(), WatchMouse);
    watch(*this, WatchKeys);
    setOwnDblClick(true);
    QObject::connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (onItemClick)
            onItemClick(ListItem(this, item));
    });
    QObject::connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { raiseDblClick(); });
    QObject::connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // Only column 0 carries the tick, and only while Checkboxes is on.
        if (!quiet_ && checkboxes_ && column == 0 && onItemCheck)
            onItemCheck(ListItem(this, item));
    });
    QObject::connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Header sections are 0-based; ColumnClick reports the column 1-based.
        if (onColumnClick)
            onColumnClick(section + 1);
    });
}

int ListView::AddColumn(const QString& text, int widthTwips, int alignment, const QString& key)
{
    // The new column's 0-based number is the old count, and it is returned 1-based: the third call
    // returns 3.
    const int column = columnCount();
    setColumnCount(column + 1);
    QTreeWidgetItem* head = headerItem();
    head->setText(column, text);
    head->setData(column, KeyRole, key);
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    head->setTextAlignment(column, h | Qt::AlignVCenter);
    // The width comes in twips and is converted to pixels.
    QTreeWidget::setColumnWidth(column, toPixelsX(widthTwips));
    return column + 1;
}

void ListView::checkColumn(int index) const
{
    if (index < 1 || index > columnCount())
        outOfBounds(Name());
}

QString ListView::ColumnText(int index) const
{
    checkColumn(index);
    return headerItem()->text(index - 1);
}

int ListView::ColumnWidth(int index) const
{
    checkColumn(index);
    return static_cast<int>(std::lround(toTwipsX(columnWidth(index - 1))));
}

int ListView::ColumnLeft(int index) const
{
    checkColumn(index);
    // The section's position in the viewport plus the viewport's offset inside the widget, so
    // horizontal scrolling changes the result.
    const int x = header()->sectionViewportPosition(index - 1) + viewport()->mapTo(this, QPoint(0, 0)).x();
    return static_cast<int>(std::lround(toTwipsX(x)));
}

void ListView::setColumnWidth(int index, int twips)
{
    checkColumn(index);
    QTreeWidget::setColumnWidth(index - 1, toPixelsX(twips));
}

void ListView::ClearColumns()
{
    // All items and their keys are removed before the columns go.
    ClearItems();
    setColumnCount(0);
}

ListItem ListView::AddItem(const QString& text, const QString& key, int index, int smallIcon)
{
    // Keys are compared without case, so adding "abc" after "ABC" raises 35602.
    if (!key.isEmpty() && keys_.contains(key.toLower()))
        throw vb::VbError(35602, QStringLiteral("Key is not unique in collection"), Name());
    // ItemCount + 1 appends, and so does 0 or less; anything larger is out of bounds.
    if (index > ItemCount() + 1)
        outOfBounds(Name());
    if (sorted_ && sortKey_ == 0)
        index = sortedPosition(
                    topLevelItemCount(), [this](int i) { return topLevelItem(i)->text(0); }, text, sortOrder_ == 1)
            + 1;
    // Quiet, so setting the new item's check state raises no ItemCheck.
    const bool was = std::exchange(quiet_, true);
    auto* item = new ListRow();
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    if (checkboxes_)
        item->setCheckState(0, Qt::Unchecked);
    if (index >= 1)
        insertTopLevelItem(index - 1, item);
    else
        addTopLevelItem(item);
    quiet_ = was;
    if (!key.isEmpty())
        keys_.insert(key.toLower(), item);
    ListItem added(this, item);
    added.setSmallIcon(smallIcon);
    return added;
}

ListItem ListView::Item(int index)
{
    if (index < 1 || index > ItemCount())
        outOfBounds(Name());
    return ListItem(this, topLevelItem(index - 1));
}

ListItem ListView::Item(const QString& key)
{
    // An unknown or empty key gives an empty handle rather than an error.
    QTreeWidgetItem* item = key.isEmpty() ? nullptr : keys_.value(key.toLower());
    return item ? ListItem(this, item) : ListItem();
}

void ListView::RemoveItem(int index)
{
    if (index < 1 || index > ItemCount())
        outOfBounds(Name());
    QTreeWidgetItem* item = takeTopLevelItem(index - 1);
    // The key is taken off the item before it is deleted, so keys_ never keeps a pointer to a
    // deleted item.
    keys_.remove(item->data(0, KeyRole).toString().toLower());
    delete item;
}

void ListView::ClearItems()
{
    clear();
    keys_.clear();
}

ListItem ListView::SelectedItem()
{
    // The current item comes first, then the first selected item; an empty handle when there is
    // neither.
    QTreeWidgetItem* item = currentItem();
    if (!item) {
        const auto selected = selectedItems();
        item = selected.isEmpty() ? nullptr : selected.front();
    }
    return item ? ListItem(this, item) : ListItem();
}

void ListView::setCheckboxes(bool on)
{
    checkboxes_ = on;
    const bool was = std::exchange(quiet_, true);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (on)
            topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        else
            topLevelItem(i)->setData(0, Qt::CheckStateRole, QVariant());
    }
    quiet_ = was;
}

void ListView::setFullRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void ListView::setGridLines(bool on)
{
    gridLines_ = on;
    // Grid lines are drawn by a style sheet on each cell's right and bottom edges, in the
    // palette's mid colour.
    setStyleSheet(on ? QStringLiteral("QTreeView::item { border-right: 1px solid palette(mid); "
                                      "border-bottom: 1px solid palette(mid); }")
                     : QString());
}

void ListView::setSorted(bool on)
{
    sorted_ = on;
    if (on)
        sortNow();
}

void ListView::setSortKey(int column)
{
    sortKey_ = column;
    if (sorted_)
        sortNow();
}

void ListView::setSortOrder(int order)
{
    sortOrder_ = order;
    if (sorted_)
        sortNow();
}

void ListView::sortNow()
{
    // A SortKey outside the existing columns leaves the order as it is.
    if (sortKey_ >= 0 && sortKey_ < columnCount())
        sortItems(sortKey_, sortOrder_ == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace ui
