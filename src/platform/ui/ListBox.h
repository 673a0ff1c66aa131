#pragma once

#include "platform/ui/Control.h"

#include <QListWidget>

namespace ui {

// VB ListBox. MultiSelect 0 none / 1 simple / 2 extended; Style 1 shows a
// check box per item, whose ticks are Selected(). Click is raised when the
// current item changes (by the user or by setListIndex), DblClick on an item,
// ItemCheck(Index) when a tick changes.
class ListBox : public QListWidget, public Control {
public:
    using Control::setEnabled; // VB's properties, not the widget's slots
    using Control::setVisible;

    explicit ListBox(QWidget* parent, int style = 0);

    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;
    void setList(int index, const QString& text);
    int ListCount() const { return count(); }
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index);
    long ItemData(int index) const;
    void setItemData(int index, long value);
    int NewIndex() const { return newIndex_; }
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    int SelCount() const;
    int MultiSelect() const { return multiSelect_; }
    void setMultiSelect(int mode);
    int TopIndex() const;
    void setTopIndex(int index);
    bool Sorted() const { return sorted_; }
    void setSorted(bool sorted) { sorted_ = sorted; }
    QString Text() const { return currentItem() ? currentItem()->text() : QString(); }

    std::function<void(int Index)> onItemCheck;

private:
    QListWidgetItem* at(int index) const;
    int style_;
    int multiSelect_ = 0;
    int newIndex_ = -1;
    bool sorted_ = false;
    bool quiet_ = false;
};

} // namespace ui
