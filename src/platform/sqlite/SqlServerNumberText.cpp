// Numbers written as text the way SQL Server's CONVERT writes them: money
// and float in styles 0, 1 and 2, a decimal with its scale.
#include "platform/sqlite/SqlServerGlue.h"
#include "platform/sqlite/SqlServerNumber.h"
#include "platform/sqlite/SqlServerText.h"
#include "platform/sqlite/SqlServerType.h"
#include "platform/sqlite/StoredDecimal.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace ado::sqlite::glue {
namespace {

__extension__ typedef __int128 Wide;

// A money value in ten-thousandths: the file holds it as a double, whose
// whole part and fraction are scaled apart (exact up to 15 significant digits).
std::int64_t moneyUnits(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_INTEGER)
        return sqlite3_value_int64(value) * 10'000;
    // Exactly, when the value's digits fit money (money's ends held as a
    // double lie just beyond them: below).
    // A value kept in the exact form is money's own to its last unit
    // (922337203685477.5806 is not its end).
    const bool exactForm = sqlite3_value_type(value) == SQLITE_BLOB;
    const std::int64_t margin = exactForm ? 0 : 1000;
    if (const auto d = storedDecimal(value))
        if (const auto units = d->rescaled(4); units
            && units->units <= std::numeric_limits<std::int64_t>::max() - margin
            && units->units >= std::numeric_limits<std::int64_t>::min() + margin)
            return static_cast<std::int64_t>(units->units);
    if (sqlite3_value_type(value) == SQLITE_BLOB)
        if (const auto d = storedDecimal(value))
            if (const auto units = d->rescaled(4))
                return units->units > 0 ? std::numeric_limits<std::int64_t>::max()
                                        : std::numeric_limits<std::int64_t>::min();
    const double d = sqlite3_value_double(value);
    const double whole = std::trunc(d);
    const Wide units
        = static_cast<Wide>(static_cast<std::int64_t>(whole)) * 10'000 + std::llround((d - whole) * 10'000.0);
    // money's ends are held as the nearest double, just beyond them (writes
    // beyond are refused): they read as the ends.
    if (units > std::numeric_limits<std::int64_t>::max())
        return std::numeric_limits<std::int64_t>::max();
    if (units < std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(units);
}

// money in style 0 (two places), 1 (two places, a comma every three digits)
// or 2 and 126 (four places); places rounded half away from zero.
std::string moneyText(std::int64_t units, int style)
{
    const bool negative = units < 0;
    std::uint64_t u = negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    const int places = style == 2 || style == 126 ? 4 : 2;
    if (places == 2)
        u = (u + 50) / 100;
    const std::uint64_t scale = places == 4 ? 10'000 : 100;
    std::string whole = std::to_string(u / scale);
    if (style == 1)
        for (std::size_t at = whole.size(); at > 3; at -= 3)
            whole.insert(at - 3, 1, ',');
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%0*llu", places, static_cast<unsigned long long>(u % scale));
    return (negative ? "-" : "") + whole + fraction;
}

// printf's %e with SQL Server's three-digit exponent (1.2345678e+003).
std::string scientific(double v, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", decimals, v);
    std::string text(buffer);
    const auto e = text.find('e');
    if (e == std::string::npos || e + 2 >= text.size())
        return text;
    std::string exponent = text.substr(e + 2);
    while (exponent.size() < 3)
        exponent.insert(0, 1, '0');
    return text.substr(0, e + 2) + exponent;
}

// float in style 0 (six significant digits, scientific below 1e-4 or from
// 1e6 on, as %g), 1 (eight digits, always scientific), 2 (sixteen) or 3
// (seventeen significant digits, as %.17g: every float a text of its own).
std::string floatText(double v, int style)
{
    if (style == 1)
        return scientific(v, 7);
    if (style == 2)
        return scientific(v, 15);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, style == 3 ? "%.17g" : "%.6g", v);
    std::string text(buffer);
    if (text.find('e') != std::string::npos) {
        // %g's exponent with three digits, as SQL Server writes it.
        const auto e = text.find('e');
        std::string exponent = text.substr(e + 2);
        while (exponent.size() < 3)
            exponent.insert(0, 1, '0');
        text = text.substr(0, e + 2) + exponent;
    }
    return text;
}

// ss_numtext(value, number type, style, text type)
void numtextFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    const ArgText numberType(argv[1]);
    std::int64_t style = 0;
    if (!readInteger(context, argv[2], style))
        return;
    const ArgText textTypeName(argv[3]);
    SsType textType;
    if (!parseType(textTypeName.view(), textType))
        return fail(context, 243, "Type " + std::string(textTypeName.view()) + " is not a defined system type.");
    std::string text;
    if (numberType.view() == "money") {
        if (sqlite3_value_type(argv[0]) == SQLITE_TEXT)
            return resultText(context, ArgText(argv[0]).view());
        text = moneyText(moneyUnits(argv[0]), static_cast<int>(style));
    } else if (numberType.view() == "float") {
        double v = 0;
        if (!readFloat(context, argv[0], v))
            return;
        text = floatText(v, static_cast<int>(style));
    } else {
        SsType number;
        if (!parseType(numberType.view(), number) || sqlite3_value_type(argv[0]) == SQLITE_TEXT)
            return resultText(context, ArgText(argv[0]).view());
        // Exactly, with the type's scale.
        const auto d = storedDecimal(argv[0]);
        const auto scaled = d ? d->rescaled(std::min(number.scale, vb::Decimal::kMaxDigits)) : std::nullopt;
        if (!scaled)
            return fail(context, 8115, "Arithmetic overflow error converting expression to data type varchar.");
        text = scaled->text();
    }
    // A number longer than the text type does not fit: SQL Server refuses it.
    if (textType.length >= 0 && text.size() > static_cast<std::size_t>(textType.length))
        return fail(context, 8115,
                    std::string("Arithmetic overflow error converting ")
                        + (numberType.view() == "money" || numberType.view() == "float" ? "expression" : "numeric")
                        + " to data type " + textType.baseName + ".");
    // A char(n) or nchar(n) is filled with blanks.
    if (textType.fixedLength && textType.length > 0)
        text.resize(static_cast<std::size_t>(textType.length), ' ');
    resultText(context, text);
}

} // namespace

void registerNumberTextFunctions(sqlite3* db)
{
    define(db, "ss_numtext", 4, numtextFunction);
}

} // namespace ado::sqlite::glue
