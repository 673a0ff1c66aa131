// The names of indexes kept under their table's form, as a listing shows
// them: the user's name back, whatever the case of the table's name.
#include "platform/tsql/Names.h"

#include <gtest/gtest.h>

namespace {

TEST(IndexNames, AreShownUnderTheUsersName)
{
    const struct {
        const char* table;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"MA_X", "MA_X$IX_NOMBRE", "IX_NOMBRE"},
        {"ma_x", "MA_X$IX_NOMBRE", "IX_NOMBRE"},
        {"MA_X", "IX_NOMBRE", "IX_NOMBRE"},
        {"MA_X", "MA_XY$IX", "MA_XY$IX"},
        {"MA_X", "MA_X$", "MA_X$"},
        {"MA_X", "OTRA$IX", "OTRA$IX"},
        {"T$1", "T$1$IX$2", "IX$2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tsql::shownIndexName(QString::fromUtf8(c.table), QString::fromUtf8(c.stored)).toStdString(), c.shown)
            << c.table << " " << c.stored;
        if (std::string(c.shown) != c.stored) {
            EXPECT_EQ(
                tsql::storedIndexName(QString::fromUtf8(c.table), QString::fromUtf8(c.shown)).toUpper().toStdString(),
                QString::fromUtf8(c.stored).toUpper().toStdString());
        }
    }
}

} // namespace
