// The date texts CONVERT writes and the stored form, written digit by digit,
// against printf's layouts for a sweep of dates, times and every style; the
// stored form's shape, read eight characters at a time, against a reading
// of one character at a time.
#include "platform/sqlite/SsDate.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

using ado::sqlite::kStyleBufferSize;
using ado::sqlite::millisecondOf;
using ado::sqlite::SsDate;

constexpr std::array<const char*, 12> kMonths
    = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The layouts as printf writes them: the reference for every style.
std::string printfLayout(const SsDate& d, int style)
{
    char b[64];
    const int yy = d.year % 100;
    const char* mon = kMonths[static_cast<std::size_t>(d.month - 1)];
    const int h12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
    const char* ampm = d.hour < 12 ? "AM" : "PM";
    const bool c = style >= 100;
    const int y = c ? d.year : yy;
    auto three = [&](const char* sep, int a, int bb, int cc, int yearAt) {
        std::string out;
        const int v[3] = {a, bb, cc};
        for (int i = 0; i < 3; ++i) {
            char part[16];
            if (i == yearAt && c)
                std::snprintf(part, sizeof part, "%04d", v[i]);
            else
                std::snprintf(part, sizeof part, "%02d", v[i]);
            if (i > 0)
                out += sep;
            out += part;
        }
        return out;
    };
    switch (style) {
    case 0:
    case 100: std::snprintf(b, sizeof b, "%s %2d %04d %2d:%02d%s", mon, d.day, d.year, h12, d.minute, ampm); break;
    case 1:
    case 101: return three("/", d.month, d.day, y, 2);
    case 2:
    case 102: return three(".", y, d.month, d.day, 0);
    case 3:
    case 103: return three("/", d.day, d.month, y, 2);
    case 4:
    case 104: return three(".", d.day, d.month, y, 2);
    case 5:
    case 105: return three("-", d.day, d.month, y, 2);
    case 6:
    case 106: std::snprintf(b, sizeof b, c ? "%02d %s %04d" : "%02d %s %02d", d.day, mon, y); break;
    case 7:
    case 107: std::snprintf(b, sizeof b, c ? "%s %02d, %04d" : "%s %02d, %02d", mon, d.day, y); break;
    case 8:
    case 108:
    case 24: std::snprintf(b, sizeof b, "%02d:%02d:%02d", d.hour, d.minute, d.second); break;
    case 9:
    case 109:
        std::snprintf(b, sizeof b, "%s %2d %04d %2d:%02d:%02d:%03d%s", mon, d.day, d.year, h12, d.minute, d.second,
                      millisecondOf(d), ampm);
        break;
    case 10:
    case 110: return three("-", d.month, d.day, y, 2);
    case 11:
    case 111: return three("/", y, d.month, d.day, 0);
    case 12:
    case 112: return three("", y, d.month, d.day, 0);
    case 13:
    case 113:
        std::snprintf(b, sizeof b, "%02d %s %04d %02d:%02d:%02d:%03d", d.day, mon, d.year, d.hour, d.minute, d.second,
                      millisecondOf(d));
        break;
    case 14:
    case 114: std::snprintf(b, sizeof b, "%02d:%02d:%02d:%03d", d.hour, d.minute, d.second, millisecondOf(d)); break;
    case 20:
    case 120:
        std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
        break;
    case 21:
    case 25:
    case 121:
        std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year, d.month, d.day, d.hour, d.minute,
                      d.second, millisecondOf(d));
        break;
    case 22:
        std::snprintf(b, sizeof b, "%02d/%02d/%02d %2d:%02d:%02d %s", d.month, d.day, yy, h12, d.minute, d.second,
                      ampm);
        break;
    case 23: std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.year, d.month, d.day); break;
    case 126:
    case 127: {
        std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
        std::string out(b);
        if (millisecondOf(d) != 0) {
            std::snprintf(b, sizeof b, ".%03d", millisecondOf(d));
            out += b;
        }
        return out;
    }
    default: return {};
    }
    return b;
}

std::string layout(const SsDate& d, int style)
{
    char b[kStyleBufferSize];
    const std::size_t n = ado::sqlite::formatStyle(d, style, b);
    return std::string(b, n);
}

constexpr int kStyles[] = {0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  20,  21,
                           22,  23,  24,  25,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
                           113, 114, 120, 121, 126, 127, 15,  19,  26,  99,  115, 122, 128, 200, -1};

TEST(DateTextLayout, EveryStyleMatchesPrintfOverASweepOfDatesAndTimes)
{
    const int years[] = {1753, 1800, 1899, 1900, 1905, 1949, 1950, 1999, 2000, 2009, 2026, 9999};
    const int days[] = {1, 9, 10, 28, 31};
    const int hours[] = {0, 1, 9, 11, 12, 13, 21, 23};
    const int minutes[] = {0, 5, 59};
    const int seconds[] = {0, 7, 59};
    const int millis[] = {0, 3, 50, 997};
    int compared = 0;
    for (int year : years)
        for (int month = 1; month <= 12; ++month)
            for (int day : days)
                for (int hour : hours)
                    for (int minute : minutes)
                        for (int second : seconds)
                            for (int ms : millis) {
                                const SsDate d{year, month, day, hour, minute, second, ms * 10'000};
                                for (int style : kStyles) {
                                    const std::string want = printfLayout(d, style);
                                    ASSERT_EQ(layout(d, style), want)
                                        << "style " << style << " of " << year << '-' << month << '-' << day << ' '
                                        << hour << ':' << minute << ':' << second << '.' << ms;
                                    ++compared;
                                }
                                char stored[ado::sqlite::kCanonicalMaxLength + 1];
                                ado::sqlite::formatCanonical(d, stored);
                                // The stored form: the fraction without its trailing zeros, none when 0.
                                char want[64];
                                std::snprintf(want, sizeof want, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                                              hour, minute, second);
                                std::string wanted(want);
                                if (ms != 0) {
                                    std::snprintf(want, sizeof want, ".%03d", ms);
                                    wanted += want;
                                    while (wanted.back() == '0')
                                        wanted.pop_back();
                                }
                                ASSERT_EQ(std::string(stored), wanted);
                            }
    EXPECT_GT(compared, 0);
}

TEST(DateTextLayout, KnownTexts)
{
    const SsDate morning{2026, 3, 7, 0, 5, 9, 300'000};        // .030
    const SsDate evening{1753, 12, 31, 23, 59, 59, 9'970'000}; // .997
    const struct {
        SsDate date;
        int style;
        const char* text;
    } cases[] = {
        {morning, 0, "Mar  7 2026 12:05AM"},
        {morning, 3, "07/03/26"},
        {morning, 103, "07/03/2026"},
        {morning, 112, "20260307"},
        {morning, 109, "Mar  7 2026 12:05:09:030AM"},
        {morning, 22, "03/07/26 12:05:09 AM"},
        {morning, 126, "2026-03-07T00:05:09.030"},
        {evening, 107, "Dec 31, 1753"},
        {evening, 113, "31 Dec 1753 23:59:59:997"},
        {evening, 121, "1753-12-31 23:59:59.997"},
        {evening, 127, "1753-12-31T23:59:59.997"},
        {evening, 100, "Dec 31 1753 11:59PM"},
        {evening, 15, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout(c.date, c.style), c.text) << "style " << c.style;
}

// 'YYYY-MM-DD HH:MM:SS' and an optional fraction of 1 to 7 digits, one
// character at a time.
bool plainCanonicalShape(const std::string& t)
{
    static const std::string pattern = "dddd-dd-dd dd:dd:dd";
    if (t.size() < pattern.size() || t.size() == pattern.size() + 1 || t.size() > pattern.size() + 8)
        return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool digit = t[i] >= '0' && t[i] <= '9';
        if (i >= pattern.size() ? (i == pattern.size() ? t[i] != '.' : !digit)
                                : (pattern[i] == 'd' ? !digit : t[i] != pattern[i]))
            return false;
    }
    return true;
}

TEST(DateTextLayout, StoredShapeAsReadCharacterByCharacter)
{
    // Every byte at every place of stored forms with and without a
    // fraction, and the lengths around them.
    const std::string forms[] = {"2026-02-28 23:59:59", "9999-12-31 23:59:59.9999999", "0001-01-01 00:00:00.0"};
    int tried = 0;
    for (const std::string& form : forms) {
        EXPECT_TRUE(ado::sqlite::looksCanonical(form)) << form;
        for (std::size_t at = 0; at < form.size(); ++at)
            for (int byte = 0; byte < 256; ++byte) {
                std::string t = form;
                t[at] = static_cast<char>(byte);
                ASSERT_EQ(ado::sqlite::looksCanonical(t), plainCanonicalShape(t)) << "byte " << byte << " at " << at;
                ++tried;
            }
        for (std::size_t n = 0; n <= form.size() + 2; ++n) {
            const std::string t = (form + "12").substr(0, n);
            EXPECT_EQ(ado::sqlite::looksCanonical(t), plainCanonicalShape(t)) << t;
        }
    }
    EXPECT_FALSE(ado::sqlite::looksCanonical("2026-02-28T23:59:59"));
    EXPECT_FALSE(ado::sqlite::looksCanonical("2026/02/28 23:59:59"));
    EXPECT_GT(tried, 0);
}

} // namespace
