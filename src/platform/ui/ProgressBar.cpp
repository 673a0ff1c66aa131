/*
 * Starts at range 0..100, value 0, with no text, and rejects values outside Min..Max with VB error
 * 380.
 */
#include "platform/ui/ProgressBar.h"

#include "platform/variant/VbError.h"

namespace ui {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent), Control(static_cast<QWidget&>(*this))
{
    setRange(0, 100);
    QProgressBar::setValue(0);
    setTextVisible(false);
    watch(*this);
    setClickOnMouseUp(true);
}

void ProgressBar::setValue(int v)
{
    // Both bounds are allowed; the error carries the control's Name.
    if (v < minimum() || v > maximum())
        throw vb::VbError(380, QStringLiteral("Invalid property value"), Name());
    QProgressBar::setValue(v);
}

} // namespace ui
