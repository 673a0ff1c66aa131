// Names resolved when each statement of a batch runs, as SQL Server does: a
// table the batch names before it exists stops the batch at that statement
// (208) with what ran before it kept; a syntax error anywhere still stops
// the whole batch before anything runs.
#include "db/DbQueries.h"
#include "platform/variant/VbError.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct BatchCase {
    const char* name;
    const char* batch;
    bool inTransaction; // run inside BeginTrans; the check runs before RollbackTrans
    long error;         // SQL Server's number of the batch's error, 0 for none
    const char* message;
    const char* check; // a query run afterwards, and the value it gives
    const char* expected;
};

void PrintTo(const BatchCase& c, std::ostream* os)
{
    *os << c.name;
}

const char* const kMissing = "Invalid object name 'M_FALTA'.";

const BatchCase batchCases[] = {
    {"CreateThenInsertIntoTheNewTable",
     "CREATE TABLE M_NUEVA (X int)\nINSERT INTO M_NUEVA (X) VALUES (1)\nINSERT INTO M_NUEVA (X) VALUES (2)", false, 0,
     "", "SELECT SUM(X) FROM M_NUEVA", "3"},
    {"CreateStaysWhenALaterInsertNamesAMissingTable", "CREATE TABLE M_NUEVA (X int)\nINSERT INTO M_FALTA VALUES (1)",
     false, 208, kMissing, "SELECT COUNT(*) FROM M_NUEVA", "0"},
    {"AWrongColumnOfTheNewTableStopsTheBatchAfterTheCreate",
     "CREATE TABLE M_NUEVA (X int)\nINSERT INTO M_NUEVA (X) VALUES (1)\nINSERT INTO M_NUEVA (Y) VALUES (2)", false, 207,
     "Invalid column name 'Y'.", "SELECT SUM(X) FROM M_NUEVA", "1"},
    {"AWrongColumnOfAnExistingTableStopsTheWholeBatch",
     "INSERT INTO M_HAY (X) VALUES (1)\nINSERT INTO M_HAY (Y) VALUES (2)", false, 207, "Invalid column name 'Y'.",
     "SELECT COUNT(*) FROM M_HAY", "0"},
    {"StatementsBeforeTheMissingNameRunAndThoseAfterDoNot",
     "INSERT INTO M_HAY (X) VALUES (1)\nINSERT INTO M_FALTA VALUES (2)\nINSERT INTO M_HAY (X) VALUES (3)", false, 208,
     kMissing, "SELECT SUM(X) FROM M_HAY", "1"},
    {"AMissingNameFirstRunsNothing", "INSERT INTO M_FALTA VALUES (1)\nINSERT INTO M_HAY (X) VALUES (2)", false, 208,
     kMissing, "SELECT COUNT(*) FROM M_HAY", "0"},
    {"ASyntaxErrorStopsTheWholeBatch", "INSERT INTO M_HAY (X) VALUES (1)\nINSERT INTO M_HAY (X) VALUE (2)", false, 102,
     "Incorrect syntax near 'VALUE'.", "SELECT COUNT(*) FROM M_HAY", "0"},
    {"InsideATransactionNothingRuns", "INSERT INTO M_HAY (X) VALUES (1)\nINSERT INTO M_FALTA VALUES (2)", true, 208,
     kMissing, "SELECT COUNT(*) FROM M_HAY", "0"},
    {"ABatchThatBeginsATransactionRunsWholeOrNotAtAll",
     "BEGIN TRANSACTION\nINSERT INTO M_HAY (X) VALUES (1)\nINSERT INTO M_FALTA VALUES (2)\nCOMMIT TRANSACTION", false,
     208, kMissing, "SELECT COUNT(*) FROM M_HAY", "0"},
};

class BatchNames : public ::testing::TestWithParam<BatchCase> { };

TEST_P(BatchNames, AreResolvedWhenEachStatementRuns)
{
    const BatchCase& c = GetParam();
    testsupport::TestDatabase database{QStringLiteral("CREATE TABLE M_HAY (X int NULL)")};
    ado::Connection& db = *database.connection();
    if (c.inTransaction)
        db.BeginTrans();
    long error = 0;
    QString message;
    try {
        db.Execute(QString::fromUtf8(c.batch));
    } catch (const vb::VbError& e) {
        ASSERT_GE(db.errors().Count(), 1) << e.Description().toStdString();
        error = db.errors().Item(db.errors().Count() - 1).NativeError;
        message = e.Description();
    }
    EXPECT_EQ(error, c.error) << message.toStdString();
    if (c.error != 0) {
        EXPECT_EQ(db.errors().Count(), 1);
        EXPECT_EQ(message.toStdString(), std::string(c.message));
    }
    EXPECT_EQ(dbtest::text(db, QString::fromUtf8(c.check)).toStdString(), std::string(c.expected));
    if (c.inTransaction)
        db.RollbackTrans();
    // No transaction is left open by the batch: another connection writes.
    const ado::ConnectionPtr other = database.openAnother();
    other->Execute(QStringLiteral("INSERT INTO M_HAY (X) VALUES (100)"));
}

INSTANTIATE_TEST_SUITE_P(Batches, BatchNames, ::testing::ValuesIn(batchCases),
                         [](const ::testing::TestParamInfo<BatchCase>& p) { return std::string(p.param.name); });

} // namespace
