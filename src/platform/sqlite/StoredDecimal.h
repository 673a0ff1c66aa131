#pragma once

#include "platform/variant/Decimal.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

// How the file keeps decimal and money values: one form for one number, so
// that equal values are equal stored values (a unique index, GROUP BY and
// = keep working on them). A whole number within 64 bits is an INTEGER; a
// number the nearest double reads back exactly is a REAL (how every such
// value was always kept); any other is a BLOB holding its digits in an
// order-keeping form: two of them compare as their numbers do, byte by
// byte, and ss_numkey gives every number that form, so an ORDER BY over
// both forms sorts by number.
namespace ado::sqlite {

// The order-keeping form of a number, and the number of such a form
// (nullopt for bytes that are no such form).
std::string decimalKey(const vb::Decimal& d);
std::optional<vb::Decimal> decimalOfKey(const void* bytes, int size);

// The exact number a stored value holds: an INTEGER, a REAL as the fewest
// digits that read back as it, a BLOB of the form above, a text of digits.
// nullopt for NULL and anything else.
std::optional<vb::Decimal> storedDecimal(sqlite3_value* value);

// The fewest digits that read back as a stored double, as
// vb::Decimal::fromDouble gives them.
std::optional<vb::Decimal> decimalOfDouble(double d);

// A stored double as a number of `scale` decimals (0 to 8), without
// writing its digits out: nullopt when it needs more decimals or more than
// 15 digits (the general reading then decides).
inline std::optional<vb::Decimal> quickDecimal(double d, int scale);

// A number of at most 15 digits and 8 decimals, or a whole number within
// 64 bits, its trailing zeros dropped: what most stored values hold, and
// what decimal arithmetic and sums work on in 64 and 128 bits.
struct SmallDecimal {
    std::int64_t units = 0;
    int scale = 0;
};

// The number an INTEGER or a REAL holds as such a number: the same number
// and scale as storedDecimal gives. nullopt for any other value or number
// (the general reading then decides).
std::optional<SmallDecimal> smallDecimal(sqlite3_value* value);

// The units of an INTEGER or a REAL at exactly `scale` decimals (0 to 8),
// when it holds a number of so many decimals (of at most 15 digits for a
// REAL); nullopt otherwise.
std::optional<std::int64_t> unitsAtScale(sqlite3_value* value, int scale);
// The same for a value of a known storage class (sqlite3_value_type).
inline std::optional<std::int64_t> unitsAtScale(sqlite3_value* value, int type, int scale);

// Whether a number is kept in a form of its own (not an INTEGER or REAL).
bool needsKeyForm(const vb::Decimal& d);

// The number as the file keeps it.
void resultDecimal(sqlite3_context* context, const vb::Decimal& d);
// The same for units scaled by 10^-scale, without a Decimal's general
// work when they fit 15 digits.
void resultScaled(sqlite3_context* context, vb::Int128 units, int scale);
void bindDecimal(sqlite3_stmt* stmt, int index, const vb::Decimal& d);

namespace detail {

inline constexpr double kScales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

} // namespace detail

// d * 10^scale (scale 0 to 8) as an integer of at most 15 digits, when it
// reads back as d: the number d was written as (15 digits read back from
// the double they round to, and no two of them round to the same one).
inline bool unitsOfDouble(double d, int scale, std::int64_t& units)
{
    const double scaled = d * detail::kScales[scale];
    if (!(scaled < 1e15 && scaled > -1e15))
        return false;
    // Below 10^15 no product lies half way between two integers, so this
    // is the nearest integer (nearbyint's, without a library call).
    const auto n = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    if (n >= 1'000'000'000'000'000 || n <= -1'000'000'000'000'000
        || static_cast<double>(n) / detail::kScales[scale] != d)
        return false;
    units = n;
    return true;
}

inline std::optional<vb::Decimal> quickDecimal(double d, int scale)
{
    std::int64_t units = 0;
    if (scale < 0 || scale > 8 || !unitsOfDouble(d, scale, units))
        return std::nullopt;
    return vb::Decimal{units, scale};
}

inline std::optional<std::int64_t> unitsAtScale(sqlite3_value* value, int type, int scale)
{
    if (scale < 0 || scale > 8)
        return std::nullopt;
    std::int64_t units = 0;
    if (type == SQLITE_FLOAT)
        return unitsOfDouble(sqlite3_value_double(value), scale, units) ? std::optional(units) : std::nullopt;
    if (type == SQLITE_INTEGER
        && !__builtin_mul_overflow(sqlite3_value_int64(value), static_cast<std::int64_t>(detail::kScales[scale]),
                                   &units))
        return units;
    return std::nullopt;
}

} // namespace ado::sqlite
