#include "AdoTestUtil.h"

#include "platform/ado/ConnectionInternal.h"
#include "platform/speaking/Pipeline.h"
#include "support/db/TestDatabase.h"

using namespace adotest;

namespace {

struct Reported {
    bool changesRows = false;
    long changes = 0;
    long firstError = 0;
};

std::vector<Reported> eachOf(const ado::ConnectionPtr& c, const QString& text, bool& ok)
{
    std::vector<Reported> out;
    ok = ado::executeEach(*c, text, [&](ado::EachStatement& s) {
        out.push_back({s.changesRows, s.changes, s.errors.empty() ? 0 : s.errors.front().NativeError});
    });
    return out;
}

} // namespace

// Changes of one shape run statement by statement (as a tool that shows every
// result runs them) are reported one by one, with their own counts and
// errors, whether the statement was translated afresh or written from the
// shape the engine learned from an earlier one.
TEST(EachStatement, ChangesOfAKnownShapeAreReportedOneByOne)
{
    testsupport::TestDatabase db(QStringLiteral("CREATE TABLE t (id int PRIMARY KEY, n varchar(20) NULL)"));
    auto& c = db.connection();
    const std::size_t shapesBefore = c->pipeline()->learnedShapes();

    struct Case {
        const char* text;
        bool ok;
        long changes;
        long error;
    };
    const Case cases[] = {
        {"INSERT INTO t (id, n) VALUES (1, 'uno')", true, 1, 0},
        {"INSERT INTO t (id, n) VALUES (2, 'dos')", true, 1, 0},
        {"INSERT INTO t (id, n) VALUES (3, 'it''s')", true, 1, 0},
        {"INSERT INTO t (id, n) VALUES (2, 'otra vez')", false, 0, 2627},
        {"UPDATE t SET n = 'x' WHERE id = 1", true, 1, 0},
        {"UPDATE t SET n = 'y' WHERE id = 9", true, 0, 0},
        {"UPDATE t SET n = 'z' WHERE id = 3", true, 1, 0},
    };
    for (const Case& k : cases) {
        bool ok = false;
        const std::vector<Reported> reports = eachOf(c, QString::fromUtf8(k.text), ok);
        EXPECT_EQ(ok, k.ok) << k.text;
        ASSERT_EQ(reports.size(), 1u) << k.text;
        EXPECT_EQ(reports[0].changes, k.changes) << k.text;
        EXPECT_EQ(reports[0].firstError, k.error) << k.text;
        if (k.ok) {
            EXPECT_TRUE(reports[0].changesRows) << k.text;
        } else {
            EXPECT_EQ(c->errors()[0].NativeError, k.error) << k.text;
        }
    }
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT id, n FROM t ORDER BY id")), QStringLiteral("1|x;2|dos;3|z"));
    EXPECT_GE(c->pipeline()->learnedShapes(), shapesBefore + 2) << "the insert and the update shapes were learned";
}
