#include "platform/tsql/DateNames.h"

#include <cstddef>

namespace tsql {

namespace {

QString fromView(std::string_view v)
{
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

} // namespace

QString dateNameMonth(const DateSettings& settings, int month)
{
    if (month < 1 || month > 12)
        return {};
    return fromView(dateNameLanguage(settings).months[std::size_t(month - 1)]);
}

QString dateNameWeekday(const DateSettings& settings, int weekday)
{
    if (weekday < 1 || weekday > 7)
        return {};
    return fromView(dateNameLanguage(settings).weekdays[std::size_t(weekday - 1)]);
}

} // namespace tsql
