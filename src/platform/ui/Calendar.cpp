#include "platform/ui/Calendar.h"

namespace ui {

Calendar::Calendar(QWidget* parent) : QCalendarWidget(parent), Control(static_cast<QWidget&>(*this))
{
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    watch(*this);
    QObject::connect(this, &QCalendarWidget::clicked, this, [this](QDate date) {
        if (!quiet_ && onDateClick)
            onDateClick(date);
    });
}

void Calendar::setValue(const QDate& date)
{
    quiet_ = true;
    setSelectedDate(date);
    quiet_ = false;
}

} // namespace ui
