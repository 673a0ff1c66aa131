#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// SQL Server's rules for numbers written as text and for rounding.
namespace ado::sqlite {

enum class NumberParse { Ok, Invalid, Overflow };

// Integer text as CONVERT(int, ...) reads it: blanks around, an optional
// sign, digits. An empty or blank text, or a sign alone, is 0.
NumberParse parseIntegerText(std::string_view text, std::int64_t& out);

// Decimal text: blanks around, optional sign, digits with one optional '.'.
// allowExponent: 'e'/'E' with a signed exponent (float). allowMoney: a
// leading '$' and ',' between digits (money). An empty text is Invalid
// unless emptyIsZero.
struct DecimalSyntax {
    bool allowExponent = false;
    bool allowMoney = false;
    bool emptyIsZero = false;
};
NumberParse parseDecimalText(std::string_view text, DecimalSyntax syntax, double& out);

// A money text read exactly, in ten-thousandths (922337203685477.5807 is
// 9223372036854775807): blanks around, optional sign, an optional leading
// '$', ',' between digits, one optional '.'; a fifth decimal and beyond
// round half away from zero. Overflow beyond what 64 bits hold.
NumberParse parseMoneyUnits(std::string_view text, std::int64_t& units);

// Rounds half away from zero to digits decimals (negative: to tens,
// hundreds, ...), on the value's 15 significant decimal digits, so 2.675
// rounds to 2.68 as its decimal reading says. truncate cuts instead.
double roundDecimal(double value, int digits, bool truncate);
std::int64_t roundInteger(std::int64_t value, int digits, bool truncate);

// A number as SQL Server writes it in a text when its type is not known:
// integers plainly, other values in the fewest digits that read back the
// same (up to 15 significant), never with an exponent below 1e15.
std::string numberText(double value);
std::string integerText(std::int64_t value);

// STR(value, length, decimals): right-aligned in length characters,
// rounded; length asterisks when the integer part does not fit.
std::string strText(double value, int length, int decimals);

} // namespace ado::sqlite
