#pragma once

#include "platform/ui/Control.h"

#include <QScrollBar>

namespace ui {

// VB HScrollBar / VScrollBar: Min, Max, Value, SmallChange, LargeChange.
// Scroll is raised while the thumb is dragged, Change when the value
// settles (a click, a key, the end of a drag, or setValue from code).
class ScrollBar : public QScrollBar, public Control {
public:
    using Control::setEnabled; // VB's properties, not the widget's slots
    using Control::setVisible;

    explicit ScrollBar(QWidget* parent, Qt::Orientation orientation = Qt::Horizontal);

    int Min() const { return minimum(); }
    void setMin(int value) { setMinimum(value); }
    int Max() const { return maximum(); }
    void setMax(int value) { setMaximum(value); }
    int Value() const { return value(); }
    void setValue(int value);
    int SmallChange() const { return singleStep(); }
    void setSmallChange(int step) { setSingleStep(step); }
    int LargeChange() const { return pageStep(); }
    void setLargeChange(int step) { setPageStep(step); }

    Handler onChange;
    Handler onScroll;
};

} // namespace ui
