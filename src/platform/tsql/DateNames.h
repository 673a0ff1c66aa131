#pragma once

#include "platform/tsql/DateLanguage.h"

#include <QString>

// The names DATENAME gives months and weekdays: in the language a script set
// with SET LANGUAGE, in English (as SQL Server's us_english writes them)
// until then.
namespace tsql {

// The name of month 1..12; empty outside.
QString dateNameMonth(const DateSettings& settings, int month);
// The name of weekday 1..7, Sunday first; empty outside.
QString dateNameWeekday(const DateSettings& settings, int weekday);

} // namespace tsql
