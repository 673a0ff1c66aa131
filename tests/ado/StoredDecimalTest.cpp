// Decimals read from the doubles the file keeps: the quick reading of a
// double written with few decimals gives the same number and scale as
// writing the double's shortest digits out, for a sweep of amounts, prices,
// quotients and doubles beyond what the quick reading takes. Decimal
// arithmetic and sums on stored integers and doubles (done in 64 and 128
// bits) give what the general reading of the same numbers gives: the same
// value in the same stored form, or the same error.
#include "platform/sqlite/StoredDecimal.h"
#include "platform/sqlite/SqlServerFunctions.h"
#include "support/TestServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

TEST(StoredDecimal, DoublesReadAsTheirShortestDigits)
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.0,
                                  100.0,
                                  1e14,
                                  999999999999999.0,
                                  1e15,
                                  1e16,
                                  0.1 + 0.2,
                                  1e-8,
                                  5e-9,
                                  1e-300,
                                  4.9e-324,
                                  1e300,
                                  -7.25,
                                  922337203685477.5807,
                                  123456789.12345678,
                                  12345678.5,
                                  12345678.123456,
                                  98765432109.25,
                                  -1234567890123.5,
                                  99999999999999.9,
                                  5.0185,
                                  105.0455,
                                  2.0 / 3,
                                  1.0 / 3,
                                  std::numeric_limits<double>::max()};
    for (int i = -3000; i <= 3000; ++i) {
        values.push_back(i / 100.0);
        values.push_back(i * 1.0001);
        values.push_back(i / 7.0);
        values.push_back(i * 10000.0 + 0.0001 * (i % 97));
        values.push_back(1e13 + i * 0.37);
        values.push_back(1e7 + i * 12345.67);
        values.push_back(-1e11 - i * 0.25);
    }
    for (const double d : values) {
        const auto quick = ado::sqlite::decimalOfDouble(d);
        const auto plain = vb::Decimal::fromDouble(d);
        ASSERT_EQ(quick.has_value(), plain.has_value()) << d;
        if (quick) {
            EXPECT_TRUE(quick->units == plain->units && quick->scale == plain->scale)
                << d << ": " << quick->text() << " against " << plain->text();
        }
    }
    EXPECT_FALSE(ado::sqlite::decimalOfDouble(std::nan("")));
    EXPECT_EQ(ado::sqlite::decimalOfDouble(5.0185)->text(), "5.0185");
    EXPECT_EQ(ado::sqlite::decimalOfDouble(100.0)->scale, 0);
}

// A database file with the functions, and one expression evaluated on
// two bound values: the stored value it gives (NULL aside) or its error.
class DecimalFile {
public:
    DecimalFile()
    {
        sqlite3* raw = nullptr;
        sqlite3_open(dir_.filePath(QStringLiteral("decimal.db")).toUtf8().constData(), &raw);
        db_.reset(raw);
        ado::sqlite::registerSqlServerFunctions(raw);
    }
    sqlite3* handle() const { return db_.get(); }

    using Stored = std::variant<std::string, std::int64_t, double>; // an error, INTEGER, REAL
    using Bound = std::variant<std::int64_t, double>;

    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    Statement prepare(const std::string& sql) const
    {
        sqlite3_stmt* raw = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr), SQLITE_OK) << sql;
        return Statement(raw, sqlite3_finalize);
    }

    Stored eval(sqlite3_stmt* stmt, const Bound& a, const Bound& b, int scale) const
    {
        sqlite3_reset(stmt);
        int i = 1;
        for (const Bound& v : {a, b}) {
            if (const auto* whole = std::get_if<std::int64_t>(&v))
                sqlite3_bind_int64(stmt, i++, *whole);
            else
                sqlite3_bind_double(stmt, i++, std::get<double>(v));
        }
        sqlite3_bind_int(stmt, 3, scale);
        return row(stmt);
    }
    Stored eval(const std::string& sql, const Bound& a, const Bound& b, int scale) const
    {
        return eval(prepare(sql).get(), a, b, scale);
    }

    Stored row(sqlite3_stmt* stmt) const
    {
        if (sqlite3_step(stmt) != SQLITE_ROW)
            return std::string("error: ") + sqlite3_errmsg(db_.get());
        return column(stmt, 0);
    }

    static Stored column(sqlite3_stmt* stmt, int i)
    {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: return sqlite3_column_int64(stmt, i);
        case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
        case SQLITE_BLOB: {
            // The number of the order-keeping form, as digits.
            const auto d = ado::sqlite::decimalOfKey(sqlite3_column_blob(stmt, i), sqlite3_column_bytes(stmt, i));
            return d ? "blob " + d->text() : std::string("blob ?");
        }
        default: return std::string("null");
        }
    }

    // Every value of every row, or the error that ended the query.
    std::vector<Stored> all(const std::string& sql) const
    {
        const Statement stmt = prepare(sql);
        std::vector<Stored> out;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(stmt.get()); ++i)
                out.push_back(column(stmt.get(), i));
        if (rc != SQLITE_DONE)
            out.emplace_back(std::string("error: ") + sqlite3_errmsg(db_.get()));
        return out;
    }

private:
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    QTemporaryDir dir_;
    std::unique_ptr<sqlite3, Close> db_;
};

std::string shown(const DecimalFile::Stored& v)
{
    if (const auto* text = std::get_if<std::string>(&v))
        return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&v))
        return "integer " + std::to_string(*whole);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "real %.17g", std::get<double>(v));
    return buffer;
}

std::string shownBound(const DecimalFile::Bound& v)
{
    return std::visit([](auto x) { return shown(DecimalFile::Stored(x)); }, v);
}

// Stored integers and doubles as the file keeps decimal and money values:
// few decimals, doubles that hold their number only as their shortest
// digits (0.1 + 0.2, 1/3), negative, zero, beyond 15 digits and 64 bits.
std::vector<DecimalFile::Bound> sweepOfStoredNumbers()
{
    std::vector<DecimalFile::Bound> v = {std::int64_t{0},
                                         std::int64_t{1},
                                         std::int64_t{-3},
                                         std::int64_t{1000000},
                                         std::numeric_limits<std::int64_t>::max(),
                                         std::numeric_limits<std::int64_t>::min(),
                                         0.0,
                                         -0.0,
                                         0.5,
                                         -7.25,
                                         1.21,
                                         0.1 + 0.2,
                                         1.0 / 3,
                                         -2.0 / 3,
                                         1e-8,
                                         -5e-9,
                                         0.00000001,
                                         922337203685477.5807,
                                         -922337203685477.5808,
                                         99999999.99999999,
                                         12345678.123456,
                                         98765432109.25,
                                         999999999999999.0,
                                         1e15,
                                         1e20,
                                         -3e30,
                                         1.7976931348623157e308};
    // Near the ends of 64-bit units at 8 decimals and of 15 digits.
    for (const DecimalFile::Bound& end :
         {DecimalFile::Bound{std::int64_t{92233720368}}, DecimalFile::Bound{std::int64_t{-92233720368}},
          DecimalFile::Bound{9999999.99999999}, DecimalFile::Bound{-9999999.99999999},
          DecimalFile::Bound{99999999999.9999}, DecimalFile::Bound{-99999999999.9999}})
        v.push_back(end);
    for (int i = -40; i <= 40; i += 7) {
        v.emplace_back(i / 100.0);
        v.emplace_back(i * 10.0001);
        v.emplace_back(i * 1234.5678 + 0.005);
    }
    return v;
}

TEST(StoredDecimal, ArithmeticOnStoredNumbersAsTheGeneralReading)
{
    SKIP_ON_SERVER("the file's stored forms of decimal values");
    // ss_numkey gives a number its order-keeping form, which only the
    // general reading takes: the same numbers, the general road.
    const DecimalFile file;
    const std::vector<DecimalFile::Bound> values = sweepOfStoredNumbers();
    int compared = 0;
    for (const char* fn : {"ss_dadd", "ss_dsub", "ss_dmul", "ss_ddiv"}) {
        const auto quick = file.prepare(std::string("SELECT ") + fn + "(?1, ?2, ?3)");
        const auto general = file.prepare(std::string("SELECT ") + fn + "(ss_numkey(?1), ss_numkey(?2), ?3)");
        for (const int scale : {-1, 0, 2, 4, 6, 8, 12, 38}) {
            for (const auto& a : values)
                for (const auto& b : values) {
                    const auto x = file.eval(quick.get(), a, b, scale);
                    const auto y = file.eval(general.get(), a, b, scale);
                    ASSERT_EQ(shown(x), shown(y))
                        << fn << " scale " << scale << " of " << shownBound(a) << ", " << shownBound(b);
                    ++compared;
                }
        }
    }
    // Known results among them: rounding half away from zero, the cut
    // quotient, overflow beyond 38 digits, a zero divisor.
    EXPECT_EQ(shown(file.eval("SELECT ss_dmul(?1, ?2, ?3)", -7.25, 0.5, 2)), "real -3.6299999999999999");
    EXPECT_EQ(shown(file.eval("SELECT ss_ddiv(?1, ?2, ?3)", 2.0, std::int64_t{3}, 6)), "real 0.66666599999999998");
    EXPECT_EQ(shown(file.eval("SELECT ss_ddiv(?1, ?2, ?3)", -2.0, std::int64_t{3}, 0)), "integer 0");
    EXPECT_EQ(shown(file.eval("SELECT ss_dadd(?1, ?2, ?3)", 0.1 + 0.2, 0.5, 1)), "real 0.80000000000000004");
    EXPECT_EQ(shown(file.eval("SELECT ss_dadd(?1, ?2, ?3)", 0.1 + 0.2, 0.5, 17)), "blob 0.80000000000000004");
    EXPECT_EQ(shown(file.eval("SELECT ss_dmul(?1, ?2, ?3)", std::numeric_limits<std::int64_t>::max(),
                              std::numeric_limits<std::int64_t>::max(), 1)),
              "error: [SS8115] Arithmetic overflow error converting expression to data type numeric.");
    EXPECT_EQ(shown(file.eval("SELECT ss_ddiv(?1, ?2, ?3)", 1.5, 0.0, 2)),
              "error: [SS8134] Divide by zero error encountered.");
    EXPECT_GT(compared, 0);
}

TEST(StoredDecimal, SumsOfStoredNumbersAsTheGeneralReading)
{
    SKIP_ON_SERVER("the file's stored forms of decimal values");
    const DecimalFile file;
    sqlite3* db = file.handle();
    sqlite3_exec(db, "CREATE TABLE amounts (g INTEGER, v)", nullptr, nullptr, nullptr);
    const auto insert = file.prepare("INSERT INTO amounts VALUES (?1, ?2)");
    std::vector<DecimalFile::Bound> values = sweepOfStoredNumbers();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // 1.7976931348623157e308 holds no decimal, and 1e20 and -3e30 beside
    // 8 decimals need more than 38 digits (the same errors on both roads,
    // shown below with a group of their own).
    for (const double wide : {std::numeric_limits<double>::max(), 1e20, -3e30})
        std::erase(values, DecimalFile::Bound(wide));
    int i = 0;
    for (const auto& v : values) {
        // Groups of a few values each, and one of them all (every scale and sign mixed).
        for (const int g : {i % 7, 7}) {
            sqlite3_reset(insert.get());
            sqlite3_bind_int(insert.get(), 1, g);
            if (const auto* whole = std::get_if<std::int64_t>(&v))
                sqlite3_bind_int64(insert.get(), 2, *whole);
            else
                sqlite3_bind_double(insert.get(), 2, std::get<double>(v));
            ASSERT_EQ(sqlite3_step(insert.get()), SQLITE_DONE);
        }
        ++i;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    auto bothRoads = [&](const std::string& where) {
        const std::string totals = "ss_dsum(%), ss_davg(%), ss_davg0(%), ss_davg2(%), ss_davg8(%), ss_davg12(%)";
        auto with = [&](const std::string& argument) {
            std::string sql = "SELECT g, " + totals + " FROM amounts " + where + " GROUP BY g ORDER BY g";
            for (std::size_t at = sql.find('%'); at != std::string::npos; at = sql.find('%'))
                sql.replace(at, 1, argument);
            return file.all(sql);
        };
        const auto quick = with("v");
        const auto general = with("ss_numkey(v)");
        EXPECT_EQ(quick.size(), general.size()) << where;
        for (std::size_t k = 0; k < std::min(quick.size(), general.size()); ++k)
            EXPECT_EQ(shown(quick[k]), shown(general[k])) << where << " value " << k;
        return quick;
    };
    const auto all = bothRoads("");
    ASSERT_EQ(all.size(), 8U * 7) << shown(all.back());
    // MIN and MAX of each group: the number the engine's order of the
    // values' order-keeping forms puts first and last.
    const auto extremes = file.all(
        "SELECT g, ss_dcmp(ss_dmax(v), (SELECT v FROM amounts b WHERE b.g = a.g ORDER BY ss_numkey(v) DESC LIMIT 1)), "
        "ss_dcmp(ss_dmin(v), (SELECT v FROM amounts b WHERE b.g = a.g ORDER BY ss_numkey(v) LIMIT 1)) "
        "FROM amounts a GROUP BY g");
    ASSERT_EQ(extremes.size(), 8U * 3) << shown(extremes.back());
    for (std::size_t k = 0; k < extremes.size(); k += 3) {
        EXPECT_EQ(shown(extremes[k + 1]), "integer 0") << "MAX of group " << shown(extremes[k]);
        EXPECT_EQ(shown(extremes[k + 2]), "integer 0") << "MIN of group " << shown(extremes[k]);
    }
    // 38 digits, then one more unit or decimal: the sum overflows (8115);
    // 31 digits, then decimals up to 38 digits, then one decimal past them.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "INSERT INTO amounts VALUES (10, ss_number('99999999999999999999999999999999999999')), (10, 1.0), "
                     "(11, ss_number('-99999999999999999999999999999999999999')), (11, -0.5), "
                     "(12, ss_number('1000000000000000000000000000000')), (12, 0.5), (12, 0.0000001), "
                     "(13, ss_number('1000000000000000000000000000000')), (13, 0.5), (13, 0.00000001)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(db);
    const std::string overflow
        = "error: [SS8115] Arithmetic overflow error converting expression to data type numeric.";
    for (const char* g : {"10", "11", "13"}) {
        const auto sums = bothRoads(std::string("WHERE g = ") + g);
        ASSERT_FALSE(sums.empty());
        EXPECT_EQ(shown(sums.back()), overflow) << g;
    }
    bothRoads("WHERE g = 12"); // the averages' 12 decimals overflow
    for (const char* sum : {"ss_dsum(v)", "ss_dsum(ss_numkey(v))"}) {
        const auto total = file.all(std::string("SELECT ") + sum + " FROM amounts WHERE g = 12");
        ASSERT_EQ(total.size(), 1U);
        EXPECT_EQ(shown(total[0]), "blob 1000000000000000000000000000000.5000001") << sum;
    }
}

} // namespace
