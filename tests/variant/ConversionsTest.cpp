#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vb;

namespace {

// Runs a test under a "." locale (decimal point, month-day-year) and puts the
// Argentine settings back afterwards.
class DotLocale {
public:
    DotLocale() : saved_(regional())
    {
        regional().decimalSeparator = QLatin1Char('.');
        regional().thousandsSeparator = QLatin1Char(',');
        regional().dayMonthYear = false;
    }
    ~DotLocale() { regional() = saved_; }

private:
    RegionalSettings saved_;
};

long errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VbError& e) {
        return e.Number();
    }
    return 0;
}

} // namespace

TEST(Conversions, NumbersFromTextFollowTheArgentineConventions)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12,5", 12.5},  {"1.234,56", 1234.56}, {"  -3 ", -3.0},  {"$ 10", 10.0},
        {"1E3", 1000.0}, {"&HFF", 255.0},       {"&HFFFF", -1.0}, {"12.5", 125.0}, // "." is a thousands mark
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CDbl(Variant(c.text)), c.value) << c.text;
}

TEST(Conversions, NumbersFromTextUnderADotLocale)
{
    DotLocale dot;
    EXPECT_DOUBLE_EQ(CDbl(Variant("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(CDbl(Variant("1,234.5")), 1234.5);
    EXPECT_EQ(CStr(Variant(12.5)), QStringLiteral("12.5"));
    EXPECT_EQ(errorOf([] { CDbl(Variant("12,5,")); }), err::TypeMismatch);
}

TEST(Conversions, ErrorsAreVbs)
{
    EXPECT_EQ(errorOf([] { CLng(Variant("abc")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CDbl(Variant("")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CLng(Variant::null()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { CStr(Variant::null()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { CInt(Variant(40000)); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CInt(Variant("32767,5")); }), err::Overflow); // rounds to 32768
    EXPECT_EQ(errorOf([] { CLng(Variant(3e9)); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CCur(Variant(1e16)); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CDate(Variant("31/02/2026")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CDate(Variant(1e8)); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CBool(Variant("quizás")); }), err::TypeMismatch);
}

TEST(Conversions, IntegersRoundHalfToEven)
{
    EXPECT_EQ(CLng(Variant(2.5)), 2);
    EXPECT_EQ(CLng(Variant(3.5)), 4);
    EXPECT_EQ(CLng(Variant(-2.5)), -2);
    EXPECT_EQ(CInt(Variant("1,5")), 2);
    EXPECT_EQ(CLng(Variant(Currency{25000})), 2); // 2,5 exactly
    EXPECT_EQ(CLng(Variant(Currency{35000})), 4);
    EXPECT_EQ(CLng(Variant(true)), -1);
    EXPECT_EQ(CLng(Variant()), 0);
}

TEST(Conversions, CurrencyIsExact)
{
    EXPECT_EQ(CCur(Variant("0,1")).scaled, 1000);
    EXPECT_EQ(CCur(Variant("1.234,56789")).scaled, 12345679);
    EXPECT_EQ(CCur(Variant("0,00005")).scaled, 0); // half to even
    EXPECT_EQ(CCur(Variant("0,00015")).scaled, 2);
    EXPECT_EQ(CCur(Variant(-7)).scaled, -70000);
    EXPECT_EQ(CStr(Variant(Currency{12345000})), QStringLiteral("1234,5"));
    EXPECT_EQ(CStr(Variant(Currency{-5})), QStringLiteral("-0,0005"));
}

TEST(Conversions, TextOfValues)
{
    EXPECT_EQ(CStr(Variant()), QString());
    EXPECT_EQ(CStr(Variant(12.5)), QStringLiteral("12,5"));
    EXPECT_EQ(CStr(Variant(1e20)), QStringLiteral("1E+20"));
    EXPECT_EQ(CStr(Variant(0.1 + 0.2)), QStringLiteral("0,3"));
    EXPECT_EQ(CStr(Variant(true)), QStringLiteral("Verdadero"));
    EXPECT_EQ(CStr(Variant(false)), QStringLiteral("Falso"));
    EXPECT_EQ(CStr(Variant::integer(-7)), QStringLiteral("-7"));
    EXPECT_EQ(CStr(Variant(QDate(2026, 12, 31))), QStringLiteral("31/12/2026"));
    EXPECT_EQ(CStr(Variant(QDateTime(QDate(2026, 1, 2), QTime(9, 5, 7)))), QStringLiteral("02/01/2026 09:05:07"));
    EXPECT_EQ(CStr(Variant::date(0.5)), QStringLiteral("12:00:00"));
}

TEST(Conversions, DatesFromText)
{
    struct Case {
        const char* text;
        QDateTime expected;
    };
    const Case cases[] = {
        {"31/12/2026", QDateTime(QDate(2026, 12, 31), QTime(0, 0))},
        {"1-2-26", QDateTime(QDate(2026, 2, 1), QTime(0, 0))},
        {"1/2/45", QDateTime(QDate(1945, 2, 1), QTime(0, 0))},
        {"2026-12-31 10:30", QDateTime(QDate(2026, 12, 31), QTime(10, 30))},
        {"31/12/2026 23:59:59", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))},
        {"12/31/2026", QDateTime(QDate(2026, 12, 31), QTime(0, 0))}, // only the other order reads
        {"10:30 PM", QDateTime(QDate(1899, 12, 30), QTime(22, 30))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDate(Variant(c.text)), c.expected) << c.text;
    for (const char* bad : {"", "hola", "31/02/2026", "32/13/2026", "20261231", "10:75", "1/2/3/4"})
        EXPECT_FALSE(IsDate(Variant(bad))) << bad;
    EXPECT_TRUE(IsDate(Variant(QDate(2026, 1, 1))));
    EXPECT_FALSE(IsDate(Variant(45000)));
}

TEST(Conversions, DatesUnderMonthDayYear)
{
    DotLocale dot;
    EXPECT_EQ(CDate(Variant("02/01/2026")).date(), QDate(2026, 2, 1));
    EXPECT_EQ(CStr(Variant(QDate(2026, 2, 1))), QStringLiteral("02/01/2026"));
}

TEST(Conversions, OleDatesRoundTrip)
{
    EXPECT_DOUBLE_EQ(toOleDate(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_DOUBLE_EQ(toOleDate(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
    EXPECT_DOUBLE_EQ(toOleDate(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(fromOleDate(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(CDate(Variant(46022.5)), QDateTime(QDate(2025, 12, 31), QTime(12, 0)));
    EXPECT_EQ(CDbl(Variant(QDate(2025, 12, 31))), 46022.0);
}

TEST(Conversions, Booleans)
{
    EXPECT_TRUE(CBool(Variant("verdadero")));
    EXPECT_TRUE(CBool(Variant("TRUE")));
    EXPECT_FALSE(CBool(Variant("Falso")));
    EXPECT_TRUE(CBool(Variant("2")));
    EXPECT_FALSE(CBool(Variant("0")));
    EXPECT_FALSE(CBool(Variant()));
    EXPECT_TRUE(CBool(Variant(-0.5)));
}

TEST(Conversions, ValReadsTheLeadingNumberWithAPoint)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12.5abc", 12.5},   {" 1 2 3", 123.0}, {"12,5", 12.0}, {"abc", 0.0}, {"", 0.0},
        {"-3.5e2x", -350.0}, {"&H1F", 31.0},    {"1e", 1.0},    {".5", 0.5},  {"+7", 7.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Conversions, Predicates)
{
    EXPECT_TRUE(IsNull(Variant::null()));
    EXPECT_FALSE(IsNull(Variant()));
    EXPECT_TRUE(IsEmpty(Variant()));
    EXPECT_FALSE(IsEmpty(Variant("")));
    for (const char* yes : {"1", "-1,5", "1.000", " 7 ", "&H10"})
        EXPECT_TRUE(IsNumeric(Variant(yes))) << yes;
    for (const char* no : {"", "abc", "1,2,3", "1-"})
        EXPECT_FALSE(IsNumeric(Variant(no))) << no;
    EXPECT_TRUE(IsNumeric(Variant()));
    EXPECT_FALSE(IsNumeric(Variant::null()));
    EXPECT_FALSE(IsNumeric(Variant(QDate(2026, 1, 1))));
}
