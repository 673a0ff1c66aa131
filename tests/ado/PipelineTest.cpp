#include "AdoTestUtil.h"

#include "platform/ado/ConnectionInternal.h"
#include "platform/engine/DatabaseEngine.h"
#include "platform/engine/ProviderFailure.h"
#include "platform/speaking/Pipeline.h"
#include "support/db/TestDatabase.h"

using namespace adotest;

namespace {

bool runQuietly(const ado::ConnectionPtr& c, const QString& text)
{
    return ado::executeEach(*c, text, [](ado::EachStatement&) {});
}

} // namespace

// Whatever the engine, a definition makes the connection forget the shapes
// it learned; changes of those shapes are translated afresh and store their
// own values.
TEST(Pipeline, LearnedShapesAreForgottenAfterAnyDefinition)
{
    const char* definitions[] = {
        "CREATE TABLE otra (a int NULL)",
        "CREATE INDEX ix_t_n ON t (n)",
        "ALTER TABLE t ADD extra int NULL",
    };
    for (const char* definition : definitions) {
        SCOPED_TRACE(definition);
        testsupport::TestDatabase db(QStringLiteral("CREATE TABLE t (id int PRIMARY KEY, n varchar(20) NULL)"));
        auto& c = db.connection();
        ado::speaking::Pipeline& pipeline = *c->pipeline();
        c->Execute(QStringLiteral("INSERT INTO t (id, n) VALUES (1, 'a')"));
        c->Execute(QStringLiteral("INSERT INTO t (id, n) VALUES (2, 'b')"));
        ASSERT_GE(pipeline.learnedShapes(), 1u);

        EXPECT_TRUE(runQuietly(c, QString::fromLatin1(definition)));
        EXPECT_EQ(pipeline.learnedShapes(), 0u);

        c->Execute(QStringLiteral("INSERT INTO t (id, n) VALUES (3, 'c')"));
        EXPECT_EQ(storedRows(c, QStringLiteral("SELECT id, n FROM t ORDER BY id")), QStringLiteral("1|a;2|b;3|c"));
    }
}

// A batch the translator refuses is SQL Server's error, reported by the
// provider of the engine that is open: a syntax error runs nothing, a missing
// table stops the batch at its own statement, after the ones before it ran.
TEST(Pipeline, RefusedBatchesNameTheEnginesProviderAndStopWhereSqlServerStops)
{
    struct Case {
        const char* batch;
        long native;
        long hresult;
        const char* stored;
    };
    const Case cases[] = {
        {"INSERT INTO t (id) VALUES (1)\nSELEC 1", 102, ado::hresult::ErrorsInCommand, "0"},
        {"INSERT INTO t (id) VALUES (1)\nSELECT * FROM nadie", 208, ado::hresult::NoTable, "1"},
    };
    testsupport::TestDatabase db(QStringLiteral("CREATE TABLE t (id int PRIMARY KEY)"));
    auto& c = db.connection();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.batch);
        EXPECT_FALSE(runQuietly(c, QString::fromLatin1(k.batch)));
        ASSERT_EQ(c->errors().Count(), 1);
        EXPECT_EQ(c->errors()[0].NativeError, k.native);
        EXPECT_EQ(c->errors()[0].Number, k.hresult);
        EXPECT_EQ(c->errors()[0].Source.toStdString(), c->databaseEngine()->providerName().toStdString());
        EXPECT_EQ(storedRows(c, QStringLiteral("SELECT count(*) FROM t")), QString::fromLatin1(k.stored));
        runQuietly(c, QStringLiteral("DELETE FROM t"));
    }
}
