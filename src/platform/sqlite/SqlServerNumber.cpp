#include "platform/sqlite/SqlServerNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ado::sqlite {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value's decimal digits: value = 0.d1d2...d15 x 10^exponent.
struct DecimalDigits {
    bool negative = false;
    char digits[16] = {};
    int exponent = 0;
};

DecimalDigits decimalDigits(double value)
{
    DecimalDigits d;
    char buffer[40];
    // d.dddddddddddddde+XX
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    int n = 0;
    for (; *p != 'e' && *p != '\0'; ++p)
        if (isDigit(*p))
            d.digits[n++] = *p;
    d.exponent = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;
    return d;
}

// A magnitude with its sign as a 64-bit integer: the lowest value has one
// unit more than the highest.
NumberParse signedValue(std::uint64_t magnitude, bool negative, std::int64_t& out)
{
    const std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        return NumberParse::Overflow;
    out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return NumberParse::Ok;
}

} // namespace

NumberParse parseIntegerText(std::string_view text, std::int64_t& out)
{
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return NumberParse::Invalid;
        if (value > (std::numeric_limits<std::uint64_t>::max() - 9) / 10)
            return NumberParse::Overflow;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return signedValue(value, negative, out);
}

NumberParse parseDecimalText(std::string_view text, DecimalSyntax syntax, double& out)
{
    text = trimBlanks(text);
    if (text.empty()) {
        if (!syntax.emptyIsZero)
            return NumberParse::Invalid;
        out = 0;
        return NumberParse::Ok;
    }
    char buffer[400];
    std::size_t n = 0;
    std::size_t i = 0;
    auto put = [&](char c) {
        if (n + 1 >= sizeof buffer)
            return false;
        buffer[n++] = c;
        return true;
    };
    if (syntax.allowMoney && i < text.size() && text[i] == '$') {
        ++i;
        while (i < text.size() && isBlank(text[i]))
            ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        put(text[i++]);
    if (syntax.allowMoney && i < text.size() && text[i] == '$')
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digits = true;
            if (!put(c))
                return NumberParse::Invalid;
        } else if (c == '.' && !point) {
            point = true;
            put(c);
        } else if (c == ',' && syntax.allowMoney && digits && !point) {
            continue;
        } else {
            break;
        }
    }
    if (!digits)
        return NumberParse::Invalid;
    if (i < text.size() && syntax.allowExponent && (text[i] == 'e' || text[i] == 'E')) {
        put('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            put(text[i++]);
        bool expDigits = false;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            expDigits = true;
            if (!put(text[i]))
                return NumberParse::Invalid;
        }
        if (!expDigits)
            return NumberParse::Invalid;
    }
    if (i != text.size())
        return NumberParse::Invalid;
    buffer[n] = '\0';
    const double value = std::strtod(buffer, nullptr);
    if (!std::isfinite(value))
        return NumberParse::Overflow;
    out = value;
    return NumberParse::Ok;
}

NumberParse parseMoneyUnits(std::string_view text, std::int64_t& units)
{
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '$')
        text = trimBlanks(text.substr(1));
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '$')
        text.remove_prefix(1);
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0;
    int fractionDigits = 0;
    bool digits = false;
    bool point = false;
    bool roundUp = false;
    for (char c : text) {
        if (isDigit(c)) {
            digits = true;
            const unsigned d = static_cast<unsigned>(c - '0');
            if (!point) {
                if (whole > (std::numeric_limits<std::uint64_t>::max() - 9) / 10)
                    return NumberParse::Overflow;
                whole = whole * 10 + d;
            } else if (fractionDigits < 4) {
                fraction = fraction * 10 + d;
                ++fractionDigits;
            } else if (fractionDigits == 4) {
                roundUp = d >= 5;
                ++fractionDigits;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == ',' && digits && !point) {
            continue;
        } else {
            return NumberParse::Invalid;
        }
    }
    if (!digits)
        return NumberParse::Invalid;
    for (; fractionDigits < 4; ++fractionDigits)
        fraction *= 10;
    std::uint64_t magnitude = 0;
    if (__builtin_mul_overflow(whole, std::uint64_t(10000), &magnitude)
        || __builtin_add_overflow(magnitude, fraction + (roundUp ? 1 : 0), &magnitude))
        return NumberParse::Overflow;
    return signedValue(magnitude, negative, units);
}

double roundDecimal(double value, int digits, bool truncate)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    const DecimalDigits d = decimalDigits(value);
    // How many of the 15 mantissa digits stay.
    const int keep = d.exponent + digits;
    if (keep >= 15)
        return value;
    char buffer[48];
    int n = 0;
    if (d.negative)
        buffer[n++] = '-';
    if (keep < 0)
        return d.negative ? -0.0 : 0.0;
    // Work on an integer of 'keep' digits, then place the exponent.
    std::int64_t mantissa = 0;
    for (int i = 0; i < keep; ++i)
        mantissa = mantissa * 10 + (d.digits[i] - '0');
    if (!truncate && d.digits[keep] >= '5')
        ++mantissa;
    if (mantissa == 0)
        return d.negative ? -0.0 : 0.0;
    n += std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n), "%lldE%d",
                       static_cast<long long>(mantissa), -digits);
    return std::strtod(buffer, nullptr);
}

std::int64_t roundInteger(std::int64_t value, int digits, bool truncate)
{
    if (digits >= 0)
        return value;
    if (digits < -18)
        return 0;
    std::int64_t unit = 1;
    for (int i = 0; i < -digits; ++i)
        unit *= 10;
    const std::int64_t rest = value % unit;
    std::int64_t result = value - rest;
    if (!truncate && (rest >= unit / 2 + unit % 2 || -rest >= unit / 2 + unit % 2)) {
        if (rest > 0)
            result += unit;
        else if (rest < 0)
            result -= unit;
    }
    return result;
}

std::string integerText(std::int64_t value)
{
    char buffer[24];
    const int n = std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string numberText(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return integerText(static_cast<std::int64_t>(value));
    char buffer[64];
    int n = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        n = std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value || precision == 15)
            break;
    }
    std::string text(buffer, static_cast<std::size_t>(n));
    if (text.find('e') != std::string::npos && std::fabs(value) >= 1e-4 && std::fabs(value) < 1e15) {
        n = std::snprintf(buffer, sizeof buffer, "%.15f", value);
        text.assign(buffer, static_cast<std::size_t>(n));
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string strText(double value, int length, int decimals)
{
    if (decimals > 16)
        decimals = 16;
    if (decimals < 0)
        decimals = 0;
    char buffer[400];
    for (int dec = decimals; dec >= 0; --dec) {
        double rounded = roundDecimal(value, dec, false);
        if (rounded == 0)
            rounded = 0; // no "-0"
        const int n = std::snprintf(buffer, sizeof buffer, "%.*f", dec, rounded);
        if (n <= length) {
            std::string out(static_cast<std::size_t>(length - n), ' ');
            out.append(buffer, static_cast<std::size_t>(n));
            return out;
        }
    }
    return std::string(static_cast<std::size_t>(length), '*');
}

} // namespace ado::sqlite
