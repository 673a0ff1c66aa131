#include "platform/sqlite/SsDate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace ado::sqlite {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days from 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

const std::int64_t kDays1900 = daysFromCivil(1900, 1, 1);

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b)
{
    return a - floorDiv(a, b) * b;
}

constexpr std::array<const char*, 12> kMonthAbbrev
    = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool equalsBlind(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    const char l = lowerAscii(c);
    return (l >= 'a' && l <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

// A run of digits: its value and how many digits it had.
struct Number {
    int value = 0;
    int digits = 0;
};

class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) { }

    bool atEnd() const { return pos_ >= s_.size(); }
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }
    void skip(std::size_t n = 1) { pos_ += n; }
    std::size_t position() const { return pos_; }
    void rewind(std::size_t to) { pos_ = to; }

    bool number(Number& n)
    {
        n = {};
        while (!atEnd() && isDigit(s_[pos_])) {
            if (n.digits < 9)
                n.value = n.value * 10 + (s_[pos_] - '0');
            ++n.digits;
            ++pos_;
        }
        return n.digits > 0;
    }

    std::string_view word()
    {
        const std::size_t from = pos_;
        while (!atEnd() && isLetter(s_[pos_]))
            ++pos_;
        return s_.substr(from, pos_ - from);
    }

    bool skipBlanks()
    {
        const std::size_t from = pos_;
        while (!atEnd() && isBlank(s_[pos_]))
            ++pos_;
        return pos_ > from;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

int expandYear(const Number& n)
{
    if (n.digits <= 2)
        return n.value < 50 ? 2000 + n.value : 1900 + n.value;
    return n.value;
}

bool validYearDigits(const Number& n)
{
    return n.digits == 4 || n.digits <= 2;
}

// 'AM' or 'PM' (any case) at the scanner, after optional blanks.
int readMeridiem(Scanner& s)
{
    const std::size_t at = s.position();
    s.skipBlanks();
    const std::string_view w = s.word();
    if (equalsBlind(w, "am"))
        return 1;
    if (equalsBlind(w, "pm"))
        return 2;
    s.rewind(at);
    return 0;
}

// hh[:mi[:ss[.fff|:fff]]][ AM|PM]; an hour alone needs AM or PM.
DateParse readTime(Scanner& s, SsDate& d)
{
    Number h;
    if (!s.number(h) || h.digits > 2)
        return DateParse::Invalid;
    Number mi;
    Number sec;
    int fraction = 0;
    bool hasMinutes = false;
    if (s.peek() == ':') {
        s.skip();
        if (!s.number(mi) || mi.digits > 2)
            return DateParse::Invalid;
        hasMinutes = true;
        if (s.peek() == ':') {
            s.skip();
            if (!s.number(sec) || sec.digits > 2)
                return DateParse::Invalid;
            if (s.peek() == '.' || s.peek() == ':') {
                const bool colon = s.peek() == ':';
                s.skip();
                // Seven digits at most are kept (100 ns); a colon takes milliseconds only.
                int scale = kFractionUnits / 10;
                int digits = 0;
                while (isDigit(s.peek())) {
                    if (digits < 7)
                        fraction += (s.peek() - '0') * scale;
                    scale /= 10;
                    ++digits;
                    s.skip();
                }
                if (digits == 0 && colon)
                    return DateParse::Invalid;
                if (colon && digits > 3)
                    return DateParse::Invalid;
            }
        }
    }
    const int meridiem = readMeridiem(s);
    if (!hasMinutes && meridiem == 0)
        return DateParse::Invalid;
    int hour = h.value;
    if (meridiem != 0) {
        if (hour > 12)
            return DateParse::Invalid;
        if (hour == 12)
            hour = 0;
        if (meridiem == 2)
            hour += 12;
    }
    if (hour > 23 || mi.value > 59 || sec.value > 59)
        return DateParse::Invalid;
    d.hour = hour;
    d.minute = mi.value;
    d.second = sec.value;
    d.fraction = fraction;
    return DateParse::Ok;
}

bool isDateSeparator(char c)
{
    return c == '/' || c == '-' || c == '.';
}

// Checks the calendar fields of a parsed date.
DateParse checkDate(const SsDate& d)
{
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month))
        return DateParse::OutOfRange;
    return DateParse::Ok;
}

// Where year, month and day stand in an order (0, 1, 2).
struct Places {
    int year, month, day;
};

Places placesOf(DateOrder order)
{
    switch (order) {
    case DateOrder::DayMonthYear: return {2, 1, 0};
    case DateOrder::MonthDayYear: return {2, 0, 1};
    case DateOrder::YearMonthDay: return {0, 1, 2};
    case DateOrder::YearDayMonth: return {0, 2, 1};
    case DateOrder::MonthYearDay: return {1, 0, 2};
    case DateOrder::DayYearMonth: return {1, 2, 0};
    }
    return {2, 1, 0};
}

// The office's rules: three groups read in the order asked, a four-digit
// first group always being the year (then month, then day).
DateParse assignOffice(const Number& a, const Number& b, const Number& c, DateOrder order, SsDate& d)
{
    if (a.digits > 2 && a.digits != 4)
        return DateParse::Invalid;
    if (a.digits == 4) {
        if (b.digits > 2 || c.digits > 2)
            return DateParse::Invalid;
        d.year = a.value;
        d.month = b.value;
        d.day = c.value;
        return DateParse::Ok;
    }
    if (order == DateOrder::YearMonthDay && c.digits == 4)
        order = DateOrder::DayMonthYear;
    if (order == DateOrder::YearMonthDay) {
        if (b.digits > 2 || c.digits > 2)
            return DateParse::Invalid;
        d.year = expandYear(a);
        d.month = b.value;
        d.day = c.value;
        return DateParse::Ok;
    }
    if (b.digits > 2 || !validYearDigits(c))
        return DateParse::Invalid;
    d.year = expandYear(c);
    if (order == DateOrder::MonthDayYear) {
        d.month = a.value;
        d.day = b.value;
    } else {
        d.day = a.value;
        d.month = b.value;
    }
    return DateParse::Ok;
}

// SQL Server's rules for datetime: without a four-digit group the groups
// follow the format; a four-digit group is the year wherever it stands and
// the other two keep the format's order of day and month. isoForm: a year
// first with '-' and a 'T' time after it, read year-month-day always.
DateParse assignSession(const Number (&g)[3], DateOrder order, bool isoForm, SsDate& d)
{
    int yearAt = -1;
    for (int i = 0; i < 3; ++i) {
        const Number& n = g[i];
        if (n.digits == 4 && yearAt < 0)
            yearAt = i;
        else if (n.digits > 2)
            return DateParse::Invalid;
    }
    const Places p = placesOf(order);
    if (yearAt < 0) {
        d.year = expandYear(g[p.year]);
        d.month = g[p.month].value;
        d.day = g[p.day].value;
        return DateParse::Ok;
    }
    const bool monthFirst = isoForm || p.month < p.day;
    const int first = yearAt == 0 ? 1 : 0;
    const int second = yearAt == 2 ? 1 : 2;
    d.year = g[yearAt].value;
    d.month = g[monthFirst ? first : second].value;
    d.day = g[monthFirst ? second : first].value;
    return DateParse::Ok;
}

DateParse assignGroups(const Number& a, const Number& b, const Number& c, const DateSettings& settings, bool isoForm,
                       SsDate& d)
{
    const bool officeOrder = settings.order == DateOrder::DayMonthYear || settings.order == DateOrder::MonthDayYear
        || settings.order == DateOrder::YearMonthDay;
    if (!settings.set && officeOrder)
        return assignOffice(a, b, c, settings.order, d);
    const Number groups[3] = {a, b, c};
    return assignSession(groups, settings.order, isoForm, d);
}

// Reads the date part at the scanner. Sets isoLike when a 'T' may follow.
DateParse readDatePart(Scanner& s, const DateSettings& settings, SsDate& d, bool& isoLike)
{
    isoLike = false;
    if (isLetter(s.peek())) { // Mon dd[,] yyyy
        d.month = tsql::monthFromName(settings, s.word());
        if (d.month == 0)
            return DateParse::Invalid;
        s.skipBlanks();
        Number day;
        if (!s.number(day) || day.digits > 2)
            return DateParse::Invalid;
        s.skipBlanks();
        if (s.peek() == ',')
            s.skip();
        s.skipBlanks();
        Number year;
        if (!s.number(year) || !validYearDigits(year))
            return DateParse::Invalid;
        d.day = day.value;
        d.year = expandYear(year);
        return DateParse::Ok;
    }
    Number a;
    if (!s.number(a))
        return DateParse::Invalid;
    const char next = s.peek();
    if (isDateSeparator(next) && isDigit(s.peek(1))) {
        s.skip();
        Number b;
        s.number(b);
        if (s.peek() != next || !isDigit(s.peek(1)))
            return DateParse::Invalid;
        s.skip();
        Number c;
        s.number(c);
        isoLike = a.digits == 4 && next == '-';
        const bool isoForm = isoLike && (s.peek() == 'T' || s.peek() == 't');
        return assignGroups(a, b, c, settings, isoForm, d);
    }
    if (a.digits == 8 || a.digits == 6) { // yyyymmdd / yymmdd, no separators
        if (a.digits == 8) {
            d.year = a.value / 10000;
        } else {
            Number yy{a.value / 10000, 2};
            d.year = expandYear(yy);
        }
        d.month = (a.value / 100) % 100;
        d.day = a.value % 100;
        isoLike = a.digits == 8;
        return DateParse::Ok;
    }
    if (a.digits <= 2) { // dd mon yyyy, with blanks, '-', '/' or '.' around the month
        const std::size_t at = s.position();
        s.skipBlanks();
        if (isDateSeparator(s.peek()))
            s.skip();
        s.skipBlanks();
        const int month = tsql::monthFromName(settings, s.word());
        if (month != 0) {
            s.skipBlanks();
            if (isDateSeparator(s.peek()) || s.peek() == ',')
                s.skip();
            s.skipBlanks();
            Number year;
            if (!s.number(year) || !validYearDigits(year))
                return DateParse::Invalid;
            d.day = a.value;
            d.month = month;
            d.year = expandYear(year);
            return DateParse::Ok;
        }
        s.rewind(at);
    }
    return DateParse::Invalid;
}

bool looksLikeTimeStart(std::string_view text)
{
    Scanner s(text);
    Number n;
    if (!s.number(n) || n.digits > 2)
        return false;
    if (s.peek() == ':')
        return true;
    return readMeridiem(s) != 0 && (s.skipBlanks(), s.atEnd());
}

} // namespace

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return kDays[static_cast<std::size_t>(month - 1)];
}

std::int64_t daysSince1900(int year, int month, int day)
{
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kDays1900;
}

void dateFromDays(std::int64_t days, int& year, int& month, int& day)
{
    const std::int64_t z = days + kDays1900 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned dd = doy - (153 * mp + 2) / 5 + 1;
    const unsigned mm = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (mm <= 2));
    month = static_cast<int>(mm);
    day = static_cast<int>(dd);
}

bool inDatetimeRange(const SsDate& d)
{
    return d.year >= 1753 && d.year <= 9999;
}

std::int64_t toMilliseconds(const SsDate& d)
{
    return daysSince1900(d.year, d.month, d.day) * kMsPerDay + ((d.hour * 60LL + d.minute) * 60 + d.second) * 1000
        + millisecondOf(d);
}

bool fromMilliseconds(std::int64_t ms, SsDate& out, bool fromYearOne)
{
    static const std::int64_t kLowest = daysSince1900(1753, 1, 1) * kMsPerDay;
    static const std::int64_t kYearOne = daysSince1900(1, 1, 1) * kMsPerDay;
    static const std::int64_t kHighest = (daysSince1900(9999, 12, 31) + 1) * kMsPerDay;
    if (ms < (fromYearOne ? kYearOne : kLowest) || ms >= kHighest)
        return false;
    const std::int64_t days = floorDiv(ms, kMsPerDay);
    std::int64_t rest = ms - days * kMsPerDay;
    dateFromDays(days, out.year, out.month, out.day);
    out.fraction = static_cast<int>(rest % 1000) * 10'000;
    rest /= 1000;
    out.second = static_cast<int>(rest % 60);
    rest /= 60;
    out.minute = static_cast<int>(rest % 60);
    out.hour = static_cast<int>(rest / 60);
    return true;
}

bool fromDayNumber(double days, SsDate& out)
{
    if (!std::isfinite(days) || std::fabs(days) > 1e7)
        return false;
    return fromMilliseconds(std::llround(days * static_cast<double>(kMsPerDay)), out);
}

namespace {

// The digits after 'YYYY-MM-DD HH:MM:SS.' of a stored form, 0 when it has
// none; -1 when what follows the seconds is no fraction of one.
int canonicalFractionDigits(std::string_view t)
{
    if (t.size() == kCanonicalLength)
        return 0;
    if (t.size() < kCanonicalLength + 2 || t.size() > kCanonicalMaxLength || t[kCanonicalLength] != '.')
        return -1;
    for (std::size_t i = kCanonicalLength + 1; i < t.size(); ++i)
        if (!isDigit(t[i]))
            return -1;
    return static_cast<int>(t.size() - kCanonicalLength - 1);
}

} // namespace

bool looksCanonical(std::string_view t)
{
    if (t.size() < kCanonicalLength || canonicalFractionDigits(t) < 0)
        return false;
    // 'YYYY-MM-DD HH:MM:SS' read eight characters at a time (at 0, 8 and
    // 11): each one XOR its character in the pattern below is a digit's
    // value (0 to 9) where a digit stands, and 0 where a separator does.
    static constexpr char kPattern[] = "0000-00-00 00:00:00";
    struct Word {
        std::uint64_t pattern = 0;
        std::uint64_t separators = 0; // 0xFF at each separator
    };
    static constexpr auto word = [](std::size_t at) {
        Word w;
        for (std::size_t k = 0; k < 8; ++k) {
            const char c = kPattern[at + k];
            w.pattern |= std::uint64_t(static_cast<unsigned char>(c)) << (8 * k);
            if (c != '0')
                w.separators |= std::uint64_t(0xFF) << (8 * k);
        }
        return w;
    };
    static constexpr Word kWords[] = {word(0), word(8), word(11)};
    static constexpr std::size_t kAt[] = {0, 8, 11};
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kTen = 0x7676767676767676ULL; // 0x80 - 10 in each byte
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    for (std::size_t i = 0; i < 3; ++i) {
        std::uint64_t x = 0;
        std::memcpy(&x, t.data() + kAt[i], 8);
        const std::uint64_t y = x ^ kWords[i].pattern;
        // A byte of 10 or more has its top bit set in y or in its low
        // seven bits plus 0x76 (which carry no further than that bit).
        if ((y & kWords[i].separators) != 0 || ((y | ((y & kLow7) + kTen)) & kHigh) != 0)
            return false;
    }
    return true;
}

bool parseCanonical(std::string_view t, SsDate& d)
{
    if (!looksCanonical(t))
        return false;
    auto two = [&](std::size_t at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
    d.year = two(0) * 100 + two(2);
    d.month = two(5);
    d.day = two(8);
    d.hour = two(11);
    d.minute = two(14);
    d.second = two(17);
    d.fraction = 0;
    int scale = kFractionUnits / 10;
    for (std::size_t i = kCanonicalLength + 1; i < t.size(); ++i, scale /= 10)
        d.fraction += (t[i] - '0') * scale;
    return checkDate(d) == DateParse::Ok && d.hour < 24 && d.minute < 60 && d.second < 60;
}

namespace {

// The moment moved on by whole seconds past the fraction's end (a rounding
// that reached 1), the fraction then 0. False beyond 9999-12-31.
bool carrySecond(SsDate& d)
{
    d.fraction = 0;
    SsDate next;
    if (!fromMilliseconds(toMilliseconds(d) + 1000, next))
        return false;
    d = next;
    return true;
}

} // namespace

bool roundToDatetime(SsDate& d)
{
    // Ticks of 1/300 s, half up, shown as whole milliseconds (1 -> .003, 2 -> .007).
    const std::int64_t ticks = (static_cast<std::int64_t>(d.fraction) * 300 + kFractionUnits / 2) / kFractionUnits;
    if (ticks >= 300)
        return carrySecond(d);
    d.fraction = static_cast<int>((ticks * 1000 + 150) / 300) * 10'000;
    return true;
}

bool roundToDigits(SsDate& d, int digits)
{
    digits = std::clamp(digits, 0, 7);
    int step = 1;
    for (int i = digits; i < 7; ++i)
        step *= 10;
    const int rounded = (d.fraction + step / 2) / step * step;
    if (rounded >= kFractionUnits)
        return carrySecond(d);
    d.fraction = rounded;
    return true;
}

DateParse parseDate(std::string_view text, DateOrder order, SsDate& out)
{
    DateSettings office;
    office.order = order;
    return parseDate(text, office, out);
}

TextOffset splitOffset(std::string_view& text)
{
    TextOffset o;
    std::string_view t = text;
    while (!t.empty() && isBlank(t.back()))
        t.remove_suffix(1);
    if (!t.empty() && (t.back() == 'Z' || t.back() == 'z') && t.find(':') != std::string_view::npos) {
        t.remove_suffix(1);
        o.found = true;
        text = t;
        return o;
    }
    // Digits ':' digits, a sign before them, and a time before that.
    std::size_t i = t.size();
    int minuteDigits = 0;
    int hourDigits = 0;
    while (i > 0 && isDigit(t[i - 1]) && minuteDigits < 3)
        --i, ++minuteDigits;
    if (minuteDigits == 0 || minuteDigits > 2 || i == 0 || t[i - 1] != ':')
        return o;
    --i;
    while (i > 0 && isDigit(t[i - 1]) && hourDigits < 3)
        --i, ++hourDigits;
    if (hourDigits == 0 || hourDigits > 2 || i == 0 || (t[i - 1] != '+' && t[i - 1] != '-'))
        return o;
    const std::size_t sign = i - 1;
    if (t.substr(0, sign).find(':') == std::string_view::npos)
        return o;
    int h = 0;
    int m = 0;
    for (std::size_t k = i; k < i + static_cast<std::size_t>(hourDigits); ++k)
        h = h * 10 + (t[k] - '0');
    for (std::size_t k = t.size() - static_cast<std::size_t>(minuteDigits); k < t.size(); ++k)
        m = m * 10 + (t[k] - '0');
    o.found = true;
    o.valid = m < 60 && h * 60 + m <= 14 * 60;
    o.minutes = (t[sign] == '-' ? -1 : 1) * (h * 60 + m);
    text = t.substr(0, sign);
    return o;
}

DateParse parseDate(std::string_view text, const DateSettings& settings, SsDate& out)
{
    if (parseCanonical(text, out))
        return DateParse::Ok;
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // A datetimeoffset's text read as another date: its clock reading, the
    // offset left aside.
    if (const TextOffset offset = splitOffset(text); offset.found) {
        if (!offset.valid)
            return DateParse::Invalid;
        while (!text.empty() && isBlank(text.back()))
            text.remove_suffix(1);
    }
    if (text.size() >= 2 && text.front() == '#' && text.back() == '#') {
        text = text.substr(1, text.size() - 2);
        while (!text.empty() && isBlank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && isBlank(text.back()))
            text.remove_suffix(1);
    }
    SsDate d;
    if (text.empty()) {
        out = d;
        return DateParse::Ok;
    }
    Scanner s(text);
    if (looksLikeTimeStart(text)) {
        const DateParse t = readTime(s, d);
        if (t != DateParse::Ok)
            return t;
        s.skipBlanks();
        if (!s.atEnd())
            return DateParse::Invalid;
        out = d;
        return DateParse::Ok;
    }
    bool isoLike = false;
    const DateParse datePart = readDatePart(s, settings, d, isoLike);
    if (datePart != DateParse::Ok)
        return datePart;
    if (!s.atEnd()) {
        if (isoLike && (s.peek() == 'T' || s.peek() == 't')) {
            s.skip();
        } else if (!s.skipBlanks()) {
            return DateParse::Invalid;
        }
        if (!s.atEnd()) {
            const DateParse t = readTime(s, d);
            if (t != DateParse::Ok)
                return t;
            s.skipBlanks();
            if (!s.atEnd())
                return DateParse::Invalid;
        }
    }
    const DateParse check = checkDate(d);
    if (check != DateParse::Ok)
        return check;
    out = d;
    return DateParse::Ok;
}

namespace {

// Writes numbers as printf's "%0*d" and "%*d" do, without its parsing of a
// format: the date texts are built once per row of a result. Never writes
// past the buffer (it keeps one byte for the terminating zero).
class DigitWriter {
public:
    template <std::size_t N>
    explicit DigitWriter(char (&buffer)[N]) : out_(buffer), room_(N - 1)
    {
    }

    DigitWriter& put(char c)
    {
        if (at_ < room_)
            out_[at_++] = c;
        return *this;
    }
    DigitWriter& text(const char* s)
    {
        while (*s != 0)
            put(*s++);
        return *this;
    }
    // v padded with zeros to width characters, a minus sign counted in it.
    DigitWriter& zeros(int v, int width) { return number(v, width, '0'); }
    // v padded with blanks in front to width characters.
    DigitWriter& spaces(int v, int width) { return number(v, width, ' '); }
    std::size_t length() const { return at_; }

private:
    DigitWriter& number(int v, int width, char pad)
    {
        const bool negative = v < 0;
        auto magnitude = negative ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
        char digits[12];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        const int fill = width - n - (negative ? 1 : 0);
        if (pad == ' ')
            for (int i = 0; i < fill; ++i)
                put(' ');
        if (negative)
            put('-');
        if (pad == '0')
            for (int i = 0; i < fill; ++i)
                put('0');
        while (n > 0)
            put(digits[--n]);
        return *this;
    }

    char* out_;
    std::size_t room_;
    std::size_t at_ = 0;
};

} // namespace

namespace {

// '.' and the fraction's first `digits` digits; without the zeros at its
// end when trim (and nothing at all for a zero fraction then).
void putFraction(DigitWriter& w, int fraction, int digits, bool trim)
{
    char text[8];
    int value = fraction;
    for (int i = 6; i >= 0; --i) {
        text[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    int n = std::clamp(digits, 0, 7);
    if (trim)
        while (n > 0 && text[n - 1] == '0')
            --n;
    if (n == 0)
        return;
    w.put('.');
    for (int i = 0; i < n; ++i)
        w.put(text[i]);
}

} // namespace

std::size_t formatCanonical(const SsDate& d, char (&out)[kCanonicalMaxLength + 1])
{
    DigitWriter w(out);
    w.zeros(d.year, 4).put('-').zeros(d.month, 2).put('-').zeros(d.day, 2).put(' ');
    w.zeros(d.hour, 2).put(':').zeros(d.minute, 2).put(':').zeros(d.second, 2);
    if (d.fraction != 0)
        putFraction(w, d.fraction, 7, true);
    out[w.length()] = '\0';
    return w.length();
}

std::string canonicalText(const SsDate& d)
{
    char buffer[kCanonicalMaxLength + 1];
    const std::size_t n = formatCanonical(d, buffer);
    return std::string(buffer, n);
}

bool styleOrder(int style, DateOrder& order)
{
    switch (style) {
    case 1:
    case 101:
    case 10:
    case 110:
    case 22: order = DateOrder::MonthDayYear; return true;
    case 2:
    case 102:
    case 11:
    case 111:
    case 12:
    case 112:
    case 20:
    case 120:
    case 21:
    case 121:
    case 23:
    case 25:
    case 126:
    case 127: order = DateOrder::YearMonthDay; return true;
    case 0:
    case 100:
    case 3:
    case 103:
    case 4:
    case 104:
    case 5:
    case 105:
    case 6:
    case 106:
    case 7:
    case 107:
    case 8:
    case 108:
    case 9:
    case 109:
    case 13:
    case 113:
    case 14:
    case 114:
    case 24: order = DateOrder::DayMonthYear; return true;
    default: return false;
    }
}

std::size_t formatStyle(const SsDate& d, int style, char (&b)[kStyleBufferSize], int digits)
{
    const int yy = d.year % 100;
    const char* mon = kMonthAbbrev[static_cast<std::size_t>(d.month - 1)];
    const int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
    const char* ampm = d.hour < 12 ? "AM" : "PM";
    const bool century = style >= 100;
    const int y = century ? d.year : yy;
    const int yearWidth = century ? 4 : 2;
    DigitWriter w(b);
    // order: "mdy", "dmy" or "ymd"; sep 0 for none.
    auto dateWith = [&](const char* order, char sep) {
        for (int i = 0; i < 3; ++i) {
            if (i > 0 && sep != 0)
                w.put(sep);
            if (order[i] == 'y')
                w.zeros(y, yearWidth);
            else
                w.zeros(order[i] == 'm' ? d.month : d.day, 2);
        }
    };
    auto hms = [&] { w.zeros(d.hour, 2).put(':').zeros(d.minute, 2).put(':').zeros(d.second, 2); };
    auto ymd = [&] { w.zeros(d.year, 4).put('-').zeros(d.month, 2).put('-').zeros(d.day, 2); };
    auto monthDayYear = [&] { w.text(mon).put(' ').spaces(d.day, 2).put(' ').zeros(d.year, 4).put(' '); };
    switch (style) {
    case 0:
    case 100:
        monthDayYear();
        w.spaces(hour12, 2).put(':').zeros(d.minute, 2).text(ampm);
        break;
    case 1:
    case 101: dateWith("mdy", '/'); break;
    case 2:
    case 102: dateWith("ymd", '.'); break;
    case 3:
    case 103: dateWith("dmy", '/'); break;
    case 4:
    case 104: dateWith("dmy", '.'); break;
    case 5:
    case 105: dateWith("dmy", '-'); break;
    case 6:
    case 106: w.zeros(d.day, 2).put(' ').text(mon).put(' ').zeros(y, yearWidth); break;
    case 7:
    case 107: w.text(mon).put(' ').zeros(d.day, 2).text(", ").zeros(y, yearWidth); break;
    case 8:
    case 108:
    case 24: hms(); break;
    case 9:
    case 109:
        monthDayYear();
        w.spaces(hour12, 2).put(':').zeros(d.minute, 2).put(':').zeros(d.second, 2).put(':');
        w.zeros(millisecondOf(d), 3).text(ampm);
        break;
    case 10:
    case 110: dateWith("mdy", '-'); break;
    case 11:
    case 111: dateWith("ymd", '/'); break;
    case 12:
    case 112: dateWith("ymd", 0); break;
    case 13:
    case 113:
        w.zeros(d.day, 2).put(' ').text(mon).put(' ').zeros(d.year, 4).put(' ');
        hms();
        w.put(':').zeros(millisecondOf(d), 3);
        break;
    case 14:
    case 114:
        hms();
        w.put(':').zeros(millisecondOf(d), 3);
        break;
    case 20:
    case 120:
        ymd();
        w.put(' ');
        hms();
        break;
    case 21:
    case 25:
    case 121:
        ymd();
        w.put(' ');
        hms();
        putFraction(w, d.fraction, digits, false);
        break;
    case 22:
        w.zeros(d.month, 2).put('/').zeros(d.day, 2).put('/').zeros(yy, 2).put(' ');
        w.spaces(hour12, 2).put(':').zeros(d.minute, 2).put(':').zeros(d.second, 2).put(' ').text(ampm);
        break;
    case 23: ymd(); break;
    case 126:
    case 127:
        ymd();
        w.put('T');
        hms();
        if (d.fraction != 0)
            putFraction(w, d.fraction, digits, false);
        break;
    default: return 0;
    }
    b[w.length()] = '\0';
    return w.length();
}

DatePart datePartFromName(std::string_view name)
{
    while (!name.empty() && isBlank(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && isBlank(name.back()))
        name.remove_suffix(1);
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    struct Entry {
        const char* name;
        DatePart part;
    };
    static constexpr std::array<Entry, 36> kParts = {{{"year", DatePart::Year},
                                                      {"yy", DatePart::Year},
                                                      {"yyyy", DatePart::Year},
                                                      {"quarter", DatePart::Quarter},
                                                      {"qq", DatePart::Quarter},
                                                      {"q", DatePart::Quarter},
                                                      {"month", DatePart::Month},
                                                      {"mm", DatePart::Month},
                                                      {"m", DatePart::Month},
                                                      {"dayofyear", DatePart::DayOfYear},
                                                      {"dy", DatePart::DayOfYear},
                                                      {"y", DatePart::DayOfYear},
                                                      {"day", DatePart::Day},
                                                      {"dd", DatePart::Day},
                                                      {"d", DatePart::Day},
                                                      {"week", DatePart::Week},
                                                      {"wk", DatePart::Week},
                                                      {"ww", DatePart::Week},
                                                      {"weekday", DatePart::Weekday},
                                                      {"dw", DatePart::Weekday},
                                                      {"hour", DatePart::Hour},
                                                      {"hh", DatePart::Hour},
                                                      {"minute", DatePart::Minute},
                                                      {"mi", DatePart::Minute},
                                                      {"n", DatePart::Minute},
                                                      {"second", DatePart::Second},
                                                      {"ss", DatePart::Second},
                                                      {"s", DatePart::Second},
                                                      {"millisecond", DatePart::Millisecond},
                                                      {"ms", DatePart::Millisecond},
                                                      {"microsecond", DatePart::Microsecond},
                                                      {"mcs", DatePart::Microsecond},
                                                      {"nanosecond", DatePart::Nanosecond},
                                                      {"ns", DatePart::Nanosecond},
                                                      {"iso_week", DatePart::IsoWeek},
                                                      {"isowk", DatePart::IsoWeek}}};
    for (const Entry& e : kParts)
        if (equalsBlind(name, e.name))
            return e.part;
    if (equalsBlind(name, "isoww"))
        return DatePart::IsoWeek;
    return DatePart::Unknown;
}

std::int64_t datePart(DatePart part, const SsDate& d)
{
    const std::int64_t days = daysSince1900(d.year, d.month, d.day);
    switch (part) {
    case DatePart::Year: return d.year;
    case DatePart::Quarter: return (d.month - 1) / 3 + 1;
    case DatePart::Month: return d.month;
    case DatePart::DayOfYear: return days - daysSince1900(d.year, 1, 1) + 1;
    case DatePart::Day: return d.day;
    case DatePart::Week: {
        // Week 1 holds 1 January; each Sunday starts a new week (DATEFIRST 7).
        const std::int64_t jan1 = daysSince1900(d.year, 1, 1);
        const std::int64_t jan1Weekday = floorMod(jan1 + 1, 7); // 0 = Sunday
        return (days - jan1 + jan1Weekday) / 7 + 1;
    }
    case DatePart::Weekday: return floorMod(days + 1, 7) + 1; // 1900-01-01 was a Monday
    case DatePart::Hour: return d.hour;
    case DatePart::Minute: return d.minute;
    case DatePart::Second: return d.second;
    case DatePart::Millisecond: return millisecondOf(d);
    // A datetime's fraction is kept as its milliseconds (.783 is 783000 us).
    case DatePart::Microsecond: return d.fraction / 10;
    case DatePart::Nanosecond: return std::int64_t(d.fraction) * 100;
    case DatePart::IsoWeek: {
        const std::int64_t isoWeekday = floorMod(days, 7) + 1; // Monday = 1
        const std::int64_t thursday = days - isoWeekday + 4;
        int ty = 0;
        int tm = 0;
        int td = 0;
        dateFromDays(thursday, ty, tm, td);
        return (thursday - daysSince1900(ty, 1, 1)) / 7 + 1;
    }
    case DatePart::Unknown: break;
    }
    return 0;
}

namespace {

constexpr std::int64_t kTicksPerMs = 10'000;

// 100-nanosecond ticks since 1900-01-01.
std::int64_t ticksOf(const SsDate& d)
{
    return toMilliseconds(d) * kTicksPerMs + d.fraction % kTicksPerMs;
}

} // namespace

DateAdd dateAdd(DatePart part, std::int64_t amount, const SsDate& d, SsDate& out, bool fromYearOne)
{
    constexpr std::int64_t kLimit = 10'000LL * 366 * 86'400'000; // beyond any datetime
    auto addMonths = [&](std::int64_t months) {
        if (months > 120'000 || months < -120'000)
            return DateAdd::Overflow;
        const std::int64_t total = d.year * 12LL + (d.month - 1) + months;
        SsDate r = d;
        r.year = static_cast<int>(floorDiv(total, 12));
        r.month = static_cast<int>(floorMod(total, 12)) + 1;
        r.day = std::min(d.day, daysInMonth(r.year, r.month));
        if (!inDatetimeRange(r) && !(fromYearOne && r.year >= 1 && r.year <= 9999))
            return DateAdd::Overflow;
        out = r;
        return DateAdd::Ok;
    };
    std::int64_t unit = 0;
    switch (part) {
    case DatePart::Year: return (amount > 20'000 || amount < -20'000) ? DateAdd::Overflow : addMonths(amount * 12);
    case DatePart::Quarter: return (amount > 60'000 || amount < -60'000) ? DateAdd::Overflow : addMonths(amount * 3);
    case DatePart::Month: return addMonths(amount);
    case DatePart::DayOfYear:
    case DatePart::Day:
    case DatePart::Weekday: unit = 86'400'000; break;
    case DatePart::Week:
    case DatePart::IsoWeek: unit = 7LL * 86'400'000; break;
    case DatePart::Hour: unit = 3'600'000; break;
    case DatePart::Minute: unit = 60'000; break;
    case DatePart::Second: unit = 1'000; break;
    case DatePart::Millisecond: unit = 1; break;
    case DatePart::Microsecond:
    case DatePart::Nanosecond: {
        // In 100-nanosecond ticks; nanoseconds round to the nearest tick.
        if (amount > kLimit || amount < -kLimit)
            return DateAdd::Overflow;
        const std::int64_t ticks = part == DatePart::Microsecond ? amount * 10
            : amount >= 0                                        ? (amount + 50) / 100
                                                                 : -((50 - amount) / 100);
        const std::int64_t total = ticksOf(d) + ticks;
        const std::int64_t ms = floorDiv(total, kTicksPerMs);
        if (!fromMilliseconds(ms, out, fromYearOne))
            return DateAdd::Overflow;
        out.fraction += static_cast<int>(total - ms * kTicksPerMs);
        return DateAdd::Ok;
    }
    case DatePart::Unknown: return DateAdd::Overflow;
    }
    if (amount > kLimit / unit || amount < -kLimit / unit)
        return DateAdd::Overflow;
    if (!fromMilliseconds(toMilliseconds(d) + amount * unit, out, fromYearOne))
        return DateAdd::Overflow;
    // The digits below the millisecond (datetime2, time) stay as they were.
    out.fraction += d.fraction % kTicksPerMs;
    return DateAdd::Ok;
}

bool dateDiff(DatePart part, const SsDate& a, const SsDate& b, std::int64_t& out, bool big)
{
    const std::int64_t da = daysSince1900(a.year, a.month, a.day);
    const std::int64_t db = daysSince1900(b.year, b.month, b.day);
    switch (part) {
    case DatePart::Year: out = b.year - a.year; break;
    case DatePart::Quarter: out = (b.year * 4LL + (b.month - 1) / 3) - (a.year * 4LL + (a.month - 1) / 3); break;
    case DatePart::Month: out = (b.year * 12LL + b.month) - (a.year * 12LL + a.month); break;
    case DatePart::DayOfYear:
    case DatePart::Day:
    case DatePart::Weekday: out = db - da; break;
    case DatePart::Week: out = floorDiv(db + 1, 7) - floorDiv(da + 1, 7); break;
    case DatePart::IsoWeek: out = floorDiv(db, 7) - floorDiv(da, 7); break;
    case DatePart::Hour: out = floorDiv(toMilliseconds(b), 3'600'000) - floorDiv(toMilliseconds(a), 3'600'000); break;
    case DatePart::Minute: out = floorDiv(toMilliseconds(b), 60'000) - floorDiv(toMilliseconds(a), 60'000); break;
    case DatePart::Second: out = floorDiv(toMilliseconds(b), 1'000) - floorDiv(toMilliseconds(a), 1'000); break;
    case DatePart::Millisecond: out = toMilliseconds(b) - toMilliseconds(a); break;
    case DatePart::Microsecond: out = floorDiv(ticksOf(b), 10) - floorDiv(ticksOf(a), 10); break;
    case DatePart::Nanosecond: {
        const std::int64_t ticks = ticksOf(b) - ticksOf(a);
        const std::int64_t most
            = big ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int32_t>::max();
        const std::int64_t least
            = big ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int32_t>::min();
        if (ticks > most / 100 || ticks < least / 100)
            return false;
        out = ticks * 100;
        break;
    }
    case DatePart::Unknown: return false;
    }
    return big || (out >= std::numeric_limits<std::int32_t>::min() && out <= std::numeric_limits<std::int32_t>::max());
}

SsDate localDateTime(std::time_t t, int* offsetMinutes)
{
    std::tm local{};
    localtime_r(&t, &local);
    SsDate date;
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
    date.hour = local.tm_hour;
    date.minute = local.tm_min;
    date.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    if (offsetMinutes != nullptr)
        *offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return date;
}

} // namespace ado::sqlite
