/*
 * Adapts QListWidget to VB's ListBox, with 0-based indexes, Click when the current row changes and
 * ItemCheck for ticks in Style 1. Changes made by code are wrapped in the quiet_ flag so the
 * signal handlers stay silent. setListIndex is the one change by code that lets Click through. Bad
 * indexes raise VB errors 380 or 381.
 */
#include "platform/ui/ListBox.h"

#include "platform/ui/SortedPosition.h"
#include "platform/variant/VbError.h"

namespace ui {

ListBox::ListBox(QWidget* parent, int style) : QListWidget(parent), Control(static_cast<QWidget&>(*this)), style_(style)
{
    // Mouse events are watched on the viewport, where clicks land, and key events on the list
    // itself.
    watch(*viewport(), WatchMouse);
    watch(*this, WatchKeys);
    setOwnDblClick(true);
    QObject::connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1, from an emptied list or a cleared current item, raises nothing.
        if (!quiet_ && row >= 0)
            raiseClick();
    });
    QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this] { raiseDblClick(); });
    QObject::connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!quiet_ && style_ == 1 && onItemCheck)
            onItemCheck(row(item));
    });
}

QListWidgetItem* ListBox::at(int index) const
{
    if (index < 0 || index >= count())
        throw vb::VbError(381, QStringLiteral("Invalid property array index"));
    return item(index);
}

void ListBox::AddItem(const QString& text, int index)
{
    // An index equal to count appends. A negative index also appends, or goes to its sorted place
    // when Sorted is on. An explicit index wins over Sorted.
    if (index > count())
        throw vb::invalidProcedureCall();
    int row = index < 0 ? count() : index;
    if (sorted_ && index < 0)
        row = sortedPosition(
            count(), [this](int i) { return item(i)->text(); }, text);
    // Quiet, so an insert that moves the current row raises no Click.
    quiet_ = true;
    auto* added = new QListWidgetItem(text);
    if (style_ == 1) {
        added->setFlags(added->flags() | Qt::ItemIsUserCheckable);
        added->setCheckState(Qt::Unchecked);
    }
    insertItem(row, added);
    quiet_ = false;
    newIndex_ = row;
}

void ListBox::RemoveItem(int index)
{
    // Called only for its range check, so error 381 is thrown before anything is removed.
    at(index);
    quiet_ = true;
    delete takeItem(index);
    quiet_ = false;
}

void ListBox::Clear()
{
    quiet_ = true;
    clear();
    quiet_ = false;
    newIndex_ = -1;
}

QString ListBox::List(int index) const
{
    // Out of range gives an empty string rather than an error, unlike setList.
    return index >= 0 && index < count() ? item(index)->text() : QString();
}
void ListBox::setList(int index, const QString& text)
{
    at(index)->setText(text);
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        throw vb::VbError(380, QStringLiteral("Invalid property value"));
    // Setting the current row again raises no second Click.
    if (index == currentRow())
        return;
    setCurrentRow(index); // raises Click
}

long ListBox::ItemData(int index) const
{
    return static_cast<long>(at(index)->data(Qt::UserRole).toLongLong());
}
void ListBox::setItemData(int index, long value)
{
    at(index)->setData(Qt::UserRole, static_cast<qlonglong>(value));
}

bool ListBox::Selected(int index) const
{
    QListWidgetItem* it = at(index);
    // In Style 1 the tick, not the highlight, counts as the selection.
    return style_ == 1 ? it->checkState() == Qt::Checked : it->isSelected();
}

void ListBox::setSelected(int index, bool selected)
{
    QListWidgetItem* it = at(index);
    // Not quiet, so ticking an item from code still raises ItemCheck.
    if (style_ == 1)
        it->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    else
        it->setSelected(selected);
}

int ListBox::SelCount() const
{
    int n = 0;
    for (int i = 0; i < count(); ++i)
        n += Selected(i) ? 1 : 0;
    return n;
}

void ListBox::setMultiSelect(int mode)
{
    multiSelect_ = mode;
    setSelectionMode(mode == 1       ? QAbstractItemView::MultiSelection
                         : mode == 2 ? QAbstractItemView::ExtendedSelection
                                     : QAbstractItemView::SingleSelection);
}

int ListBox::TopIndex() const
{
    // The item under the viewport's top-left pixel; 0 when no item is there, as in an empty list.
    QListWidgetItem* top = itemAt(0, 0);
    return top ? row(top) : 0;
}

void ListBox::setTopIndex(int index)
{
    // Error 381 is thrown for a bad index before anything scrolls.
    scrollToItem(at(index), QAbstractItemView::PositionAtTop);
}

} // namespace ui
