// What SQL Server refuses of the statements its tools write around the data
// (identity inserts, constraints added afterwards, date parts in GROUP BY),
// with its numbers, on both targets. What they translate to, and the rows
// they give, are cases of GoldenDialectsTest.
#include "GoldenSchema.h"
#include "TranslatedDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptRefusals, WithSqlServersNumbers)
{
    TranslatedDatabase db;
    db.setUp(goldenSchema());
    const struct {
        const char* batch;
        long number;
        const char* message;
    } refused[] = {
        {"SET IDENTITY_INSERT MA_X ON", 8106,
         "Table 'MA_X' does not have the identity property. Cannot perform SET operation."},
        {"SET IDENTITY_INSERT NO_SUCH ON", 1088,
         "Cannot find the object \"NO_SUCH\" because it does not exist or you do not have permissions."},
        {"SET IDENTITY_INSERT MV_ALERTA MAYBE", 102, "Incorrect syntax near 'MAYBE'."},
        {"ALTER TABLE MA_X WITH CHECK", 102, "Incorrect syntax near 'CHECK'."},
        {"SET ROWCOUNT ten", 102, "Incorrect syntax near 'ten'."},
        {"SELECT DATEPART(year, FECHA) FROM TA_FERIADOS GROUP BY DATEPART(month, FECHA)", 8120,
         "Column 'TA_FERIADOS.FECHA' is invalid in the select list because it is not contained in either an aggregate "
         "function "
         "or the GROUP BY clause."},
    };
    for (const auto& r : refused) {
        for (const tsql::Target target : {tsql::Target::Sqlite, tsql::Target::Postgres}) {
            const tsql::Translation t = tsql::translate(QString::fromUtf8(r.batch), db, target);
            EXPECT_FALSE(t.ok) << r.batch;
            EXPECT_EQ(t.failure.nativeError, r.number) << r.batch;
            EXPECT_EQ(t.failure.message.toStdString(), r.message) << r.batch;
        }
    }
}

} // namespace
