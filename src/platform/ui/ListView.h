#pragma once

#include "platform/ui/Control.h"

#include <QHash>
#include <QTreeWidget>

namespace ui {

class ImageList;
class ListView;

// A row of a list view; a handle to the item held by its list view (valid
// while the item is in the list, as a VB ListItem reference).
class ListItem {
public:
    ListItem() = default;
    bool isNull() const { return item_ == nullptr; }
    int Index() const; // 1-based
    QString Key() const;
    QString Text() const;
    void setText(const QString& text);
    // Sub-items by 1-based column after the first, as VB's SubItems(i).
    QString SubItems(int index) const;
    void setSubItems(int index, const QString& text);
    bool Checked() const;
    void setChecked(bool checked);
    bool Selected() const;
    void setSelected(bool selected);
    bool Bold() const;
    void setBold(bool bold);
    long ForeColor() const;
    void setForeColor(long vbColor);
    QString Tag() const;
    void setTag(const QString& tag);
    void setSmallIcon(int image);
    // One sub-item's own look (VB's ListSubItems(i).Bold / .ForeColor).
    void setSubItemBold(int index, bool bold);
    void setSubItemForeColor(int index, long vbColor);
    // Scrolls the list so the item shows.
    void EnsureVisible();

    bool operator==(const ListItem& other) const { return item_ == other.item_; }

private:
    friend class ListView;
    ListItem(ListView* view, QTreeWidgetItem* item) : view_(view), item_(item) { }
    ListView* view_ = nullptr;
    QTreeWidgetItem* item_ = nullptr;
};

// VB ListView in report view (3): column headers with widths in twips,
// items with sub-items, optional check boxes, bold and coloured items,
// sorting by a column (SortKey from 0, SortOrder 0 ascending / 1
// descending, compared as text blind to case; a sorted list places each new
// item in order). Keys are unique, blind to case (error 35602). Events: ItemClick(Item), ItemCheck(Item),
// ColumnClick(ColumnIndex, 1-based), DblClick, and the Control events.
class ListView : public QTreeWidget, public Control {
public:
    using Control::setEnabled;
    using Control::setVisible;

    explicit ListView(QWidget* parent);

    // Column headers: returns the 1-based index. Alignment 0 left, 1 right, 2 centre.
    int AddColumn(const QString& text, int widthTwips = 1440, int alignment = 0, const QString& key = {});
    int ColumnCount() const { return columnCount(); }
    QString ColumnText(int index) const;
    int ColumnWidth(int index) const;
    int ColumnLeft(int index) const; // twips from the list's left edge, as shown
    void setColumnWidth(int index, int twips);
    void ClearColumns();

    // Items (ListItems.Add / Count / Item / Remove / Clear); index is 1-based.
    ListItem AddItem(const QString& text, const QString& key = {}, int index = -1, int smallIcon = 0);
    int ItemCount() const { return topLevelItemCount(); }
    ListItem Item(int index);
    ListItem Item(const QString& key);
    void RemoveItem(int index);
    void ClearItems();
    ListItem SelectedItem();

    bool Checkboxes() const { return checkboxes_; }
    void setCheckboxes(bool on);
    bool FullRowSelect() const { return selectionBehavior() == QAbstractItemView::SelectRows; }
    void setFullRowSelect(bool on);
    bool GridLines() const { return gridLines_; }
    void setGridLines(bool on);
    bool Sorted() const { return sorted_; }
    void setSorted(bool on);
    int SortKey() const { return sortKey_; }
    void setSortKey(int column);
    int SortOrder() const { return sortOrder_; }
    void setSortOrder(int order);
    void setSmallIcons(const ImageList* images) { images_ = images; }
    const ImageList* SmallIcons() const { return images_; }

    std::function<void(ListItem Item)> onItemClick;
    std::function<void(ListItem Item)> onItemCheck;
    std::function<void(int ColumnIndex)> onColumnClick;

private:
    friend class ListItem;
    void sortNow();
    void checkColumn(int index) const;
    QHash<QString, QTreeWidgetItem*> keys_; // by lower-cased key
    const ImageList* images_ = nullptr;
    bool checkboxes_ = false;
    bool gridLines_ = false;
    bool sorted_ = false;
    bool quiet_ = false;
    int sortKey_ = 0;
    int sortOrder_ = 0;
};

} // namespace ui
