// An index whose name is taken: SQL Server's 2714 and text on both engines,
// not the engine's own words with no number.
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
        {"CREATE INDEX IX_M_T ON M_U (A)", "IX_M_T"},
        // SQL Server scopes index names by table; both engines keep them in
        // the space of tables (docs/embedded-engine.md).
        {"CREATE INDEX M_U ON M_T (B)", "M_U"},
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

} // namespace
