// The languages a session may set: their names and aliases, their date
// order, and the month names read on input and given by DATENAME.
#include "platform/tsql/DateLanguage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tsql::DateSettings;

DateSettings inLanguage(const char* name)
{
    DateSettings s;
    s.language = tsql::findDateLanguage(name);
    s.order = s.language != nullptr ? s.language->order : tsql::DateOrder::DayMonthYear;
    s.set = true;
    return s;
}

TEST(DateLanguage, NamesAndAliasesFindTheLanguageBlindToCase)
{
    struct Case {
        const char* given;
        const char* name; // nullptr: none
    };
    const Case cases[]
        = {{"us_english", "us_english"}, {"ENGLISH", "us_english"},      {"español", "Español"}, {"Spanish", "Español"},
           {"FRANÇAIS", "Français"},     {"british english", "British"}, {"Klingon", nullptr},   {"", nullptr}};
    for (const Case& c : cases) {
        const tsql::DateLanguage* l = tsql::findDateLanguage(c.given);
        if (c.name == nullptr)
            EXPECT_EQ(l, nullptr) << c.given;
        else
            EXPECT_EQ(l != nullptr ? std::string(l->name) : std::string("none"), c.name) << c.given;
    }
    EXPECT_EQ(tsql::findDateLanguage("us_english")->order, tsql::DateOrder::MonthDayYear);
    EXPECT_EQ(tsql::findDateLanguage("Deutsch")->order, tsql::DateOrder::DayMonthYear);
}

TEST(DateLanguage, MonthWordsAreReadInTheSessionsLanguageAndEnglish)
{
    struct Case {
        const char* language; // nullptr: the office's, nothing set
        const char* word;
        int month;
    };
    const Case cases[] = {
        {nullptr, "julio", 7},       {nullptr, "Jul", 7},       {nullptr, "setiembre", 9}, {nullptr, "DICIEMBRE", 12},
        {nullptr, "Juli", 0},        {"Deutsch", "März", 3},    {"Deutsch", "MÄRZ", 3},    {"Deutsch", "Okt", 10},
        {"Deutsch", "October", 10},  {"Deutsch", "julio", 0},   {"Français", "févr", 2},   {"Français", "juillet", 7},
        {"Español", "setiembre", 0}, {"us_english", "Sept", 0}, {"Nederlands", "mrt", 3},
    };
    for (const Case& c : cases) {
        const DateSettings s = c.language != nullptr ? inLanguage(c.language) : DateSettings{};
        EXPECT_EQ(tsql::monthFromName(s, c.word), c.month) << (c.language ? c.language : "office") << " " << c.word;
    }
}

TEST(DateLanguage, MonthNamesAreTheSessionsLanguages)
{
    EXPECT_EQ(tsql::monthName(DateSettings{}, 7), "Julio");
    EXPECT_EQ(tsql::monthName(inLanguage("us_english"), 7), "July");
    EXPECT_EQ(tsql::monthName(inLanguage("Italiano"), 1), "Gennaio");
    EXPECT_EQ(tsql::monthName(inLanguage("us_english"), 13), "");
}

TEST(DateLanguage, FormatNamesAreTheSixOrders)
{
    const char* names[] = {"dmy", "mdy", "ymd", "ydm", "myd", "dym"};
    for (const char* n : names) {
        tsql::DateOrder order = tsql::DateOrder::DayMonthYear;
        ASSERT_TRUE(tsql::dateOrderFromName(n, order)) << n;
        EXPECT_EQ(tsql::dateOrderName(order), n);
    }
    tsql::DateOrder order = tsql::DateOrder::DayMonthYear;
    EXPECT_TRUE(tsql::dateOrderFromName("MDY", order));
    EXPECT_FALSE(tsql::dateOrderFromName("xyz", order));
    EXPECT_FALSE(tsql::dateOrderFromName("dm", order));
}

} // namespace
