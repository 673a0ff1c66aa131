/*
 * Checks that Trim, LTrim and RTrim remove only plain spaces from the ends of a text, and leave
 * tabs, CR/LF and other whitespace in place.
 */
#include "platform/variant/Strings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// VB's trims take blanks only: tabs, line breaks and non-breaking spaces
// stay where they are.
TEST(Strings, TrimsRemoveBlanksOnly)
{
    const struct {
        const char* text;
        const char* trim;
        const char* ltrim;
        const char* rtrim;
    } cases[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},
        {" \r\nx \n ", "\r\nx \n", "\r\nx \n ", " \r\nx \n"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"\xC2\xA0"
         "a ",
         "\xC2\xA0"
         "a",
         "\xC2\xA0"
         "a ",
         "\xC2\xA0"
         "a"},
    };
    // Text that is empty and text made only of spaces both trim to empty, on every side.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(vb::Trim(text), QString::fromUtf8(c.trim)) << c.text;
        EXPECT_EQ(vb::LTrim(text), QString::fromUtf8(c.ltrim)) << c.text;
        EXPECT_EQ(vb::RTrim(text), QString::fromUtf8(c.rtrim)) << c.text;
    }
}

} // namespace
