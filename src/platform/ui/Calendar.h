#pragma once

#include "platform/ui/Control.h"

#include <QCalendarWidget>

namespace ui {

// A month calendar (VB MonthView): Value is the chosen date; DateClick is
// raised when the user picks a day. Setting Value from code raises nothing,
// as in VB.
class Calendar : public QCalendarWidget, public Control {
public:
    using Control::setEnabled;
    using Control::setVisible;

    explicit Calendar(QWidget* parent);

    QDate Value() const { return selectedDate(); }
    void setValue(const QDate& date);

    std::function<void(const QDate& DateClicked)> onDateClick;

private:
    bool quiet_ = false;
};

} // namespace ui
