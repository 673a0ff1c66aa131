/*
 * Pins how Variant's constructors pick a VB type, how equality compares values of different widths
 * and kinds, and how Currency converts from a double and reports overflow.
 */
#include "platform/variant/Variant.h"
#include "platform/variant/VbError.h"

#include <gtest/gtest.h>

using namespace vb;

TEST(Variant, ConstructorsChooseVbTypes)
{
    EXPECT_EQ(Variant().type(), VarType::Empty);
    EXPECT_EQ(Variant::null().type(), VarType::Null);
    EXPECT_EQ(Variant(5).type(), VarType::Long);
    EXPECT_EQ(Variant(std::int64_t{5}).type(), VarType::Long);
    // 2^40 is past the 32-bit range, so this int64 becomes Decimal, while an int64 of 5 stays
    // Long.
    EXPECT_EQ(Variant(std::int64_t{1} << 40).type(), VarType::Decimal);
    EXPECT_EQ(Variant::integer(3).type(), VarType::Integer);
    // A default QDateTime is invalid and becomes Null, not Date.
    EXPECT_EQ(Variant(QDateTime()).type(), VarType::Null);
    EXPECT_EQ(Variant(QDate(2026, 1, 1)).type(), VarType::Date);
    EXPECT_EQ(Variant("ñ").stringValue(), QStringLiteral("ñ"));
    EXPECT_TRUE(Variant(true).isNumeric());
    EXPECT_FALSE(Variant("1").isNumeric());
}

TEST(Variant, EqualityAcrossIntegerWidthsButNotKinds)
{
    // Numbers compare by value across Integer, Long and Double, but a number never equals its
    // string, Empty differs from Null, and string comparison is case-sensitive.
    EXPECT_EQ(Variant::integer(7), Variant(7));
    EXPECT_EQ(Variant(7), Variant(7.0));
    EXPECT_FALSE(Variant(7) == Variant("7"));
    EXPECT_FALSE(Variant() == Variant::null());
    EXPECT_EQ(Variant::null(), Variant::null());
    EXPECT_FALSE(Variant("a") == Variant("A"));
}

TEST(Variant, CurrencyFromDoubleRoundsToFourPlacesAndOverflows)
{
    // scaled holds the value times 10000: 1.23456 gives 12345.6, rounded to 12346, and 0.00005
    // ends at 0.
    EXPECT_EQ(Currency::fromDouble(1.23456).scaled, 12346);
    EXPECT_EQ(Currency::fromDouble(0.00005).scaled, 0);
    EXPECT_DOUBLE_EQ(Currency{-15000}.toDouble(), -1.5);
    try {
        // 1e300 times 10000 is far beyond int64, so fromDouble throws VbError with err::Overflow,
        // and what() reads the number, a colon and the message.
        Currency::fromDouble(1e300);
        FAIL() << "no overflow";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), err::Overflow);
        EXPECT_STREQ(e.what(), "6: Overflow");
    }
}
