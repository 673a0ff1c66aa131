/*
 * Tests that shortDecimalText, a fast route to a double's text, either declines a value or gives
 * exactly what the general formatting gives. The general formatting is QString::number with 'g'
 * and 15 significant digits, with the point swapped for the separator. A table of chosen values
 * fixes which ones take the quick path. A seeded sweep then compares every quick result with the
 * general text. integerText is checked against QString::number, and CStr's texts of doubles,
 * singles, currencies, dates and Empty are fixed by a table.
 */
#include "platform/variant/NumberText.h"
#include "platform/variant/Conversions.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

using namespace vb;

namespace {

// The general formatting of a double: 15 significant digits, "," for the point.
QString general(double d)
{
    // Precision 15 in 'g' keeps at most 15 significant digits and switches to an exponent for very
    // small or large magnitudes; for example 1.0/3.0 gives 0.333333333333333.
    QString s = QString::number(d, 'g', 15);
    // Only the decimal point changes, matching the separator passed to shortDecimalText.
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

TEST(NumberText, QuickDecimalsEqualTheGeneralFormatting)
{
    struct Case {
        double value;
        bool quick;
    };
    // A case's flag says whether the quick path accepts the value; when it does, its text must
    // equal general(). Integral values such as 7.0 and -0.0, infinities and NaN are expected to be
    // declined too.
    const Case cases[] = {
        {1.5, true},
        {-1.5, true},
        {0.25, true},
        {-1234.5678, true},
        {0.1, true},
        {0.0001, true},
        {-0.00012, true},
        {12345678901234.5, true},
        {99999999999999.9, true},
        {3.14159265358979, true},
        {1.0 / 3.0, false},         // 16 digits and more: rounded by the general formatting
        {0.1 + 0.2, false},         // 0.30000000000000004 shows as 0,3
        {999999999999999.9, false}, // rounds up to 1E+15
        {0.00001, false},           // written with an exponent
        {1e300, false},
        {7.0, false},
        {-0.0, false},
        {std::numeric_limits<double>::infinity(), false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        const auto quick = shortDecimalText(c.value, QLatin1Char(','));
        // Streaming the value names the failing case in the message.
        EXPECT_EQ(quick.has_value(), c.quick) << c.value;
        if (quick) {
            EXPECT_EQ(*quick, general(c.value)) << c.value;
        }
    }

    // Amounts as a table holds them, and doubles of every bit pattern in range.
    std::mt19937_64 random(20261213);
    int quicks = 0;
    for (int i = 1; i <= 200000; ++i) {
        const std::uint64_t bits = random();
        // Six doubles per round: short decimal multiples, a random 64-bit pattern read as a double
        // (which can be NaN, infinite or subnormal), and a float widened to double, whose binary
        // error shows past 15 digits.
        for (const double d : {i * 1.5, i * -0.01, i / 7.0, i * 123.456789, std::bit_cast<double>(bits),
                               static_cast<double>(static_cast<float>(i * 0.1))}) {
            if (const auto quick = shortDecimalText(d, QLatin1Char(','))) {
                ++quicks;
                // ASSERT stops at the first mismatch, so a broken quick path reports once rather
                // than for each of the 1.2 million candidates.
                ASSERT_EQ(*quick, general(d)) << d;
            }
        }
    }
    // 200000 rounds of six values give 1.2 million candidates; more than 400000 accepted shows
    // that the comparisons actually ran.
    EXPECT_GT(quicks, 400000); // the sweep went through the quick path, not around it
}

TEST(NumberText, IntegersAreQStringNumbers)
{
    // Covers the 32-bit and 64-bit extremes; the int64 minimum has no positive counterpart in the
    // type.
    for (const std::int64_t n :
         {std::int64_t{0}, std::int64_t{-7}, std::int64_t{2147483647}, std::int64_t{-2147483648LL},
          std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()})
        EXPECT_EQ(integerText(n), QString::number(n));
}

// What CStr writes for every kind of number, through the quick path or not.
TEST(NumberText, TextsOfNumbersAndDates)
{
    struct Case {
        Variant value;
        const char* text;
    };
    // 123456789012345.6 rounds to 15 digits as 123456789012346; 1e15 and -2.5e-7 take a signed
    // exponent of at least two digits; Currency is scaled by 10000, so -12345678 reads -1234,5678
    // and 50 reads 0,005; 9007199254740993 cannot be held exactly in a double, so its full text
    // shows the integer kept whole; the single 0.1f shows its widened value to 15 digits; dates
    // read day/month/year.
    const Case cases[] = {
        {Variant(-0.5), "-0,5"},
        {Variant(1234567.891), "1234567,891"},
        {Variant(123456789012345.6), "123456789012346"},
        {Variant(1e15), "1E+15"},
        {Variant(-2.5e-7), "-2,5E-07"},
        {Variant(-3.0), "-3"},
        {Variant(std::int64_t{-2147483648LL}), "-2147483648"},
        {Variant(std::int64_t{9007199254740993LL}), "9007199254740993"},
        {Variant::single(0.1f), "0,100000001490116"},
        {Variant::single(2.5f), "2,5"},
        {Variant(Currency{-12345678}), "-1234,5678"},
        {Variant(Currency{50}), "0,005"},
        {Variant(Currency{-10000}), "-1"},
        {Variant(Currency{std::numeric_limits<std::int64_t>::min()}), "-922337203685477,5808"},
        {Variant(Currency{std::numeric_limits<std::int64_t>::max()}), "922337203685477,5807"},
        {Variant(QDate(2026, 2, 3)), "03/02/2026"},
        {Variant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58))), "31/12/1999 23:59:58"},
        {Variant(), ""},
    };
    // Each mismatch names the expected text.
    for (const Case& c : cases)
        EXPECT_EQ(CStr(c.value), QString::fromUtf8(c.text)) << c.text;
}

} // namespace
