#include "platform/sqlite/StoredDecimal.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace ado::sqlite {

namespace {

// Two bytes that mark the form (binary values of a number column are no
// other thing, but a text function given one must tell), then the sign, so
// that negatives sort before zero before positives.
constexpr unsigned char kMark[] = {0xDE, 0xC1};
constexpr int kMarkSize = 2;
constexpr unsigned char kNegative = 0x01;
constexpr unsigned char kZero = 0x02;
constexpr unsigned char kPositive = 0x03;
constexpr int kExponentBias = 0x80;

vb::UInt128 magnitude(vb::Int128 v)
{
    return v < 0 ? static_cast<vb::UInt128>(0) - static_cast<vb::UInt128>(v) : static_cast<vb::UInt128>(v);
}

} // namespace

// Positive: the sign, the place of the first digit (0x80 + digits before
// the point), then the digits without trailing zeros, two to a byte, each
// digit + 1 so that a shorter run of digits sorts first. Negative: the same
// bytes complemented and a 0xFF after them, so that the order turns round.
std::string decimalKey(const vb::Decimal& d)
{
    std::string key(reinterpret_cast<const char*>(kMark), kMarkSize);
    if (d.units == 0)
        return key + static_cast<char>(kZero);
    char digits[48];
    int n = 0;
    for (vb::UInt128 m = magnitude(d.units); m != 0; m /= 10)
        digits[n++] = static_cast<char>(m % 10);
    // digits[n - 1] is the first digit; trailing zeros are digits[0 ..].
    int lowest = 0;
    while (digits[lowest] == 0)
        ++lowest;
    const int exponent = n - d.scale;
    key.reserve(static_cast<std::size_t>(6 + (n - lowest + 1) / 2));
    const bool negative = d.units < 0;
    key += static_cast<char>(negative ? kNegative : kPositive);
    key += static_cast<char>(kExponentBias + exponent);
    for (int i = n - 1; i >= lowest; i -= 2) {
        const int high = digits[i] + 1;
        const int low = i - 1 >= lowest ? digits[i - 1] + 1 : 0;
        key += static_cast<char>((high << 4) | low);
    }
    if (negative) {
        for (std::size_t i = kMarkSize + 1; i < key.size(); ++i)
            key[i] = static_cast<char>(0xFF - static_cast<unsigned char>(key[i]));
        key += static_cast<char>(0xFF);
    }
    return key;
}

std::optional<vb::Decimal> decimalOfKey(const void* bytes, int size)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    if (size < kMarkSize + 1 || std::memcmp(p, kMark, kMarkSize) != 0)
        return std::nullopt;
    p += kMarkSize;
    size -= kMarkSize;
    if (p[0] == kZero)
        return size == 1 ? std::optional(vb::Decimal{}) : std::nullopt;
    const bool negative = p[0] == kNegative;
    if (!negative && p[0] != kPositive)
        return std::nullopt;
    int end = size;
    if (negative) {
        if (p[size - 1] != 0xFF)
            return std::nullopt;
        --end;
    }
    if (end < 3)
        return std::nullopt;
    auto at = [&](int i) { return negative ? 0xFF - p[i] : p[i]; };
    const int exponent = at(1) - kExponentBias;
    vb::UInt128 units = 0;
    int count = 0;
    for (int i = 2; i < end; ++i) {
        for (const int nibble : {at(i) >> 4, at(i) & 0x0F}) {
            if (nibble == 0) {
                if (i != end - 1)
                    return std::nullopt;
                continue;
            }
            if (nibble > 10 || ++count > vb::Decimal::kMaxDigits)
                return std::nullopt;
            units = units * 10 + static_cast<unsigned>(nibble - 1);
        }
    }
    int scale = count - exponent;
    if (scale > vb::Decimal::kMaxDigits)
        return std::nullopt;
    for (; scale < 0; ++scale) {
        if (++count > vb::Decimal::kMaxDigits)
            return std::nullopt;
        units *= 10;
    }
    const auto signedUnits = static_cast<vb::Int128>(units);
    return vb::Decimal{negative ? -signedUnits : signedUnits, scale};
}

namespace {

// Units with `scale` decimals without their trailing zeros.
void dropZeros(std::int64_t& units, int& scale)
{
    while (scale >= 4 && units % 10000 == 0) {
        units /= 10000;
        scale -= 4;
    }
    if (scale >= 2 && units % 100 == 0) {
        units /= 100;
        scale -= 2;
    }
    if (scale >= 1 && units % 10 == 0) {
        units /= 10;
        scale -= 1;
    }
}

// A double written with at most 15 digits, 8 decimals below 10^7 and fewer
// above, is that number (quickDecimal), and no fewer digits read back as
// it but its own without trailing zeros: the same number
// Decimal::fromDouble finds by writing its shortest digits out.
std::optional<SmallDecimal> smallOfDouble(double d)
{
    // Amounts and prices mostly have up to 4 decimals: tried first.
    const double size = std::fabs(d);
    SmallDecimal s{0, size < 1e11 ? 4 : size < 1e13 ? 2 : 0};
    if (!unitsOfDouble(d, s.scale, s.units)) {
        s.scale = 8;
        if (!(size < 1e7) || !unitsOfDouble(d, s.scale, s.units))
            return std::nullopt;
    }
    dropZeros(s.units, s.scale);
    return s;
}

} // namespace

std::optional<vb::Decimal> decimalOfDouble(double d)
{
    if (const auto small = smallOfDouble(d))
        return vb::Decimal{small->units, small->scale};
    return vb::Decimal::fromDouble(d);
}

std::optional<SmallDecimal> smallDecimal(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return SmallDecimal{sqlite3_value_int64(value), 0};
    case SQLITE_FLOAT: return smallOfDouble(sqlite3_value_double(value));
    default: return std::nullopt;
    }
}

std::optional<vb::Decimal> storedDecimal(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return vb::Decimal::fromInteger(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return decimalOfDouble(sqlite3_value_double(value));
    case SQLITE_BLOB: return decimalOfKey(sqlite3_value_blob(value), sqlite3_value_bytes(value));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return vb::Decimal::parse(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value))));
    }
    default: return std::nullopt;
    }
}

std::optional<std::int64_t> unitsAtScale(sqlite3_value* value, int scale)
{
    return unitsAtScale(value, sqlite3_value_type(value), scale);
}

bool needsKeyForm(const vb::Decimal& d)
{
    return !d.wholeValue() && !d.exactAsDouble();
}

void resultDecimal(sqlite3_context* context, const vb::Decimal& d)
{
    // wholeValue() and exactAsDouble() of d, its zeros dropped once.
    const vb::Decimal n = d.normalized();
    if (n.scale == 0 && n.units <= std::numeric_limits<std::int64_t>::max()
        && n.units >= std::numeric_limits<std::int64_t>::min())
        return sqlite3_result_int64(context, static_cast<std::int64_t>(n.units));
    if (n.precision() <= 15 || d.exactAsDouble())
        return sqlite3_result_double(context, d.toDouble());
    const std::string key = decimalKey(d);
    sqlite3_result_blob(context, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

void resultScaled(sqlite3_context* context, vb::Int128 units, int scale)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::int64_t kFifteen = 1'000'000'000'000'000;
    if (units < kFifteen && units > -kFifteen && scale >= 0 && scale <= 22) {
        // Within 15 digits: an INTEGER when whole, else the double that
        // the units over 10^scale (both exact) round to, as resultDecimal
        // keeps them.
        const auto u = static_cast<std::int64_t>(units);
        if (scale == 0)
            return sqlite3_result_int64(context, u);
        if (scale <= 18) {
            const auto unit = static_cast<std::int64_t>(kPowers[scale]);
            if (u % unit == 0)
                return sqlite3_result_int64(context, u / unit);
        } else if (u == 0) {
            return sqlite3_result_int64(context, 0);
        }
        return sqlite3_result_double(context, static_cast<double>(u) / kPowers[scale]);
    }
    resultDecimal(context, vb::Decimal{units, scale});
}

void bindDecimal(sqlite3_stmt* stmt, int index, const vb::Decimal& d)
{
    if (const auto whole = d.wholeValue()) {
        sqlite3_bind_int64(stmt, index, *whole);
        return;
    }
    if (d.exactAsDouble()) {
        sqlite3_bind_double(stmt, index, d.toDouble());
        return;
    }
    const std::string key = decimalKey(d);
    sqlite3_bind_blob(stmt, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

} // namespace ado::sqlite
