#pragma once

#include "platform/ui/Control.h"

#include <QCheckBox>

namespace ui {

enum CheckValue { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// VB CheckBox: Value 0 unchecked, 1 checked, 2 grayed. A click toggles
// between checked and unchecked; setting Value to a new value raises Click,
// as in VB.
class CheckBox : public QCheckBox, public Control {
public:
    using Control::setEnabled; // VB's properties, not the widget's slots
    using Control::setVisible;

    explicit CheckBox(QWidget* parent, const QString& caption = {});

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    int Value() const;
    void setValue(int value);

protected:
    void nextCheckState() override;
};

} // namespace ui
