#include "platform/tsql/DateLanguage.h"

#include <cstddef>

namespace tsql {
namespace {

using O = DateOrder;

constexpr std::array<std::string_view, 12> kEnglishMonths
    = {"January", "February", "March",     "April",   "May",      "June",
       "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 12> kEnglishShortMonths
    = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kEnglishWeekdays
    = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

constexpr std::array<DateLanguage, 8> kLanguages = {{
    {"Español",
     "Spanish",
     O::DayMonthYear,
     {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre",
      "Diciembre"},
     {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"},
     {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"}},
    {"us_english", "English", O::MonthDayYear, kEnglishMonths, kEnglishShortMonths, kEnglishWeekdays},
    {"British", "British English", O::DayMonthYear, kEnglishMonths, kEnglishShortMonths, kEnglishWeekdays},
    {"Deutsch",
     "German",
     O::DayMonthYear,
     {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
      "Dezember"},
     {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
     {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}},
    {"Français",
     "French",
     O::DayMonthYear,
     {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre", "novembre",
      "décembre"},
     {"janv", "févr", "mars", "avr", "mai", "juin", "juil", "août", "sept", "oct", "nov", "déc"},
     {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"}},
    {"Italiano",
     "Italian",
     O::DayMonthYear,
     {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto", "Settembre", "Ottobre",
      "Novembre", "Dicembre"},
     {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"},
     {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"}},
    {"Português",
     "Portuguese",
     O::DayMonthYear,
     {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro", "Novembro",
      "Dezembro"},
     {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"},
     {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira", "sábado"}},
    {"Nederlands",
     "Dutch",
     O::DayMonthYear,
     {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september", "oktober", "november",
      "december"},
     {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"},
     {"zondag", "maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag"}},
}};

// The second spelling of September the office writes.
constexpr std::string_view kSetiembre = "setiembre";

struct OrderName {
    std::string_view name;
    DateOrder order;
};
constexpr std::array<OrderName, 6> kOrders = {{{"dmy", O::DayMonthYear},
                                               {"mdy", O::MonthDayYear},
                                               {"ymd", O::YearMonthDay},
                                               {"ydm", O::YearDayMonth},
                                               {"myd", O::MonthYearDay},
                                               {"dym", O::DayYearMonth}}};

// ASCII letters and the accented capitals of Latin-1 written in UTF-8
// (C3 80..C3 9E) compare as their small forms.
bool equalsBlind(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (i > 0 && static_cast<unsigned char>(a[i - 1]) == 0xC3 && static_cast<unsigned char>(b[i - 1]) == 0xC3) {
            if (x >= 0x80 && x <= 0x9E && x != 0x97)
                x = static_cast<unsigned char>(x + 0x20);
            if (y >= 0x80 && y <= 0x9E && y != 0x97)
                y = static_cast<unsigned char>(y + 0x20);
        } else {
            if (x >= 'A' && x <= 'Z')
                x = static_cast<unsigned char>(x + 32);
            if (y >= 'A' && y <= 'Z')
                y = static_cast<unsigned char>(y + 32);
        }
        if (x != y)
            return false;
    }
    return true;
}

int monthIn(const DateLanguage& language, std::string_view word)
{
    for (std::size_t m = 0; m < 12; ++m) {
        const std::string_view full = language.months[m];
        if (equalsBlind(word, full) || equalsBlind(word, language.shortMonths[m])
            || (word.size() == 3 && equalsBlind(word, full.substr(0, 3))))
            return static_cast<int>(m) + 1;
    }
    return 0;
}

} // namespace

const std::array<DateLanguage, 8>& dateLanguages()
{
    return kLanguages;
}

const DateLanguage& officeLanguage()
{
    return kLanguages[0];
}

const DateLanguage* findDateLanguage(std::string_view nameOrAlias)
{
    for (const DateLanguage& l : kLanguages)
        if (equalsBlind(nameOrAlias, l.name) || equalsBlind(nameOrAlias, l.alias))
            return &l;
    return nullptr;
}

bool dateOrderFromName(std::string_view name, DateOrder& order)
{
    for (const OrderName& o : kOrders) {
        if (equalsBlind(name, o.name)) {
            order = o.order;
            return true;
        }
    }
    return false;
}

std::string_view dateOrderName(DateOrder order)
{
    for (const OrderName& o : kOrders)
        if (o.order == order)
            return o.name;
    return "dmy";
}

int monthFromName(const DateSettings& settings, std::string_view word)
{
    if (word.empty())
        return 0;
    if (const int m = monthIn(settings.lang(), word))
        return m;
    if (const int m = monthIn(kLanguages[1], word))
        return m;
    if (!settings.set) {
        if (const int m = monthIn(officeLanguage(), word))
            return m;
        if (equalsBlind(word, kSetiembre) || (word.size() == 3 && equalsBlind(word, kSetiembre.substr(0, 3))))
            return 9;
    }
    return 0;
}

std::string_view monthName(const DateSettings& settings, int month)
{
    if (month < 1 || month > 12)
        return {};
    return settings.lang().months[static_cast<std::size_t>(month - 1)];
}

const DateLanguage& dateNameLanguage(const DateSettings& settings)
{
    return settings.language != nullptr ? *settings.language : kLanguages[1];
}

} // namespace tsql
