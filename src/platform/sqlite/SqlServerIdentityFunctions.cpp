// The values SQL Server makes by itself for a column: uniqueidentifier
// (NEWID, NEWSEQUENTIALID, a text read as one), rowversion, and dates of
// datetime2(n) read from a text.
#include "platform/sqlite/SqlServerGlue.h"
#include "platform/sqlite/SqliteHandles.h"

#include <QUuid>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

namespace ado::sqlite::glue {
namespace {

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char upperHex(char c)
{
    return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

void resultGuidText(sqlite3_context* context, sqlite3_value* value)
{
    const ArgText text(value);
    char guid[kGuidLength + 1];
    if (!readGuid(text.view(), guid))
        return fail(context, 8169, "Conversion failed when converting from a character string to uniqueidentifier.");
    sqlite3_result_text(context, guid, static_cast<int>(kGuidLength), SQLITE_TRANSIENT);
}

bool readGuid(std::string_view text, char (&out)[kGuidLength + 1])
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.size() == kGuidLength + 2 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, kGuidLength);
    if (text.size() != kGuidLength)
        return false;
    for (std::size_t i = 0; i < kGuidLength; ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !isHex(c))
            return false;
        out[i] = upperHex(c);
    }
    out[kGuidLength] = '\0';
    return true;
}

namespace {

void resultGuid(sqlite3_context* context, const QUuid& uuid)
{
    const QByteArray text = uuid.toByteArray(QUuid::WithoutBraces).toUpper();
    sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// ss_guid(value): a text read as a uniqueidentifier (CAST, and every value
// written into such a column); 8169 when it is not one.
void guidFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    resultGuidText(context, argv[0]);
}

void newidFunction(sqlite3_context* context, int, sqlite3_value**)
{
    resultGuid(context, QUuid::createUuid());
}

// NEWSEQUENTIALID(): each value greater than the one before in this run of
// the program, as SQL Server's are on one computer until it restarts: a
// random base taken once, its last six bytes counting up. The order is the
// one SQL Server compares uniqueidentifiers by (those bytes weigh most).
void newSequentialIdFunction(sqlite3_context* context, int, sqlite3_value**)
{
    static std::mutex lock;
    static QUuid base = QUuid::createUuid();
    static std::uint64_t counter = 0;
    QUuid next;
    {
        const std::lock_guard<std::mutex> hold(lock);
        next = base;
        std::uint64_t node = 0;
        for (int i = 0; i < 6; ++i)
            node = (node << 8) | next.data4[2 + i];
        node = (node + ++counter) & 0xFFFF'FFFF'FFFFull;
        for (int i = 5; i >= 0; --i) {
            next.data4[2 + i] = static_cast<uchar>(node & 0xFF);
            node >>= 8;
        }
    }
    resultGuid(context, next);
}

// ss_rowversion(): the database's next rowversion, eight bytes, greater
// than every one this program gave before: microseconds of the clock,
// moved past the last value given when the clock has not moved on.
void rowversionFunction(sqlite3_context* context, int, sqlite3_value**)
{
    static std::atomic<std::uint64_t> last{0};
    const auto now = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    std::uint64_t previous = last.load();
    std::uint64_t value = 0;
    do {
        value = now > previous ? now : previous + 1;
    } while (!last.compare_exchange_weak(previous, value));
    unsigned char bytes[8];
    for (int i = 7; i >= 0; --i) {
        bytes[i] = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
    sqlite3_result_blob(context, bytes, 8, SQLITE_TRANSIENT);
}

// ss_todatetime2(value, digits[, timeOfDay]): a text or a date as
// datetime2(digits) or time(digits) keeps it, the fraction rounded to that
// many digits; a time of day is kept on 1900-01-01 (23:59:59.9999999 as a
// time(3) is midnight).
void todatetime2Function(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    std::int64_t digits = 7;
    if (!readInteger(context, argv[1], digits))
        return;
    SsDate date;
    if (!readDate(context, argv[0], date))
        return;
    const bool timeOfDay = argc > 2 && sqlite3_value_int(argv[2]) != 0;
    if (!roundToDigits(date, static_cast<int>(digits)) && !timeOfDay) // past 9999-12-31 once rounded
        return fail(context, 242,
                    "The conversion of a varchar data type to a datetime2 data type resulted in an out-of-range "
                    "value.");
    if (timeOfDay) {
        date.year = 1900;
        date.month = 1;
        date.day = 1;
    }
    resultDate(context, date);
}

// One value of a statement on the file, with ?1 bound to `key`; nothing when
// the statement gives no row (or names a table the file does not have).
std::optional<std::string> firstValue(sqlite3* db, const char* sql, sqlite3_int64 key,
                                      const std::string* text = nullptr)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return std::nullopt;
    const StmtHandle statement(raw);
    if (text)
        sqlite3_bind_text(raw, 1, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_int64(raw, 1, key);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return std::nullopt;
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    return std::string(value ? value : "");
}

std::optional<sqlite3_int64> lastIdentity(sqlite3* db, const std::string& table, const std::string& column,
                                          sqlite3_int64 seed, sqlite3_int64 increment);

// ss_ident_current(object id): the last identity value made for the table
// in any session (its seed, 1, before any); NULL for an object without an
// identity column. An identity column is the table's INTEGER PRIMARY KEY
// AUTOINCREMENT, whose counter SQLite keeps in sqlite_sequence.
void identCurrentFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    sqlite3* db = sqlite3_context_db_handle(context);
    const sqlite3_int64 id = sqlite3_value_int64(argv[0]);
    const auto name = firstValue(
        db,
        "SELECT m.name FROM main.sqlite_master m WHERE m.type = 'table' AND m.rowid = ?1 AND instr(upper(m.sql), "
        "'AUTOINCREMENT') > 0 AND EXISTS (SELECT 1 FROM pragma_table_xinfo(m.name) p WHERE p.pk > 0 AND p.type = "
        "'INTEGER')",
        id);
    if (!name)
        return sqlite3_result_null(context);
    // Another seed or increment than 1 is kept as a mark in the column's
    // definition (IDENTITY(seed, increment)).
    const auto definition = firstValue(db, "SELECT sql FROM main.sqlite_master WHERE rowid = ?1", id);
    const std::string::size_type at = definition ? definition->find("/*ss_identity(") : std::string::npos;
    if (at != std::string::npos) {
        const auto column = firstValue(
            db, "SELECT p.name FROM pragma_table_xinfo(?1) p WHERE p.pk > 0 AND p.type = 'INTEGER'", 0, &*name);
        long long seed = 1;
        long long increment = 1;
        if (column && std::sscanf(definition->c_str() + at, "/*ss_identity(%lld,%lld)", &seed, &increment) == 2) {
            const auto last = lastIdentity(db, *name, *column, seed, increment);
            return sqlite3_result_int64(context, last ? *last : seed);
        }
    }
    const auto last = firstValue(db, "SELECT seq FROM main.sqlite_sequence WHERE name = ?1", 0, &*name);
    sqlite3_result_int64(context, last ? std::stoll(*last) : 1);
}

std::string quotedName(std::string_view name)
{
    std::string out = "\"";
    for (const char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + '"';
}

// The identity value last made for a column counted from `seed` by
// `increment`: the farthest value its rows hold in the counting direction,
// and for a positive increment also the largest SQLite's counter kept
// (rows deleted since still count, as on SQL Server); nothing before any.
std::optional<sqlite3_int64> lastIdentity(sqlite3* db, const std::string& table, const std::string& column,
                                          sqlite3_int64 seed, sqlite3_int64 increment)
{
    const std::string sql = std::string(increment > 0 ? "SELECT max(" : "SELECT min(") + quotedName(column)
        + ") FROM main." + quotedName(table);
    std::optional<sqlite3_int64> last;
    if (const auto v = firstValue(db, sql.c_str(), 0); v && !v->empty())
        last = std::stoll(*v);
    if (increment > 0) {
        // The counter stands at 0 while every row is below it.
        const auto kept = firstValue(db, "SELECT seq FROM main.sqlite_sequence WHERE name = ?1", 0, &table);
        if (kept && !kept->empty() && std::stoll(*kept) != 0 && (!last || std::stoll(*kept) > *last))
            last = std::stoll(*kept);
    } else if (last && seed - increment < *last) {
        last = seed - increment; // rows stored above the seed leave the count where it was
    }
    return last;
}

// ss_identity_next(table, column, seed, increment): the value an identity
// of another seed or increment than 1 gives the next row: its seed for the
// first, then the last one made plus the increment. A value stored with
// IDENTITY_INSERT past the last one made becomes the last one made.
void identityNextFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    const ArgText table(argv[0]);
    const ArgText column(argv[1]);
    const sqlite3_int64 seed = sqlite3_value_int64(argv[2]);
    const sqlite3_int64 increment = sqlite3_value_int64(argv[3]);
    const auto last = lastIdentity(db, std::string(table.view()), std::string(column.view()), seed, increment);
    sqlite3_result_int64(context, last ? *last + increment : seed);
}

// ss_dbts(): @@DBTS, the database's last rowversion: the greatest one its
// tables hold (eight zero bytes before any).
void dbtsFunction(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT m.name, p.name FROM main.sqlite_master m, pragma_table_xinfo(m.name) p "
                           "WHERE m.type = 'table' AND lower(p.type) IN ('rowversion', 'timestamp')",
                           -1, &raw, nullptr)
        != SQLITE_OK)
        return sqlite3_result_error(context, sqlite3_errmsg(db), -1);
    const StmtHandle columns(raw);
    auto quoted = [](const unsigned char* name) {
        std::string out = "\"";
        for (const char* c = reinterpret_cast<const char*>(name); c && *c; ++c)
            out += *c == '"' ? std::string("\"\"") : std::string(1, *c);
        return out + '"';
    };
    std::string greatest(8, '\0');
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const std::string sql = "SELECT max(" + quoted(sqlite3_column_text(raw, 1)) + ") FROM main."
            + quoted(sqlite3_column_text(raw, 0));
        sqlite3_stmt* readRaw = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &readRaw, nullptr) != SQLITE_OK)
            continue;
        const StmtHandle read(readRaw);
        if (sqlite3_step(readRaw) != SQLITE_ROW || sqlite3_column_type(readRaw, 0) != SQLITE_BLOB)
            continue;
        const std::string value(static_cast<const char*>(sqlite3_column_blob(readRaw, 0)),
                                static_cast<std::size_t>(sqlite3_column_bytes(readRaw, 0)));
        if (value.size() == greatest.size() && value > greatest)
            greatest = value;
    }
    sqlite3_result_blob(context, greatest.data(), static_cast<int>(greatest.size()), SQLITE_TRANSIENT);
}

} // namespace

void registerIdentityFunctions(sqlite3* db, DateSettings* dates)
{
    define(db, "ss_ident_current", 1, identCurrentFunction, false);
    define(db, "ss_identity_next", 4, identityNextFunction, false);
    define(db, "ss_guid", 1, guidFunction);
    define(db, "ss_newid", 0, newidFunction, false);
    define(db, "ss_newsequentialid", 0, newSequentialIdFunction, false);
    define(db, "ss_rowversion", 0, rowversionFunction, false);
    define(db, "ss_dbts", 0, dbtsFunction, false);
    define(db, "ss_todatetime2", 2, todatetime2Function, true, dates);
    define(db, "ss_todatetime2", 3, todatetime2Function, true, dates);
}

} // namespace ado::sqlite::glue
