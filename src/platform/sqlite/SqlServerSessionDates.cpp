// The date format and language of one connection (SET DATEFORMAT, SET
// LANGUAGE): kept with the connection's functions, changed through
// ss_session_dates.
#include "platform/sqlite/SqlServerGlue.h"

namespace ado::sqlite::glue {
namespace {

void destroySettings(void* p)
{
    delete static_cast<DateSettings*>(p);
}

// ss_session_dates('DATEFORMAT', 'mdy') or ss_session_dates('LANGUAGE', 'us_english').
void sessionDatesFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    auto* dates = static_cast<DateSettings*>(sqlite3_user_data(context));
    const ArgText what(argv[0]);
    const ArgText value(argv[1]);
    if (what.view() == "DATEFORMAT") {
        DateOrder order = DateOrder::DayMonthYear;
        if (!tsql::dateOrderFromName(value.view(), order))
            return fail(context, 2741, "SET DATEFORMAT date order '" + std::string(value.view()) + "' is invalid.");
        dates->order = order;
    } else {
        const tsql::DateLanguage* language = tsql::findDateLanguage(value.view());
        if (language == nullptr)
            return fail(context, 2740,
                        "SET LANGUAGE failed because '" + std::string(value.view())
                            + "' is not an official language name or a language alias on this SQL Server.");
        dates->language = language;
        dates->order = language->order;
    }
    dates->set = true;
    sqlite3_result_null(context);
}

} // namespace

DateSettings* registerSessionDates(sqlite3* db)
{
    auto* dates = new DateSettings;
    // Owned by the function: SQLite frees it when the connection closes.
    if (sqlite3_create_function_v2(db, "ss_session_dates", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, dates,
                                   sessionDatesFunction, nullptr, nullptr, destroySettings)
        != SQLITE_OK)
        return nullptr;
    return dates;
}

} // namespace ado::sqlite::glue
