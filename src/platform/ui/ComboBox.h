#pragma once

#include "platform/ui/Control.h"

#include <QComboBox>

namespace ui {

// VB ComboBox. Style 0 dropdown combo and 1 simple combo (the text can be
// typed), 2 dropdown list (choose only). Items carry ItemData (a long).
// AddItem never selects: ListIndex stays -1 until the user or the code
// chooses. Click is raised when the chosen item changes (by the user or by
// setListIndex); Change when the text is typed or set by code.
class ComboBox : public QComboBox, public Control {
public:
    using Control::setEnabled; // VB's properties, not the widget's slots
    using Control::setVisible;

    enum StyleValue { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

    explicit ComboBox(QWidget* parent, int style = vbComboDropdown);

    int Style() const { return style_; }
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;
    void setList(int index, const QString& text);
    int ListCount() const { return count(); }
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index); // -1 clears the choice
    long ItemData(int index) const;
    void setItemData(int index, long value);
    int NewIndex() const { return newIndex_; }
    bool Sorted() const { return sorted_; }
    void setSorted(bool sorted) { sorted_ = sorted; }

    QString Text() const { return currentText(); }
    // Editable styles take any text; a dropdown list chooses the item with
    // that text, or nothing.
    void setText(const QString& text);

    Handler onChange;
    Handler onDropDown;

protected:
    void showPopup() override;

private:
    int style_;
    int newIndex_ = -1;
    bool sorted_ = false;
    bool quiet_ = false;
};

} // namespace ui
