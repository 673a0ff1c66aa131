#pragma once

#include <QString>

// The names DATENAME gives months and weekdays, in the session's language.
// English as SQL Server's us_english writes them; one table, so that another
// language can be put beside it.
namespace tsql {

// The name of month 1..12; empty outside.
QString monthName(int month);
// The name of weekday 1..7, Sunday first; empty outside.
QString weekdayName(int weekday);

} // namespace tsql
