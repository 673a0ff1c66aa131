#include "platform/ui/CheckBox.h"

namespace ui {

CheckBox::CheckBox(QWidget* parent, const QString& caption) : QCheckBox(parent), Control(static_cast<QWidget&>(*this))
{
    setText(caption);
    watch(*this);
    QObject::connect(this, &QCheckBox::clicked, this, [this] { raiseClick(); });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::setValue(int value)
{
    const Qt::CheckState state = value == vbChecked ? Qt::Checked
        : value == vbGrayed                         ? Qt::PartiallyChecked
                                                    : Qt::Unchecked;
    if (state == checkState())
        return;
    setCheckState(state);
    raiseClick();
}

void CheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace ui
