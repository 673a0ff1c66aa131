/*
 * Starts at VB's 0..32767 range and maps Qt signals to VB events: valueChanged raises onChange,
 * and sliderMoved raises onScroll.
 */
#include "platform/ui/ScrollBar.h"

#include "platform/variant/VbError.h"

namespace ui {

ScrollBar::ScrollBar(QWidget* parent, Qt::Orientation orientation)
    : QScrollBar(orientation, parent), Control(static_cast<QWidget&>(*this))
{
    setRange(0, 32767);
    setTracking(false); // valueChanged only when the value settles
    watch(*this);
    QObject::connect(this, &QScrollBar::valueChanged, this, [this] {
        if (onChange)
            onChange();
    });
    QObject::connect(this, &QScrollBar::sliderMoved, this, [this] {
        if (onScroll)
            onScroll();
    });
}

void ScrollBar::setValue(int v)
{
    // Accepts any value between the two bounds inclusive, whichever order they are in. The error
    // raised here carries no control name.
    const int low = std::min(minimum(), maximum());
    const int high = std::max(minimum(), maximum());
    if (v < low || v > high)
        throw vb::VbError(380, QStringLiteral("Invalid property value"));
    QScrollBar::setValue(v);
}

} // namespace ui
