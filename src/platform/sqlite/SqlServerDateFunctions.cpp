// Dates: ss_todate (any accepted text or a day number to the stored form),
// DATEADD, DATEDIFF, DATEPART and GETDATE.
#include "platform/sqlite/SqlServerGlue.h"

#include <ctime>

namespace ado::sqlite::glue {
namespace {

void todateFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        // A value already in the stored form goes back as it came, once its
        // fraction is on a 1/300 s step ('... 10:00:00.001' is .000).
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const auto bytes = static_cast<std::size_t>(sqlite3_value_bytes(argv[0]));
        SsDate date;
        if (text != nullptr && parseCanonical(std::string_view(text, bytes), date)) {
            if (!inDatetimeRange(date)) // a date or datetime2 before 1753
                return failDateText(context, DateParse::OutOfRange);
            SsDate rounded = date;
            if (!roundToDatetime(rounded)) // past 9999-12-31 23:59:59.997 once rounded
                return failDateText(context, DateParse::OutOfRange);
            if (rounded.fraction == date.fraction)
                return sqlite3_result_value(context, argv[0]);
            return resultDate(context, rounded);
        }
    }
    // A datetime keeps SQL Server's 1/300 s.
    SsDate date;
    if (!readDate(context, argv[0], date))
        return;
    if (!inDatetimeRange(date))
        return failDateText(context, DateParse::OutOfRange);
    if (!roundToDatetime(date)) // past 9999-12-31 23:59:59.997 once rounded
        return failDateText(context, DateParse::OutOfRange);
    resultDate(context, date);
}

bool readPart(sqlite3_context* context, sqlite3_value* value, DatePart& part)
{
    const ArgText name(value);
    part = datePartFromName(name.view());
    if (part != DatePart::Unknown)
        return true;
    std::string message = "'";
    message.append(name.view());
    message += "' is not a recognized datepart option.";
    fail(context, 155, message);
    return false;
}

void datepartFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    DatePart part = DatePart::Unknown;
    if (!readPart(context, argv[0], part))
        return;
    if (isNull(argv[1]))
        return sqlite3_result_null(context);
    SsDate date;
    if (readDate(context, argv[1], date))
        sqlite3_result_int64(context, datePart(part, date));
}

// ss_dateadd(part, n, d[, type]): the result keeps d's type, whose range it
// must stay in (517 naming it): date and datetime2 from year 1, datetime
// from 1753 (also when no type is given), smalldatetime 1900-01-01 to
// 2079-06-06 23:59; a sum named a datetime is rounded to its 1/300 s.
void dateaddFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    DatePart part = DatePart::Unknown;
    if (!readPart(context, argv[0], part))
        return;
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(context);
    std::int64_t amount = 0;
    SsDate date;
    if (!readInteger(context, argv[1], amount) || !readDate(context, argv[2], date))
        return;
    std::string type = "datetime";
    if (argc > 3 && !isNull(argv[3]))
        type = std::string(ArgText(argv[3]).view());
    const bool fromYearOne = type == "date" || type == "datetime2";
    SsDate result;
    bool overflow = dateAdd(part, amount, date, result, fromYearOne) != DateAdd::Ok;
    // A datetime holds 1/300 s: the sum is rounded to .000, .003 or .007,
    // which may carry past 9999-12-31.
    if (!overflow && argc > 3 && type == "datetime")
        overflow = !roundToDatetime(result);
    if (!overflow && type == "smalldatetime")
        overflow = result.year < 1900 || result.year > 2079
            || (result.year == 2079 && (result.month > 6 || (result.month == 6 && result.day > 6)));
    if (overflow)
        return fail(context, 517, "Adding a value to a '" + type + "' column caused an overflow.");
    resultDate(context, result);
}

// ss_smalldatetime(d, from): a value made a smalldatetime, within
// 1900-01-01 .. 2079-06-06 23:59; beyond it 242 naming the type it came
// from, or 8115 when it came from a number ('number').
void smalldatetimeFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    SsDate date;
    if (!readDate(context, argv[0], date))
        return;
    const bool beyond = date.year < 1900 || date.year > 2079
        || (date.year == 2079 && (date.month > 6 || (date.month == 6 && date.day > 6)));
    if (!beyond)
        return sqlite3_result_value(context, argv[0]);
    const std::string from = isNull(argv[1]) ? std::string("varchar") : std::string(ArgText(argv[1]).view());
    if (from == "number")
        return failOverflow(context, "smalldatetime");
    fail(context, 242,
         "The conversion of a " + from + " data type to a smalldatetime data type resulted in an out-of-range value.");
}

// ss_datediff(part, a, b) counts in an int, ss_datediff_big in a bigint.
void countDateParts(sqlite3_context* context, sqlite3_value** argv, bool big)
{
    DatePart part = DatePart::Unknown;
    if (!readPart(context, argv[0], part))
        return;
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(context);
    SsDate from;
    SsDate to;
    if (!readDate(context, argv[1], from) || !readDate(context, argv[2], to))
        return;
    std::int64_t count = 0;
    if (!dateDiff(part, from, to, count, big))
        return fail(context, 535,
                    std::string("The ") + (big ? "datediff_big" : "datediff")
                        + " function resulted in an overflow. The number of dateparts "
                          "separating two date/time instances is too large. Try to use datediff with "
                          "a less precise datepart.");
    sqlite3_result_int64(context, count);
}

void datediffFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    countDateParts(context, argv, false);
}

void datediffBigFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    countDateParts(context, argv, true);
}

// ss_dt300(d): a datetime as the datetime2(7) it is exactly: its 1/300 s
// steps to the tick (.333 is .3333333, .007 is .0066667).
void dt300Function(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    SsDate date;
    if (!readDate(context, argv[0], date))
        return;
    const int steps = (millisecondOf(date) * 3 + 5) / 10;
    date.fraction = (steps * 200'000 + 3) / 6;
    resultDate(context, date);
}

// ss_eomonth(d, n): the last day of the month n months after d's, a date
// within years 1-9999 (517 beyond them).
void eomonthFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(context);
    SsDate date;
    std::int64_t months = 0;
    if (!readDate(context, argv[0], date) || !readInteger(context, argv[1], months))
        return;
    constexpr std::int64_t kLastMonth = 9999 * 12 + 11;
    const std::int64_t month = date.year * 12LL + (date.month - 1);
    if (months > kLastMonth - month || months < 12 - month)
        return fail(context, 517, "Adding a value to a 'date' column caused an overflow.");
    SsDate end;
    end.year = static_cast<int>((month + months) / 12);
    end.month = static_cast<int>((month + months) % 12) + 1;
    end.day = daysInMonth(end.year, end.month);
    resultDate(context, end);
}

// The local time of this machine as a datetime: its milliseconds rounded to
// SQL Server's 1/300 s.
void getdateFunction(sqlite3_context* context, int, sqlite3_value**)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    SsDate date = localDateTime(now.tv_sec);
    date.fraction = static_cast<int>(now.tv_nsec / 100);
    if (!roundToDatetime(date))
        return failOverflow(context, "datetime");
    resultDate(context, date);
}

} // namespace

void registerDateFunctions(sqlite3* db, DateSettings* dates)
{
    define(db, "ss_todate", 1, todateFunction, true, dates);
    define(db, "ss_datepart", 2, datepartFunction, true, dates);
    define(db, "ss_dateadd", 3, dateaddFunction, true, dates);
    define(db, "ss_dateadd", 4, dateaddFunction, true, dates);
    define(db, "ss_smalldatetime", 2, smalldatetimeFunction, true, dates);
    define(db, "ss_datediff", 3, datediffFunction, true, dates);
    define(db, "ss_datediff_big", 3, datediffBigFunction, true, dates);
    define(db, "ss_eomonth", 2, eomonthFunction, true, dates);
    define(db, "ss_dt300", 1, dt300Function, true, dates);
    define(db, "ss_getdate", 0, getdateFunction, false);
}

} // namespace ado::sqlite::glue
