// An index whose name is taken on its own table: SQL Server's 2714 and text
// on both engines, not the engine's own words with no number. Index names
// are scoped by table, as on SQL Server: another table's index, or a table,
// of the same name leaves the name free.
#include "platform/ado/Recordset.h"
#include "platform/variant/VbError.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

const char* const kSchema = "CREATE TABLE M_T (A int NULL, B int NULL)\nGO\n"
                            "CREATE TABLE M_U (A int NULL)\nGO\n"
                            "CREATE INDEX IX_M_T ON M_T (A)\nGO\n";

TEST(TakenNames, AnIndexNameTakenIs2714)
{
    testsupport::TestDatabase db{QString::fromUtf8(kSchema)};
    ado::Connection& c = *db.connection();
    const struct {
        const char* statement;
        const char* name;
    } cases[] = {
        {"CREATE INDEX IX_M_T ON M_T (B)", "IX_M_T"},
    };
    for (const auto& k : cases) {
        ado::Error e;
        try {
            c.Execute(QString::fromUtf8(k.statement));
        } catch (const vb::VbError&) {
            e = c.errors().Item(0);
        }
        EXPECT_EQ(e.NativeError, 2714) << k.statement;
        EXPECT_EQ(e.SQLState.toStdString(), "42000") << k.statement;
        EXPECT_EQ(e.Description.toStdString(),
                  "There is already an object named '" + std::string(k.name) + "' in the database.")
            << k.statement;
    }
}

// Two tables with a unique index of the same name, and an index named like a
// table: each one is made, keeps its own rows unique, and is dropped by its
// table's name for it without touching the other.
TEST(TakenNames, IndexNamesAreScopedByTable)
{
    testsupport::TestDatabase db{QString::fromUtf8(kSchema)};
    ado::Connection& c = *db.connection();
    auto native = [&](const char* sql) {
        try {
            c.Execute(QString::fromUtf8(sql));
        } catch (const vb::VbError&) {
            return c.errors().Item(0).NativeError;
        }
        return 0L;
    };
    ASSERT_EQ(native("CREATE UNIQUE INDEX UX_A ON M_T (A)"), 0);
    ASSERT_EQ(native("CREATE UNIQUE INDEX UX_A ON [dbo].[M_U] (A)"), 0);
    ASSERT_EQ(native("CREATE INDEX M_U ON M_T (B)"), 0);
    ASSERT_EQ(native("CREATE INDEX IX_M_T ON M_U (A)"), 0);
    EXPECT_EQ(native("INSERT INTO M_T (A) VALUES (1)\nINSERT INTO M_U (A) VALUES (1)"), 0);
    EXPECT_NE(native("INSERT INTO M_T (A) VALUES (1)"), 0);
    EXPECT_NE(native("INSERT INTO M_U (A) VALUES (1)"), 0);
    // The second table's index goes, by either way of naming it; the first's stays.
    EXPECT_EQ(native("DROP INDEX M_U.UX_A"), 0);
    EXPECT_EQ(native("INSERT INTO M_U (A) VALUES (1)"), 0);
    EXPECT_NE(native("INSERT INTO M_T (A) VALUES (1)"), 0);
    EXPECT_EQ(native("DROP INDEX UX_A ON M_T"), 0);
    EXPECT_EQ(native("INSERT INTO M_T (A) VALUES (1)"), 0);
    EXPECT_EQ(native("DROP INDEX M_T.M_U"), 0);
    EXPECT_EQ(native("DROP INDEX M_U.IX_M_T"), 0);
    EXPECT_EQ(native("DROP INDEX M_T.IX_M_T"), 0);
    // Gone from both: made again under its own name.
    EXPECT_EQ(native("CREATE INDEX IX_M_T ON M_U (A)"), 0);
}

} // namespace
