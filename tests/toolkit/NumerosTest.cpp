/*
 * Tests Util's text-to-number conversions under fixed regional separators. TextoANumero gives an
 * exact value with four decimals, read back through scaled. TextoAEntero rounds to an int,
 * TextoADoble reads a double, and NuloATexto turns a Variant into text. The parameterised cases
 * cover grouping, signs, a currency sign, an exponent, rounding past four decimals and the limits
 * of the range.
 */
#include "RegionalScope.h"
#include "toolkit/Util.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Comparing scaled integers keeps the check exact. For example, "1234,56" must give 12345600.
struct CasoNumero {
    const char* texto;
    std::int64_t escalado; // value * 10,000
};

// Lets gtest print a failing case as its quoted text.
void PrintTo(const CasoNumero& caso, std::ostream* os)
{
    *os << '"' << caso.texto << '"';
}

class TextoANumeroArgentino : public ::testing::TestWithParam<CasoNumero> { };

TEST_P(TextoANumeroArgentino, ReadsExactCurrency)
{
    RegionalScope regional(QLatin1Char(','), QLatin1Char('.'));
    toolkit::Util util;
    const CasoNumero caso = GetParam();
    EXPECT_EQ(util.TextoANumero(QString::fromUtf8(caso.texto)).scaled, caso.escalado) << caso.texto;
}

// Text that is not a number ("abc", "12abc", "1,2,3") gives 0, not an error. "1.500" is grouping,
// so 1500 becomes 15000000. Half to even sends "0,00015" to 2 and "0,00005" to 0. The top case is
// exactly INT64_MAX.
INSTANTIATE_TEST_SUITE_P(
    Casos, TextoANumeroArgentino,
    ::testing::Values(CasoNumero{"", 0}, CasoNumero{"   ", 0}, CasoNumero{"abc", 0}, CasoNumero{"12abc", 0},
                      CasoNumero{"0", 0}, CasoNumero{"15", 150000}, CasoNumero{" -15 ", -150000},
                      CasoNumero{"1234,56", 12345600}, CasoNumero{"1.234,56", 12345600},
                      CasoNumero{"1.234.567,8", 12345678000}, CasoNumero{"1.500", 15000000},
                      // a lone "." that cannot be grouping is the decimal sign
                      CasoNumero{"1.5", 15000}, CasoNumero{"$ 2,5", 25000}, CasoNumero{",75", 7500},
                      // beyond four decimals: half to even, exactly
                      CasoNumero{"0,00005", 0}, CasoNumero{"0,00015", 2}, CasoNumero{"0,000151", 2},
                      CasoNumero{"0,00025", 2}, CasoNumero{"-0,00035", -4},
                      // exactness where a double would drift
                      CasoNumero{"922337203685477,5807", INT64_MAX}, CasoNumero{"0,1", 1000},
                      CasoNumero{"1,5E3", 15000000}, CasoNumero{"1,2,3", 0}, CasoNumero{"12.34", 123400},
                      CasoNumero{"1.2.3", 0}),
    // stable test names (the text shows in a failure's message)
    [](const ::testing::TestParamInfo<CasoNumero>& caso) { return "caso" + std::to_string(caso.index); });

TEST(TextoANumero, FollowsTheRegionalSeparators)
{
    // The separators are swapped ('.' is the decimal sign), and a lone ',' that cannot be grouping
    // is read as the decimal sign.
    RegionalScope regional(QLatin1Char('.'), QLatin1Char(','));
    toolkit::Util util;
    EXPECT_EQ(util.TextoANumero(QStringLiteral("1,234.56")).scaled, 12345600);
    EXPECT_EQ(util.TextoANumero(QStringLiteral("1234.56")).scaled, 12345600);
    EXPECT_EQ(util.TextoANumero(QStringLiteral("1,5")).scaled, 15000);
    EXPECT_DOUBLE_EQ(util.TextoADoble(QStringLiteral("2.25")), 2.25);
}

TEST(TextoANumero, OutOfRangeRaisesOverflow)
{
    RegionalScope regional(QLatin1Char(','), QLatin1Char('.'));
    toolkit::Util util;
    try {
        // This is one more than the largest whole part the scaled value holds, so it must raise
        // Overflow.
        util.TextoANumero(QStringLiteral("922337203685478"));
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), vb::err::Overflow);
    }
    // One past the int maximum also raises an error.
    EXPECT_THROW(util.TextoAEntero(QStringLiteral("2147483648")), vb::VbError);
}

TEST(TextoAEntero, RoundsHalfToEven)
{
    RegionalScope regional(QLatin1Char(','), QLatin1Char('.'));
    toolkit::Util util;
    EXPECT_EQ(util.TextoAEntero(QStringLiteral("7")), 7);
    // Half to even: 2,5 gives 2 and 3,5 gives 4. The fraction ,7 rounds -1234,7 to -1235.
    EXPECT_EQ(util.TextoAEntero(QStringLiteral("2,5")), 2);
    EXPECT_EQ(util.TextoAEntero(QStringLiteral("3,5")), 4);
    EXPECT_EQ(util.TextoAEntero(QStringLiteral("-1.234,7")), -1235);
    EXPECT_EQ(util.TextoAEntero(QStringLiteral("2147483647")), 2147483647);
    // Text that does not parse gives 0.
    EXPECT_EQ(util.TextoAEntero(QStringLiteral("x")), 0);
}

TEST(TextoADoble, ReadsByTheRegionalSettings)
{
    RegionalScope regional(QLatin1Char(','), QLatin1Char('.'));
    toolkit::Util util;
    EXPECT_DOUBLE_EQ(util.TextoADoble(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_DOUBLE_EQ(util.TextoADoble(QStringLiteral("-0,125")), -0.125);
    EXPECT_DOUBLE_EQ(util.TextoADoble(QStringLiteral("")), 0.0);
}

TEST(NuloATexto, NullAndEmptyGiveEmptyText)
{
    RegionalScope regional(QLatin1Char(','), QLatin1Char('.'));
    toolkit::Util util;
    // Null and Empty both give empty text. A string is kept with its blanks, and 2.5 shows with
    // the regional ','.
    EXPECT_EQ(util.NuloATexto(vb::Variant::null()), QString());
    EXPECT_EQ(util.NuloATexto(vb::Variant()), QString());
    EXPECT_EQ(util.NuloATexto(vb::Variant(QStringLiteral(" A "))), QStringLiteral(" A "));
    EXPECT_EQ(util.NuloATexto(vb::Variant(2.5)), QStringLiteral("2,5"));
}

} // namespace
