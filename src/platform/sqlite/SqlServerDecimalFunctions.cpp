// Exact arithmetic, comparison, order and aggregates of decimal and money
// values on the file, whatever form each value is kept in (StoredDecimal.h).
#include "platform/sqlite/SqlServerGlue.h"
#include "platform/sqlite/StoredDecimal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace ado::sqlite::glue {
namespace {

void failNumericOverflow(sqlite3_context* context)
{
    fail(context, 8115, "Arithmetic overflow error converting expression to data type numeric.");
}

// The number a value holds; fails the call when it holds none.
std::optional<vb::Decimal> exactArgument(sqlite3_context* context, sqlite3_value* value)
{
    std::optional<vb::Decimal> d = storedDecimal(value);
    if (!d)
        failVarcharTo(context, "numeric");
    return d;
}

// ss_number('digits'): a number literal as the file keeps it (a literal of
// more digits than a double holds is written as a text, so that SQLite
// does not read it as the nearest double first).
void numberFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    const ArgText text(argv[0]);
    const std::optional<vb::Decimal> d = vb::Decimal::parse(text.view());
    if (!d)
        return failNumericOverflow(context);
    resultDecimal(context, *d);
}

// The numbers the first two arguments hold; fails the call when one holds none.
std::optional<std::pair<vb::Decimal, vb::Decimal>> exactArguments(sqlite3_context* context, sqlite3_value** argv)
{
    const std::optional<vb::Decimal> a = exactArgument(context, argv[0]);
    if (!a)
        return std::nullopt;
    const std::optional<vb::Decimal> b = exactArgument(context, argv[1]);
    if (!b)
        return std::nullopt;
    return std::pair{*a, *b};
}

void resultOrOverflow(sqlite3_context* context, const std::optional<vb::Decimal>& r)
{
    if (!r)
        return failNumericOverflow(context);
    resultDecimal(context, *r);
}

enum class Op { Add, Subtract, Multiply };

using vb::Int128;
using vb::UInt128;

constexpr std::int64_t kPowers64[] = {1LL,
                                      10LL,
                                      100LL,
                                      1000LL,
                                      10000LL,
                                      100000LL,
                                      1000000LL,
                                      10000000LL,
                                      100000000LL,
                                      1000000000LL,
                                      10000000000LL,
                                      100000000000LL,
                                      1000000000000LL,
                                      10000000000000LL,
                                      100000000000000LL,
                                      1000000000000000LL,
                                      10000000000000000LL,
                                      100000000000000000LL,
                                      1000000000000000000LL};

constexpr std::array<Int128, vb::Decimal::kMaxDigits + 1> kPowers128 = [] {
    std::array<Int128, vb::Decimal::kMaxDigits + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

constexpr Int128 tenTo(int n) // 0 <= n <= 38
{
    return kPowers128[static_cast<std::size_t>(n)];
}

UInt128 magnitude(Int128 v)
{
    return v < 0 ? static_cast<UInt128>(0) - static_cast<UInt128>(v) : static_cast<UInt128>(v);
}

std::uint64_t magnitude64(std::int64_t v)
{
    return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// The exact result r with `scale` decimals given to `target` decimals
// (-1: as it is) as vb::Decimal's arithmetic gives it, rounded half away
// from zero; false, with nothing given, where the general arithmetic
// must decide (38 digits or more, more than 18 decimals to drop).
bool quickFinish(sqlite3_context* context, Int128 r, int scale, int target)
{
    const Int128 limit = tenTo(vb::Decimal::kMaxDigits);
    if (target < 0 || target == scale) {
        if (r >= limit || r <= -limit)
            return false;
        resultScaled(context, r, scale);
        return true;
    }
    target = std::min(target, vb::Decimal::kMaxDigits);
    if (target > scale) {
        const Int128 room = tenTo(vb::Decimal::kMaxDigits - (target - scale));
        if (r >= room || r <= -room)
            return false;
        resultScaled(context, r * tenTo(target - scale), target);
        return true;
    }
    const int drop = scale - target;
    if (drop > 18)
        return false;
    const auto divisor = static_cast<std::uint64_t>(kPowers64[drop]);
    const UInt128 m = magnitude(r);
    UInt128 q = 0;
    UInt128 rest = 0;
    if (m <= UINT64_MAX) {
        q = static_cast<std::uint64_t>(m) / divisor;
        rest = static_cast<std::uint64_t>(m) % divisor;
    } else {
        q = m / divisor;
        rest = m % divisor;
    }
    if (rest * 2 >= divisor)
        ++q;
    if (q >= static_cast<UInt128>(limit))
        return false;
    resultScaled(context, r < 0 ? -static_cast<Int128>(q) : static_cast<Int128>(q), target);
    return true;
}

// Units of 10^-scale (0 to 8) as resultScaled keeps them, in 64 bits
// where they are whole or hold at most 15 digits.
void resultUnits(sqlite3_context* context, std::int64_t r, int scale)
{
    constexpr std::int64_t kFifteen = 1'000'000'000'000'000;
    const std::int64_t unit = kPowers64[scale];
    if (r % unit == 0)
        return sqlite3_result_int64(context, r / unit);
    if (r < kFifteen && r > -kFifteen)
        return sqlite3_result_double(context, static_cast<double>(r) / detail::kScales[scale]);
    resultScaled(context, r, scale);
}

// a op b in 128 bits for numbers of at most 18 digits (SmallDecimal);
// false where the general arithmetic must decide.
template <Op op>
bool quickArithmetic(sqlite3_context* context, sqlite3_value** argv, int typeA, int typeB, int target)
{
    if (op != Op::Multiply && target >= 0 && target <= 8) {
        // Both numbers with no more decimals than the result's: their
        // units at its scale add exactly, nothing to round.
        const std::optional<std::int64_t> x = unitsAtScale(argv[0], typeA, target);
        const std::optional<std::int64_t> y = x ? unitsAtScale(argv[1], typeB, target) : std::nullopt;
        if (y) {
            std::int64_t r = 0;
            if (op == Op::Add ? __builtin_add_overflow(*x, *y, &r) : __builtin_sub_overflow(*x, *y, &r))
                resultScaled(context, op == Op::Add ? static_cast<Int128>(*x) + *y : static_cast<Int128>(*x) - *y,
                             target);
            else
                resultUnits(context, r, target);
            return true;
        }
    }
    if (op == Op::Multiply && target >= 0 && target <= 12) {
        // One number with up to 4 of the result's decimals, the other with
        // the rest (either way round): the product is exact at its scale.
        const int first = std::min(target, 4);
        for (int round = 0; round < 2; ++round) {
            const int sa = round == 0 ? first : target - first;
            const std::optional<std::int64_t> x = unitsAtScale(argv[0], typeA, sa);
            const std::optional<std::int64_t> y = x ? unitsAtScale(argv[1], typeB, target - sa) : std::nullopt;
            if (y) {
                // Two factors below 2^63: within 2^126, below 10^38.
                std::int64_t r = 0;
                if (target <= 8 && !__builtin_mul_overflow(*x, *y, &r))
                    resultUnits(context, r, target);
                else
                    resultScaled(context, static_cast<Int128>(*x) * *y, target);
                return true;
            }
            if (first == target - first)
                break;
        }
    }
    const std::optional<SmallDecimal> a = smallDecimal(argv[0]);
    if (!a)
        return false;
    const std::optional<SmallDecimal> b = smallDecimal(argv[1]);
    if (!b)
        return false;
    if (op == Op::Multiply)
        return quickFinish(context, static_cast<Int128>(a->units) * b->units, a->scale + b->scale, target);
    // Scales of at most 8: the aligned units stay within 2^63 * 10^8.
    const int scale = std::max(a->scale, b->scale);
    const Int128 x = static_cast<Int128>(a->units) * kPowers64[scale - a->scale];
    const Int128 y = static_cast<Int128>(b->units) * kPowers64[scale - b->scale];
    return quickFinish(context, op == Op::Add ? x + y : x - y, scale, target);
}

// a / b cut to `scale` decimals in 128 bits; false where the general
// division must decide (a zero divisor among them).
bool quickDivide(sqlite3_context* context, sqlite3_value** argv, int typeA, int typeB)
{
    // A dividend of up to 4 decimals over a whole divisor, read at those
    // scales (any exact scales give the same quotient); else both read
    // with their own decimals.
    std::optional<SmallDecimal> a, b;
    if (const std::optional<std::int64_t> x = unitsAtScale(argv[0], typeA, 4))
        if (const std::optional<std::int64_t> y = unitsAtScale(argv[1], typeB, 0)) {
            a = SmallDecimal{*x, 4};
            b = SmallDecimal{*y, 0};
        }
    if (!b) {
        a = smallDecimal(argv[0]);
        if (!a)
            return false;
        b = smallDecimal(argv[1]);
    }
    if (!b || b->units == 0)
        return false;
    const int scale = std::clamp(sqlite3_value_int(argv[2]), 0, vb::Decimal::kMaxDigits);
    // (|a| * 10^k) / |b|, k = scale + sb - sa, as vb::divide cuts it.
    const int k = scale + b->scale - a->scale;
    if (k > 18 || k < -18)
        return false;
    UInt128 n = magnitude(a->units);
    if (k >= 0)
        n *= static_cast<std::uint64_t>(kPowers64[k]);
    else
        n /= static_cast<std::uint64_t>(kPowers64[-k]);
    const UInt128 d = magnitude(b->units);
    const UInt128 q = n <= UINT64_MAX && d <= UINT64_MAX
        ? static_cast<UInt128>(static_cast<std::uint64_t>(n) / static_cast<std::uint64_t>(d))
        : n / d;
    if (q >= static_cast<UInt128>(tenTo(vb::Decimal::kMaxDigits)))
        return false;
    const bool negative = (a->units < 0) != (b->units < 0);
    if (scale <= 8 && q <= static_cast<UInt128>(INT64_MAX)) {
        const auto u = static_cast<std::int64_t>(q);
        resultUnits(context, negative ? -u : u, scale);
    } else {
        resultScaled(context, negative ? -static_cast<Int128>(q) : static_cast<Int128>(q), scale);
    }
    return true;
}

// a op b for values of any form (arithmeticFunction's common case aside).
template <Op op>
[[gnu::noinline]] void arithmeticOfAnyForm(sqlite3_context* context, sqlite3_value** argv, int typeA, int typeB)
{
    if (typeA == SQLITE_NULL || typeB == SQLITE_NULL)
        return sqlite3_result_null(context);
    const int target = sqlite3_value_int(argv[2]);
    // Two integers: a whole result within 64 bits holds at up to 18
    // decimals in 38 digits (more decimals leave it fewer whole digits).
    if (typeA == SQLITE_INTEGER && typeB == SQLITE_INTEGER && target <= 18) {
        const std::int64_t a = sqlite3_value_int64(argv[0]);
        const std::int64_t b = sqlite3_value_int64(argv[1]);
        std::int64_t r = 0;
        const bool over = op == Op::Add ? __builtin_add_overflow(a, b, &r)
            : op == Op::Subtract        ? __builtin_sub_overflow(a, b, &r)
                                        : __builtin_mul_overflow(a, b, &r);
        if (!over)
            return sqlite3_result_int64(context, r);
    }
    if (quickArithmetic<op>(context, argv, typeA, typeB, target))
        return;
    const auto ab = exactArguments(context, argv);
    if (!ab)
        return;
    const auto& [a, b] = *ab;
    const int scale = sqlite3_value_int(argv[2]);
    resultOrOverflow(context,
                     op == Op::Add            ? vb::add(a, b, scale)
                         : op == Op::Subtract ? vb::subtract(a, b, scale)
                                              : vb::multiply(a, b, scale));
}

// ss_dadd(a, b, scale), ss_dsub, ss_dmul: a op b exactly, rounded to the
// result's scale (-1: as many decimals as 38 digits leave).
template <Op op>
void arithmeticFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const int typeA = sqlite3_value_type(argv[0]);
    const int typeB = sqlite3_value_type(argv[1]);
    // The common case on a road of its own, with little to keep: two
    // doubles of a few decimals (amounts, prices, quantities) and a result
    // of at most 8 decimals, in 64 bits, as quickArithmetic's first try
    // gives it; anything else takes the road of every form.
    if (typeA == SQLITE_FLOAT && typeB == SQLITE_FLOAT) {
        const int target = sqlite3_value_int(argv[2]);
        if (target >= 0 && target <= 8) {
            const int scaleA = op == Op::Multiply ? std::min(target, 4) : target;
            const int scaleB = op == Op::Multiply ? target - scaleA : target;
            std::int64_t x = 0, y = 0, r = 0;
            if (unitsOfDouble(sqlite3_value_double(argv[0]), scaleA, x)
                && unitsOfDouble(sqlite3_value_double(argv[1]), scaleB, y)
                && !(op == Op::Add            ? __builtin_add_overflow(x, y, &r)
                         : op == Op::Subtract ? __builtin_sub_overflow(x, y, &r)
                                              : __builtin_mul_overflow(x, y, &r)))
                return resultUnits(context, r, target);
        }
    }
    arithmeticOfAnyForm<op>(context, argv, typeA, typeB);
}

// ss_ddiv(a, b, scale): a / b exactly, cut to the quotient's scale as
// SQL Server cuts a decimal or money quotient (2.0 / 3 is 0.666666).
[[gnu::noinline]] void divisionOfAnyForm(sqlite3_context* context, sqlite3_value** argv, int typeA, int typeB)
{
    if (typeA == SQLITE_NULL || typeB == SQLITE_NULL)
        return sqlite3_result_null(context);
    if (quickDivide(context, argv, typeA, typeB))
        return;
    const auto ab = exactArguments(context, argv);
    if (!ab)
        return;
    const auto& [a, b] = *ab;
    if (b.units == 0)
        return fail(context, 8134, "Divide by zero error encountered.");
    resultOrOverflow(context, vb::divide(a, b, sqlite3_value_int(argv[2]), true));
}

void divideFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const int typeA = sqlite3_value_type(argv[0]);
    const int typeB = sqlite3_value_type(argv[1]);
    // The common case on a road of its own, as quickDivide reads it: an
    // amount of up to 4 decimals over a whole number other than 0, the
    // quotient cut to 4 to 8 decimals, all in 64 bits.
    if ((typeA == SQLITE_FLOAT || typeA == SQLITE_INTEGER) && typeB == SQLITE_INTEGER) {
        const std::optional<std::int64_t> x = unitsAtScale(argv[0], typeA, 4);
        const std::int64_t y = sqlite3_value_int64(argv[1]);
        const int scale = sqlite3_value_int(argv[2]);
        std::uint64_t n = 0;
        if (x && y != 0 && scale >= 4 && scale <= 8
            && !__builtin_mul_overflow(magnitude64(*x), static_cast<std::uint64_t>(kPowers64[scale - 4]), &n)) {
            const std::uint64_t q = n / magnitude64(y);
            if (q <= static_cast<std::uint64_t>(INT64_MAX)) {
                const auto u = static_cast<std::int64_t>(q);
                return resultUnits(context, (*x < 0) != (y < 0) ? -u : u, scale);
            }
        }
    }
    divisionOfAnyForm(context, argv, typeA, typeB);
}

// ss_dneg(a): -a.
void negateFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_int64(argv[0]) != INT64_MIN)
        return sqlite3_result_int64(context, -sqlite3_value_int64(argv[0]));
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
        return sqlite3_result_double(context, -sqlite3_value_double(argv[0]));
    const std::optional<vb::Decimal> a = exactArgument(context, argv[0]);
    if (a)
        resultDecimal(context, vb::Decimal{-a->units, a->scale});
}

// abs(x), SQLite's own for every value but a decimal kept in its own form,
// which it would read as 0.0.
void absFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(context);
    case SQLITE_INTEGER: {
        const std::int64_t i = sqlite3_value_int64(argv[0]);
        if (i == INT64_MIN)
            return failOverflow(context, "bigint");
        return sqlite3_result_int64(context, i < 0 ? -i : i);
    }
    case SQLITE_BLOB:
        if (const auto d = storedDecimal(argv[0]))
            return resultDecimal(context, vb::Decimal{d->units < 0 ? -d->units : d->units, d->scale});
        return sqlite3_result_double(context, 0.0);
    default: return sqlite3_result_double(context, std::fabs(sqlite3_value_double(argv[0])));
    }
}

bool isPlainNumber(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// Beyond 2^53 an integer and a double compare inexactly as doubles.
bool comparesAsDoubles(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return true;
    const std::int64_t i = sqlite3_value_int64(v);
    return i > -(std::int64_t{1} << 53) && i < (std::int64_t{1} << 53);
}

// <0, 0, >0; nullopt when either holds no number.
std::optional<int> compareValues(sqlite3_value* x, sqlite3_value* y)
{
    if (isPlainNumber(x) && isPlainNumber(y)) {
        if (sqlite3_value_type(x) == SQLITE_INTEGER && sqlite3_value_type(y) == SQLITE_INTEGER) {
            const std::int64_t a = sqlite3_value_int64(x), b = sqlite3_value_int64(y);
            return a < b ? -1 : a > b ? 1 : 0;
        }
        if (comparesAsDoubles(x) && comparesAsDoubles(y)) {
            // Two stored numbers compare as their doubles: the fewest digits of
            // each keep the doubles' order.
            const double a = sqlite3_value_double(x), b = sqlite3_value_double(y);
            return a < b ? -1 : a > b ? 1 : 0;
        }
    }
    const std::optional<vb::Decimal> a = storedDecimal(x);
    const std::optional<vb::Decimal> b = storedDecimal(y);
    if (!a || !b)
        return std::nullopt;
    return vb::compare(*a, *b);
}

// ss_dcmp(a, b): -1, 0 or 1 as a is below, equal to or above b.
void compareFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(context);
    const std::optional<int> c = compareValues(argv[0], argv[1]);
    if (!c)
        return failVarcharTo(context, "numeric");
    sqlite3_result_int(context, *c < 0 ? -1 : *c > 0 ? 1 : 0);
}

// ss_numkey(a): the order-keeping form of a number, for ORDER BY.
void keyFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::optional<vb::Decimal> d = isNull(argv[0]) ? std::nullopt : storedDecimal(argv[0]);
    if (!d)
        return sqlite3_result_value(context, argv[0]);
    const std::string key = decimalKey(*d);
    sqlite3_result_blob(context, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// SUM and AVG, exactly.
struct Total {
    bool any = false;
    bool failed = false;
    std::int64_t count = 0;
    // While every value holds at most 4 decimals (amounts, prices), or 8
    // (their products) below 10^7, the sum is kept as units of 10^-fixed
    // (below 10^38), beside the most decimals a value had without its
    // trailing zeros: the scale vb::add gives the sum, which `sum` then
    // holds (exactSum; fixed 0).
    int fixed = 4;
    Int128 units = 0;
    int scale = 0;
    vb::Decimal sum;

    void exactSum()
    {
        if (fixed != 0 && any)
            sum = vb::Decimal{units / tenTo(fixed - scale), scale};
        fixed = 0;
    }
};

// SQLite's room for an aggregate is aligned for 8 bytes, a Decimal needs
// 16: the room holds a pointer to the total, freed by the final step.
Total* total(sqlite3_context* context, bool make)
{
    auto** slot = static_cast<Total**>(sqlite3_aggregate_context(context, make ? sizeof(Total*) : 0));
    if (slot == nullptr)
        return nullptr;
    if (*slot == nullptr && make)
        *slot = new Total;
    return *slot;
}

// The total of the final step, freed when it goes.
std::unique_ptr<Total> finalTotal(sqlite3_context* context)
{
    auto** slot = static_cast<Total**>(sqlite3_aggregate_context(context, 0));
    if (slot == nullptr)
        return nullptr;
    return std::unique_ptr<Total>(std::exchange(*slot, nullptr));
}

// t->sum + v as vb::add gives it (the larger scale), in 128 bits; false
// where the general sum must decide (38 digits or more).
bool quickTotal(Total& t, const SmallDecimal& v)
{
    if (!t.any) {
        t.sum = vb::Decimal{v.units, v.scale};
        return true;
    }
    const int scale = std::max(t.sum.scale, v.scale);
    if (scale - v.scale > 18)
        return false;
    Int128 x = t.sum.units;
    if (scale > t.sum.scale) {
        const Int128 room = tenTo(vb::Decimal::kMaxDigits - (scale - t.sum.scale));
        if (x >= room || x <= -room)
            return false;
        x *= tenTo(scale - t.sum.scale);
    }
    // |x| < 10^38 and |y| < 2^63 * 10^18: no overflow of 128 bits.
    const Int128 r = x + static_cast<Int128>(v.units) * kPowers64[scale - v.scale];
    const Int128 limit = tenTo(vb::Decimal::kMaxDigits);
    if (r >= limit || r <= -limit)
        return false;
    t.sum = vb::Decimal{r, scale};
    return true;
}

void totalStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    Total* t = total(context, true);
    const int type = sqlite3_value_type(argv[0]);
    if (t == nullptr || t->failed || type == SQLITE_NULL)
        return;
    if (t->fixed != 0) {
        std::optional<std::int64_t> v = unitsAtScale(argv[0], type, t->fixed);
        const Int128 limit = tenTo(vb::Decimal::kMaxDigits);
        const Int128 room = tenTo(vb::Decimal::kMaxDigits - 4);
        if (!v && t->fixed == 4 && t->units < room && t->units > -room) {
            // More than 4 decimals: the sum so far in units of 10^-8.
            v = unitsAtScale(argv[0], type, 8);
            if (v) {
                t->units *= 10000;
                t->fixed = 8;
            }
        }
        if (v) {
            int scale = t->scale;
            if (scale < t->fixed && *v % kPowers64[t->fixed - scale] != 0) {
                // More decimals than any value before: how many, zeros aside.
                scale = t->fixed;
                for (std::int64_t u = *v; u % 10 == 0; u /= 10)
                    --scale;
            }
            // |units| < 10^38, |v| < 2^63: no overflow of 128 bits.
            const Int128 r = t->units + *v;
            if (r < limit && r > -limit) {
                t->units = r;
                t->scale = scale;
                t->any = true;
                ++t->count;
                return;
            }
        }
        t->exactSum();
    }
    if (const std::optional<SmallDecimal> v = smallDecimal(argv[0]); v && quickTotal(*t, *v)) {
        t->any = true;
        ++t->count;
        return;
    }
    const std::optional<vb::Decimal> d = exactArgument(context, argv[0]);
    if (!d) {
        t->failed = true;
        return;
    }
    const std::optional<vb::Decimal> s = t->any ? vb::add(t->sum, *d, std::max(t->sum.scale, d->scale)) : d;
    if (!s) {
        t->failed = true;
        return failNumericOverflow(context);
    }
    t->sum = *s;
    t->any = true;
    ++t->count;
}

void sumFinal(sqlite3_context* context)
{
    const std::unique_ptr<Total> t = finalTotal(context);
    if (t == nullptr || !t->any || t->failed)
        return sqlite3_result_null(context);
    t->exactSum();
    resultDecimal(context, t->sum);
}

// ss_davg<s>(x): the sum over the count, cut to s decimals as SQL Server
// cuts a quotient.
void averageFinal(sqlite3_context* context)
{
    const std::unique_ptr<Total> t = finalTotal(context);
    if (t == nullptr || !t->any || t->failed)
        return sqlite3_result_null(context);
    t->exactSum();
    const int scale = *static_cast<const int*>(sqlite3_user_data(context));
    const std::optional<vb::Decimal> r
        = vb::divide(t->sum, vb::Decimal::fromInteger(t->count), scale >= 0 ? scale : std::max(6, t->sum.scale), true);
    if (!r)
        return failNumericOverflow(context);
    resultDecimal(context, *r);
}

// MIN and MAX by number, giving the value as it is kept: an INTEGER or a
// REAL held as such, any other form as a copy of the value.
struct Extreme {
    sqlite3_value* best = nullptr;
    int type = SQLITE_NULL; // SQLITE_INTEGER or SQLITE_FLOAT: held in whole or real
    std::int64_t whole = 0;
    double real = 0;
};

// <0, 0, >0 as a plain number x is below, equal to or above the one held;
// as compareValues compares them.
std::optional<int> compareHeld(sqlite3_value* x, int typeX, const Extreme& e)
{
    if (typeX == SQLITE_INTEGER && e.type == SQLITE_INTEGER) {
        const std::int64_t a = sqlite3_value_int64(x);
        return a < e.whole ? -1 : a > e.whole ? 1 : 0;
    }
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    const bool heldAsDouble = e.type == SQLITE_FLOAT || (e.whole > -kExact && e.whole < kExact);
    if (heldAsDouble && comparesAsDoubles(x)) {
        const double a = sqlite3_value_double(x);
        const double b = e.type == SQLITE_FLOAT ? e.real : static_cast<double>(e.whole);
        return a < b ? -1 : a > b ? 1 : 0;
    }
    const std::optional<vb::Decimal> a = storedDecimal(x);
    const std::optional<vb::Decimal> b
        = e.type == SQLITE_INTEGER ? std::optional(vb::Decimal::fromInteger(e.whole)) : decimalOfDouble(e.real);
    if (!a || !b)
        return std::nullopt;
    return vb::compare(*a, *b);
}

template <int Sign>
void extremeStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    auto* e = static_cast<Extreme*>(sqlite3_aggregate_context(context, sizeof(Extreme)));
    const int type = sqlite3_value_type(argv[0]);
    if (e == nullptr || type == SQLITE_NULL)
        return;
    const bool plain = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    if (e->type != SQLITE_NULL || e->best != nullptr) {
        std::optional<int> c;
        if (e->type != SQLITE_NULL) {
            if (plain) {
                c = compareHeld(argv[0], type, *e);
            } else {
                // The held number against a value of another form, turned round.
                const std::optional<vb::Decimal> a = storedDecimal(argv[0]);
                const std::optional<vb::Decimal> b = e->type == SQLITE_INTEGER
                    ? std::optional(vb::Decimal::fromInteger(e->whole))
                    : decimalOfDouble(e->real);
                if (a && b)
                    c = vb::compare(*a, *b);
            }
        } else {
            c = compareValues(argv[0], e->best);
        }
        if (!c || *c * Sign <= 0)
            return;
        if (e->best != nullptr)
            sqlite3_value_free(e->best);
        e->best = nullptr;
        e->type = SQLITE_NULL;
    }
    if (type == SQLITE_INTEGER) {
        e->type = type;
        e->whole = sqlite3_value_int64(argv[0]);
    } else if (type == SQLITE_FLOAT) {
        e->type = type;
        e->real = sqlite3_value_double(argv[0]);
    } else {
        e->best = sqlite3_value_dup(argv[0]);
    }
}

void extremeFinal(sqlite3_context* context)
{
    auto* e = static_cast<Extreme*>(sqlite3_aggregate_context(context, 0));
    if (e == nullptr)
        return sqlite3_result_null(context);
    if (e->type == SQLITE_INTEGER)
        return sqlite3_result_int64(context, e->whole);
    if (e->type == SQLITE_FLOAT)
        return sqlite3_result_double(context, e->real);
    if (e->best == nullptr)
        return sqlite3_result_null(context);
    sqlite3_result_value(context, e->best);
    sqlite3_value_free(e->best);
    e->best = nullptr;
}

void defineAggregate(sqlite3* db, const char* name, int arguments, void (*step)(sqlite3_context*, int, sqlite3_value**),
                     void (*final)(sqlite3_context*), void* data = nullptr)
{
    sqlite3_create_function_v2(db, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, data,
                               nullptr, step, final, nullptr);
}

} // namespace

void registerDecimalFunctions(sqlite3* db)
{
    define(db, "ss_number", 1, numberFunction);
    define(db, "ss_dadd", 3, arithmeticFunction<Op::Add>);
    define(db, "ss_dsub", 3, arithmeticFunction<Op::Subtract>);
    define(db, "ss_dmul", 3, arithmeticFunction<Op::Multiply>);
    define(db, "ss_ddiv", 3, divideFunction);
    define(db, "ss_dneg", 1, negateFunction);
    define(db, "abs", 1, absFunction);
    define(db, "ss_dcmp", 2, compareFunction);
    define(db, "ss_numkey", 1, keyFunction);
    defineAggregate(db, "ss_dsum", 1, totalStep, sumFinal);
    defineAggregate(db, "ss_dmin", 1, extremeStep<-1>, extremeFinal);
    defineAggregate(db, "ss_dmax", 1, extremeStep<1>, extremeFinal);
    // ss_davg<s>(x): AVG to s decimals (ss_davg: six or the values' own).
    static const int kFree = -1;
    defineAggregate(db, "ss_davg", 1, totalStep, averageFinal, const_cast<int*>(&kFree));
    static const auto scales = [] {
        auto s = std::make_unique<int[]>(vb::Decimal::kMaxDigits + 1);
        for (int i = 0; i <= vb::Decimal::kMaxDigits; ++i)
            s[static_cast<std::size_t>(i)] = i;
        return s;
    }();
    for (int i = 0; i <= vb::Decimal::kMaxDigits; ++i) {
        const std::string name = "ss_davg" + std::to_string(i);
        defineAggregate(db, name.c_str(), 1, totalStep, averageFinal, &scales[static_cast<std::size_t>(i)]);
    }
}

} // namespace ado::sqlite::glue
