#pragma once

#include "platform/tsql/DateLanguage.h"

#include <cstdint>
#include <string>
#include <string_view>

// SQL Server's datetime as the embedded engine keeps it: text
// 'YYYY-MM-DD HH:MM:SS'. Parsing follows the session's date format and
// language (tsql::DateSettings); formatting follows CONVERT's styles.
namespace ado::sqlite {

struct SsDate {
    int year = 1900;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

using tsql::DateOrder;
using tsql::DateSettings;

enum class DateParse {
    Ok,
    Invalid,   // not a date: SQL Server's 241
    OutOfRange // a date's shape with an impossible value: SQL Server's 242
};

// Reads every text form SQL Server takes for a datetime: 'dd/mm/yyyy',
// 'd/m/yy', with '-' or '.' too, an optional time 'hh:mm[:ss[.mmm]]' with
// AM/PM, 'yyyymmdd', 'yymmdd', 'yyyy-mm-dd[ hh:mm:ss[.mmm]]', the ISO
// 'yyyy-mm-ddThh:mm:ss', month names ('Dec 31 2026', '31 dic 2026'),
// a time alone (on 1900-01-01), '#dd/mm/yyyy#'. An empty or blank text is
// 1900-01-01, as SQL Server reads it. A year written first with four digits
// is always year-month-day, so the stored form reads back as itself.
// Two-digit years: 00-49 are 20xx, 50-99 are 19xx. Years 1753-9999.
// With an order alone the office's rules hold (see tsql::DateSettings).
DateParse parseDate(std::string_view text, DateOrder order, SsDate& out);
// As a session reads it: its format, its language's month names and, once
// a script set them, SQL Server's rules for a four-digit year.
DateParse parseDate(std::string_view text, const DateSettings& settings, SsDate& out);

// The stored form only, 'YYYY-MM-DD HH:MM:SS': the fast path for values
// that are already dates. False when text is not of that exact shape or
// not a real date.
bool parseCanonical(std::string_view text, SsDate& out);
bool looksCanonical(std::string_view text); // the shape alone

constexpr std::size_t kCanonicalLength = 19;
void formatCanonical(const SsDate& d, char (&out)[kCanonicalLength + 1]);
std::string canonicalText(const SsDate& d);

// CONVERT(varchar, date, style) written into out; the length written, 0 for
// a style that has no date layout.
constexpr std::size_t kStyleBufferSize = 48;
std::size_t formatStyle(const SsDate& d, int style, char (&out)[kStyleBufferSize]);
// Input order a style implies when a text is read with it.
bool styleOrder(int style, DateOrder& order);

// Days since 1900-01-01 (negative before), and back.
std::int64_t daysSince1900(int year, int month, int day);
void dateFromDays(std::int64_t days, int& year, int& month, int& day);

// Milliseconds since 1900-01-01 00:00:00.000.
std::int64_t toMilliseconds(const SsDate& d);
// False outside 1753-01-01 .. 9999-12-31 23:59:59.997.
bool fromMilliseconds(std::int64_t ms, SsDate& out);
// SQL Server's number-to-datetime: days since 1900-01-01, the fraction is
// the time of day. False when out of range.
bool fromDayNumber(double days, SsDate& out);

bool inDatetimeRange(const SsDate& d);
int daysInMonth(int year, int month);

// DATEPART / DATEADD / DATEDIFF. Part names as SQL Server spells them
// (year, yy, yyyy, quarter, qq, q, month, mm, m, dayofyear, dy, y, day, dd,
// d, week, wk, ww, weekday, dw, hour, hh, minute, mi, n, second, ss, s,
// millisecond, ms, iso_week, isowk, isoww), blind to case.
enum class DatePart {
    Year,
    Quarter,
    Month,
    DayOfYear,
    Day,
    Week,
    Weekday,
    Hour,
    Minute,
    Second,
    Millisecond,
    IsoWeek,
    Unknown
};
DatePart datePartFromName(std::string_view name);

// Weekday with DATEFIRST 7: 1 = Sunday .. 7 = Saturday.
std::int64_t datePart(DatePart part, const SsDate& d);

enum class DateAdd { Ok, Overflow };
DateAdd dateAdd(DatePart part, std::int64_t amount, const SsDate& d, SsDate& out);

// Boundaries of the part crossed going from a to b (weeks start on Sunday,
// whatever DATEFIRST says). Overflow when the count does not fit an int.
bool dateDiff(DatePart part, const SsDate& a, const SsDate& b, std::int64_t& out);

} // namespace ado::sqlite
