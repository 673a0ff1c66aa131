/*
 * Implements the VB combo box over QComboBox so that Click fires only when the chosen item changes
 * and Change only when the text changes. The quiet_ flag is raised around the code's own list
 * edits, which keeps the currentIndexChanged connection silent. newIndex_ records where AddItem
 * put the last item.
 */
#include "platform/ui/ComboBox.h"

#include "platform/ui/SortedPosition.h"
#include "platform/variant/VbError.h"

#include <QLineEdit>

namespace ui {

namespace {
void checkIndex(int index, int count)
{
    // An empty list rejects every index with error 381.
    if (index < 0 || index >= count)
        throw vb::VbError(381, QStringLiteral("Invalid property array index"));
}
} // namespace

ComboBox::ComboBox(QWidget* parent, int style) : QComboBox(parent), Control(static_cast<QWidget&>(*this)), style_(style)
{
    setEditable(style != vbComboDropdownList);
    setInsertPolicy(QComboBox::NoInsert);
    // The combo holds the focus and takes the keys even when editable: it
    // hands them (and its focus) to its text part itself, past any filter,
    // so the text part is watched for the mouse only.
    watch(*this);
    if (QLineEdit* edit = lineEdit()) {
        watch(*edit, WatchMouse);
        QObject::connect(edit, &QLineEdit::textEdited, this, [this] {
            if (onChange)
                onChange();
        });
    }
    QObject::connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!quiet_ && index >= 0)
            raiseClick();
    });
}

void ComboBox::AddItem(const QString& item, int index)
{
    int at = index < 0 ? count() : index;
    // An explicit index may equal count, which appends: with 3 items, 3 is accepted and 4 throws.
    if (index >= 0 && index > count())
        throw vb::invalidProcedureCall();
    // Only appended items are placed in sorted order; an explicit index is used even when Sorted
    // is on.
    if (sorted_ && index < 0)
        at = sortedPosition(
            count(), [this](int i) { return itemText(i); }, item);
    const int before = currentIndex();
    quiet_ = true;
    insertItem(at, item);
    // Qt chooses the first item added to an empty list; VB chooses nothing.
    if (before < 0) {
        setCurrentIndex(-1);
        if (QLineEdit* edit = lineEdit())
            edit->clear();
    }
    quiet_ = false;
    newIndex_ = at;
}

void ComboBox::RemoveItem(int index)
{
    checkIndex(index, count());
    quiet_ = true;
    // Read before removal: Qt would choose a neighbour of the removed item, so the choice is set
    // back to -1 instead.
    const bool wasChosen = index == currentIndex();
    removeItem(index);
    if (wasChosen)
        setCurrentIndex(-1);
    quiet_ = false;
}

void ComboBox::Clear()
{
    quiet_ = true;
    clear();
    quiet_ = false;
    // After Clear, NewIndex reads -1 again.
    newIndex_ = -1;
}

QString ComboBox::List(int index) const
{
    // Unlike setList, an index out of range returns an empty string instead of raising an error.
    return index >= 0 && index < count() ? itemText(index) : QString();
}

void ComboBox::setList(int index, const QString& text)
{
    checkIndex(index, count());
    setItemText(index, text);
}

void ComboBox::setListIndex(int index)
{
    // Only -1 to count-1 are valid: with 3 items, -2 and 3 raise error 380.
    if (index < -1 || index >= count())
        throw vb::VbError(380, QStringLiteral("Invalid property value"));
    // Choosing the current item again raises no Click.
    if (index == currentIndex())
        return;
    setCurrentIndex(index); // raises Click
    // Clearing the choice in an editable style also empties the typed text.
    if (index < 0 && lineEdit())
        lineEdit()->clear();
}

long ComboBox::ItemData(int index) const
{
    checkIndex(index, count());
    // An item whose data was never set reads as 0.
    return static_cast<long>(itemData(index, Qt::UserRole).toLongLong());
}

void ComboBox::setItemData(int index, long value)
{
    checkIndex(index, count());
    QComboBox::setItemData(index, static_cast<qlonglong>(value), Qt::UserRole);
}

void ComboBox::setText(const QString& text)
{
    if (QLineEdit* edit = lineEdit()) {
        if (edit->text() == text)
            return;
        edit->setText(text);
        if (onChange)
            onChange();
        return;
    }
    // MatchFixedString matches case-insensitively; with no match findText gives -1, so the choice
    // is cleared.
    setListIndex(findText(text, Qt::MatchFixedString));
}

void ComboBox::showPopup()
{
    // The handler runs before the list opens, so items it adds appear in it.
    if (onDropDown)
        onDropDown();
    QComboBox::showPopup();
}

} // namespace ui
