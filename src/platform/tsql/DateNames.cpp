#include "platform/tsql/DateNames.h"

#include <array>

namespace tsql {

namespace {

struct Language {
    std::array<const char*, 12> months;
    std::array<const char*, 7> weekdays; // Sunday first
};

const Language usEnglish{
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
     "December"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
};

} // namespace

QString monthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(usEnglish.months[std::size_t(month - 1)]);
}

QString weekdayName(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return {};
    return QString::fromLatin1(usEnglish.weekdays[std::size_t(weekday - 1)]);
}

} // namespace tsql
