#pragma once

#include "platform/sqlite/SsDate.h"

#include <sqlite3.h>

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the SQLite entry points of the SQL Server functions share: reading
// arguments, raising SQL Server errors, registering.
namespace ado::sqlite::glue {

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

// Registers a scalar function for UTF-8; deterministic ones may be used in
// indexes and are folded by the planner (once per run of a statement).
// data: what sqlite3_user_data gives the function.
void define(sqlite3* db, const char* name, int arguments, Function function, bool deterministic = true,
            void* data = nullptr);

void registerStringFunctions(sqlite3* db);
// binary values: ss_binpad, ss_binint, ss_intbin, ss_textbin, ss_bintext, ss_binhex, ss_hexbin, ss_bintrim.
void registerBinaryFunctions(sqlite3* db);
void registerFixedWidthFunctions(sqlite3* db);
void registerSchemaFunctions(sqlite3* db);
void registerConstraintSwitchFunctions(sqlite3* db);
// ss_constraints(sql, table, rowid): a table's constraints as a JSON array.
void registerConstraintListFunctions(sqlite3* db);
// The object number of the constraint of that name (and SQL Server type
// code: PK, UQ, F, C, D; any when empty), read from the tables' definitions.
std::optional<qint64> constraintIdByName(sqlite3* db, const QString& name, const QString& type);
// dates: how this connection reads date texts (owned by the connection, see
// registerSessionDates); the functions that read a date text are given it.
void registerDateFunctions(sqlite3* db, DateSettings* dates);
void registerConversionFunctions(sqlite3* db, DateSettings* dates);
// datetimeoffset: ss_todto, ss_todatetimeoffset, ss_switchoffset, ss_sysdatetimeoffset.
void registerOffsetFunctions(sqlite3* db, DateSettings* dates);
// Exact decimal and money: ss_number, ss_dadd, ss_dsub, ss_dmul, ss_dneg,
// ss_dcmp, ss_numkey, the aggregates ss_dsum, ss_dmin, ss_dmax, ss_davg<s>,
// and abs, which reads a decimal of that form too.
void registerDecimalFunctions(sqlite3* db);
// ss_numtext: money, float and decimal as CONVERT writes them.
void registerNumberTextFunctions(sqlite3* db);
// STDEV, STDEVP, VAR, VARP and STRING_AGG ... WITHIN GROUP (ORDER BY ...).
void registerAggregateFunctions(sqlite3* db);
// ss_date_parts(year, month, day): DATEFROMPARTS.
void registerDatePartsFunction(sqlite3* db);
// ss_format_number: a number's digits as FORMAT writes them.
void registerFormatNumberFunction(sqlite3* db);
// uniqueidentifier (ss_guid, ss_newid, ss_newsequentialid), ss_rowversion,
// ss_todatetime2.
void registerIdentityFunctions(sqlite3* db, DateSettings* dates);
// DATENAME (names in the session's language), OBJECT_ID, DB_NAME.
void registerCatalogFunctions(sqlite3* db, DateSettings* dates);
// The connection's own date settings, kept until it closes, and
// ss_session_dates('DATEFORMAT' | 'LANGUAGE', value) that changes them
// (the value as SET DATEFORMAT / SET LANGUAGE take it, already checked).
DateSettings* registerSessionDates(sqlite3* db);
// The settings of the connection a function runs on (for a function
// registered with them as its data; the office's otherwise). The session's
// name of a month, as DATENAME gives it: tsql::dateNameMonth(sessionDates(c), m).
const DateSettings& sessionDates(sqlite3_context* context);

// The text of an argument as SQL Server would see it: texts as they are,
// integers in digits, other numbers in their shortest decimal form.
class ArgText {
public:
    explicit ArgText(sqlite3_value* value);
    std::string_view view() const { return view_; }

private:
    std::string own_;
    std::string_view view_;
};

bool isNull(sqlite3_value* value);
bool anyNull(int argc, sqlite3_value** argv);

// Fails the call with "[SS<native>] message", as the engine expects.
// While a ConversionTrial runs on this thread, a value that does not convert
// gives NULL and marks the trial instead (TRY_CAST, TRY_CONVERT, ISDATE);
// a conversion not allowed at all (529) or a wrong type or style still fails.
void fail(sqlite3_context* context, int native, std::string_view message);

class ConversionTrial {
public:
    ConversionTrial();
    ~ConversionTrial();
    ConversionTrial(const ConversionTrial&) = delete;
    ConversionTrial& operator=(const ConversionTrial&) = delete;
    bool failed() const;  // the value did not convert
    bool errored() const; // the call failed all the same
    static bool running();
    static void mark(bool error);
};

// Conversion failures, worded as SQL Server words them.
void failDateText(sqlite3_context* context, DateParse why); // 241 / 242
void failVarcharToInt(sqlite3_context* context, std::string_view value,
                      std::string_view type);                        // 245
void failVarcharTo(sqlite3_context* context, std::string_view type); // 8114
void failOverflow(sqlite3_context* context, std::string_view type);  // 8115
void failMoneyText(sqlite3_context* context);                        // 235

// Reads a date argument: a text in any accepted form (as the connection's
// date settings read it) or a number of days since 1900-01-01. Raises the
// SQL Server error and returns false when it is not a date. The argument
// must not be NULL.
bool readDate(sqlite3_context* context, sqlite3_value* value, SsDate& out);

// A text as SQL Server reads a uniqueidentifier: 8-4-4-4-12 hexadecimal
// digits, optionally in braces, blanks around; written in capitals, as SQL
// Server shows every GUID. False when the text is not one.
constexpr std::size_t kGuidLength = 36;
bool readGuid(std::string_view text, char (&out)[kGuidLength + 1]);
// The result: the value read as a uniqueidentifier, or 8169.
void resultGuidText(sqlite3_context* context, sqlite3_value* value);

// An integer argument (part counts, lengths, styles): reals are truncated,
// texts read as CONVERT(int) reads them. Raises 245 and returns false when
// the text is no integer.
bool readInteger(sqlite3_context* context, sqlite3_value* value, std::int64_t& out);

// A float argument (ROUND, STR, FLOOR): texts read as CONVERT(float).
bool readFloat(sqlite3_context* context, sqlite3_value* value, double& out);

void resultText(sqlite3_context* context, std::string_view text);

// A text of a known size written straight into memory SQLite then owns:
// one allocation and no copy, for results built per row.
template <typename Fill>
void resultBuilt(sqlite3_context* context, std::size_t size, Fill fill)
{
    auto* buffer = static_cast<char*>(sqlite3_malloc64(size + 1));
    if (buffer == nullptr)
        return sqlite3_result_error_nomem(context);
    fill(buffer);
    buffer[size] = '\0';
    sqlite3_result_text64(context, buffer, size, sqlite3_free, SQLITE_UTF8);
}
void resultDate(sqlite3_context* context, const SsDate& date);

} // namespace ado::sqlite::glue
