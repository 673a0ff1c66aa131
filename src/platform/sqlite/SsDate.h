#pragma once

#include "platform/engine/FineDates.h"
#include "platform/tsql/DateLanguage.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// SQL Server's date and time types as the embedded engine keeps them: text
// 'YYYY-MM-DD HH:MM:SS', followed by '.' and the fraction of the second when
// there is one (up to seven digits, no trailing zeros, so that equal
// moments are equal texts and the texts sort as the moments). Parsing follows the session's date format and
// language (tsql::DateSettings); formatting follows CONVERT's styles.
namespace ado::sqlite {

using SsDate = ado::FineMoment;

constexpr int kFractionUnits = 10'000'000; // a second's 100-nanosecond units
inline int millisecondOf(const SsDate& d)
{
    return d.fraction / 10'000;
}

// SQL Server's datetime keeps 1/300 s: the fraction rounded to .000, .003
// or .007 (.999 is the next second). False beyond 9999-12-31.
bool roundToDatetime(SsDate& d);
// datetime2(n), time(n): the fraction rounded to n digits (0..7).
bool roundToDigits(SsDate& d, int digits);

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
// Two-digit years: 00-49 are 20xx, 50-99 are 19xx. Years 1-9999, the range
// of date and datetime2 (a datetime starts at 1753: inDatetimeRange).
// With an order alone the office's rules hold (see tsql::DateSettings).
DateParse parseDate(std::string_view text, DateOrder order, SsDate& out);
// As a session reads it: its format, its language's month names and, once
// a script set them, SQL Server's rules for a four-digit year.
DateParse parseDate(std::string_view text, const DateSettings& settings, SsDate& out);

// A datetimeoffset's offset at the end of a text after its time,
// ' +hh:mm' ('+h:m' too) or 'Z': text keeps what stands before it, minutes
// gets the offset. Found: whether there is one; valid: whether it is within
// SQL Server's +-14:00.
struct TextOffset {
    bool found = false;
    bool valid = true;
    int minutes = 0;
};
TextOffset splitOffset(std::string_view& text);

// The stored form only, 'YYYY-MM-DD HH:MM:SS[.fffffff]': the fast path for
// values that are already dates. False when text is not of that exact shape
// or not a real date.
bool parseCanonical(std::string_view text, SsDate& out);
bool looksCanonical(std::string_view text); // the shape alone

constexpr std::size_t kCanonicalLength = 19;    // without a fraction
constexpr std::size_t kCanonicalMaxLength = 27; // with seven digits of it
// The length written.
std::size_t formatCanonical(const SsDate& d, char (&out)[kCanonicalMaxLength + 1]);
std::string canonicalText(const SsDate& d);

// CONVERT(varchar, date, style) written into out; the length written, 0 for
// a style that has no date layout. digits: the fraction's digits of the
// value's type for the styles that show it (121, 126: 3 for datetime,
// n for datetime2(n)).
constexpr std::size_t kStyleBufferSize = 48;
std::size_t formatStyle(const SsDate& d, int style, char (&out)[kStyleBufferSize], int digits = 3);
// Input order a style implies when a text is read with it.
bool styleOrder(int style, DateOrder& order);

// Days since 1900-01-01 (negative before), and back.
std::int64_t daysSince1900(int year, int month, int day);
void dateFromDays(std::int64_t days, int& year, int& month, int& day);

// Milliseconds since 1900-01-01 00:00:00.000.
std::int64_t toMilliseconds(const SsDate& d);
// False outside 1753-01-01 .. 9999-12-31 23:59:59.997 (from year 1 when
// fromYearOne, as date and datetime2 go).
bool fromMilliseconds(std::int64_t ms, SsDate& out, bool fromYearOne = false);
// SQL Server's number-to-datetime: days since 1900-01-01, the fraction is
// the time of day. False when out of range.
bool fromDayNumber(double days, SsDate& out);

bool inDatetimeRange(const SsDate& d);
// The local time of this machine at `t`, to the second (a leap second is
// read as 59); with `offsetMinutes`, also the local offset from UTC.
SsDate localDateTime(std::time_t t, int* offsetMinutes = nullptr);
int daysInMonth(int year, int month);

// DATEPART / DATEADD / DATEDIFF. Part names as SQL Server spells them
// (year, yy, yyyy, quarter, qq, q, month, mm, m, dayofyear, dy, y, day, dd,
// d, week, wk, ww, weekday, dw, hour, hh, minute, mi, n, second, ss, s,
// millisecond, ms, microsecond, mcs, nanosecond, ns, iso_week, isowk,
// isoww), blind to case.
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
    Microsecond,
    Nanosecond,
    IsoWeek,
    Unknown
};
DatePart datePartFromName(std::string_view name);

// Weekday with DATEFIRST 7: 1 = Sunday .. 7 = Saturday.
std::int64_t datePart(DatePart part, const SsDate& d);

enum class DateAdd { Ok, Overflow };
// Overflow beyond 9999-12-31 and before 1753 (before year 1 when fromYearOne).
DateAdd dateAdd(DatePart part, std::int64_t amount, const SsDate& d, SsDate& out, bool fromYearOne = false);

// Boundaries of the part crossed going from a to b (weeks start on Sunday,
// whatever DATEFIRST says). Overflow when the count does not fit an int
// (a bigint when big: DATEDIFF_BIG).
bool dateDiff(DatePart part, const SsDate& a, const SsDate& b, std::int64_t& out, bool big = false);

} // namespace ado::sqlite
