#pragma once

#include "platform/ui/Control.h"

#include <QProgressBar>

namespace ui {

// VB ProgressBar: Min, Max, Value; a value outside Min..Max is VB's error
// 380, as the common control raises it.
class ProgressBar : public QProgressBar, public Control {
public:
    using Control::setEnabled;
    using Control::setVisible;

    explicit ProgressBar(QWidget* parent);

    int Min() const { return minimum(); }
    void setMin(int value) { setMinimum(value); }
    int Max() const { return maximum(); }
    void setMax(int value) { setMaximum(value); }
    int Value() const { return value(); }
    void setValue(int value);
};

} // namespace ui
