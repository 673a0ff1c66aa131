// A single-line box's MaxLength limits what is typed, not what the program
// puts into it: a text set from code stays whole, and typing never makes the
// text longer than the limit or than it already is.

#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Simulate.h"
#include "platform/ui/TextBox.h"

#include <gtest/gtest.h>

TEST(TextoFijado, ALongTextSetFromCodeStaysWholeAndTypingKeepsTheLimit)
{
    ui::Form form(QStringLiteral("Prueba"), 6000, 3000);
    ui::TextBox caja(&form);
    caja.setMaxLength(5);
    caja.setText(QStringLiteral("abcdefgh"));
    EXPECT_EQ(caja.Text(), QStringLiteral("abcdefgh"));

    // At its end, nothing more goes in.
    caja.setSelStart(8);
    ui::TypeText(caja, QStringLiteral("x"));
    EXPECT_EQ(caja.Text(), QStringLiteral("abcdefgh"));
    // Shortened by typing, it does not grow back past what it holds.
    ui::PressKey(caja, ui::vbKeyBack);
    ui::PressKey(caja, ui::vbKeyBack);
    EXPECT_EQ(caja.Text(), QStringLiteral("abcdef"));
    ui::TypeText(caja, QStringLiteral("xyz"));
    EXPECT_EQ(caja.Text(), QStringLiteral("abcdef"));

    // A short text again: typing stops at MaxLength.
    caja.setText(QStringLiteral("ab"));
    caja.setSelStart(2);
    ui::TypeText(caja, QStringLiteral("cdefg"));
    EXPECT_EQ(caja.Text(), QStringLiteral("abcde"));

    // A limit set later does not cut what the box holds either.
    caja.setText(QStringLiteral("1234567890"));
    caja.setMaxLength(3);
    EXPECT_EQ(caja.Text(), QStringLiteral("1234567890"));
}
