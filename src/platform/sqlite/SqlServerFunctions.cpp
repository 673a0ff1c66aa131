#include "platform/sqlite/SqlServerFunctions.h"

#include "platform/sqlite/SqlServerGlue.h"
#include "platform/sqlite/SqlServerText.h"

#include <sqlite3.h>
#include <string>

namespace ado::sqlite {
namespace {

int compareCollation(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return compareSsci(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(lengthA)),
                       std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lengthB)));
}

// like(pattern, text[, escape]): SQLite calls it for "text LIKE pattern".
void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (glue::anyNull(argc, argv))
        return sqlite3_result_null(context);
    char32_t escape = 0;
    if (argc == 3) {
        const glue::ArgText escapeText(argv[2]);
        const std::string_view e = escapeText.view();
        const char* p = e.data();
        const char* end = p + e.size();
        if (!e.empty())
            escape = nextCodePoint(p, end);
        if (e.empty() || p != end) {
            std::string message = "The invalid escape character \"";
            message.append(e);
            message += "\" was specified in a LIKE predicate.";
            return glue::fail(context, 506, message);
        }
    }
    const glue::ArgText pattern(argv[0]);
    const glue::ArgText text(argv[1]);
    sqlite3_result_int(context, likeMatches(pattern.view(), text.view(), escape) ? 1 : 0);
}

// The value of a scalar subquery that may give several rows (the translator
// wraps it as SELECT ss_one(v) FROM (... LIMIT 2)): SQL Server refuses a
// second row.
struct SingleValue {
    sqlite3_value* value;
    int rows;
};

constexpr const char* kMoreThanOneValue
    = "Subquery returned more than 1 value. This is not permitted when the subquery follows =, !=, <, <= , >, >= "
      "or when the subquery is used as an expression.";

void singleValueStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    auto* state = static_cast<SingleValue*>(sqlite3_aggregate_context(context, sizeof(SingleValue)));
    if (state == nullptr)
        return sqlite3_result_error_nomem(context);
    if (++state->rows == 1)
        state->value = sqlite3_value_dup(argv[0]);
    else
        glue::fail(context, 512, kMoreThanOneValue);
}

void singleValueFinal(sqlite3_context* context)
{
    auto* state = static_cast<SingleValue*>(sqlite3_aggregate_context(context, 0));
    if (state == nullptr)
        return sqlite3_result_null(context);
    if (state->rows > 1)
        glue::fail(context, 512, kMoreThanOneValue);
    else if (state->value != nullptr)
        sqlite3_result_value(context, state->value);
    else
        sqlite3_result_null(context);
    sqlite3_value_free(state->value);
    state->value = nullptr;
}

// ss_recursion(limit, level): a recursive common table went beyond its
// MAXRECURSION. Written where that level is reached (the level keeps the
// call from being taken for a constant and run once up front).
void recursionFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::string message = "The statement terminated. The maximum recursion "
        + std::to_string(sqlite3_value_int64(argv[0])) + " has been exhausted before statement completion.";
    glue::fail(context, 530, message);
}

void maxRecursionFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const int given = *static_cast<const int*>(sqlite3_user_data(context));
    if (given >= 0)
        sqlite3_result_int(context, given);
    else
        sqlite3_result_value(context, argv[0]);
}

} // namespace

int* registerStatementRecursion(sqlite3* db)
{
    int* limit = new int(-1);
    sqlite3_create_function_v2(db, "ss_maxrecursion", 1, SQLITE_UTF8, limit, maxRecursionFunction, nullptr, nullptr,
                               [](void* p) { delete static_cast<int*>(p); });
    return limit;
}

void registerSqlServerFunctions(sqlite3* db)
{
    sqlite3_create_collation_v2(db, "SSCI", SQLITE_UTF8, nullptr, compareCollation, nullptr);
    glue::define(db, "like", 2, likeFunction);
    glue::define(db, "like", 3, likeFunction);
    sqlite3_create_function_v2(db, "ss_one", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, singleValueStep,
                               singleValueFinal, nullptr);
    sqlite3_create_function_v2(db, "ss_recursion", 2, SQLITE_UTF8, nullptr, recursionFunction, nullptr, nullptr,
                               nullptr);
    glue::registerStringFunctions(db);
    glue::registerBinaryFunctions(db);
    glue::registerFixedWidthFunctions(db);
    glue::registerSchemaFunctions(db);
    DateSettings* dates = glue::registerSessionDates(db);
    glue::registerDateFunctions(db, dates);
    glue::registerConversionFunctions(db, dates);
    glue::registerCatalogFunctions(db, dates);
    glue::registerIdentityFunctions(db, dates);
    glue::registerNumberTextFunctions(db);
    glue::registerDecimalFunctions(db);
    glue::registerAggregateFunctions(db);
    glue::registerDatePartsFunction(db);
    glue::registerFormatNumberFunction(db);
    glue::registerOffsetFunctions(db, dates);
}

} // namespace ado::sqlite
