#pragma once

#include <array>
#include <string_view>

// How a session reads a text as a date: the order of its numeric parts
// (SET DATEFORMAT) and the language whose month names it takes (SET
// LANGUAGE, which brings its own order). Plain C++: the embedded engine's
// date functions, the translator and the PostgreSQL preamble share it.
namespace tsql {

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay, YearDayMonth, MonthYearDay, DayYearMonth };

struct DateLanguage {
    std::string_view name;  // as SET LANGUAGE and @@LANGUAGE spell it: "us_english", "Español"
    std::string_view alias; // the English alias: "English", "Spanish"
    DateOrder order;
    std::array<std::string_view, 12> months;      // full names, as DATENAME gives them
    std::array<std::string_view, 12> shortMonths; // the abbreviations read on input
    std::array<std::string_view, 7> weekdays;     // as DATENAME gives them, Sunday first
};

// Every language a session may set, the office's own first.
const std::array<DateLanguage, 8>& dateLanguages();

// The language a session starts with: Spanish, day first.
const DateLanguage& officeLanguage();

// The language of a name or alias, blind to case; nullptr when none.
const DateLanguage* findDateLanguage(std::string_view nameOrAlias);

// mdy, dmy, ymd, ydm, myd, dym (blind to case); false for anything else.
bool dateOrderFromName(std::string_view name, DateOrder& order);
std::string_view dateOrderName(DateOrder order);

// What a session reads dates with. Until a script sets the format or the
// language the office's rules hold: day first, a four-digit year written
// first always starts year-month-day, and English and Spanish month names
// are both taken. Once set, SQL Server's rules for datetime hold: a year
// written first is followed by day and month in the order the format puts
// them ('2016-01-05' is 1 May under dmy), the ISO forms 'yyyymmdd' and
// 'yyyy-mm-ddThh:mm:ss' and the stored form 'yyyy-mm-dd hh:mm:ss' read the
// same under every format.
struct DateSettings {
    DateOrder order = DateOrder::DayMonthYear;
    const DateLanguage* language = nullptr; // nullptr: the office's
    bool set = false;                       // a script set the format or the language

    const DateLanguage& lang() const { return language != nullptr ? *language : officeLanguage(); }
};

// The month (1..12) a word names in the settings' language, or in English;
// the office's rules also take Spanish. 0 when none.
int monthFromName(const DateSettings& settings, std::string_view word);

// The full name of a month (1..12) in the settings' language, for DATENAME.
std::string_view monthName(const DateSettings& settings, int month);

// The language DATENAME names months and weekdays in: the one a script set
// with SET LANGUAGE, English until then.
const DateLanguage& dateNameLanguage(const DateSettings& settings);

} // namespace tsql
