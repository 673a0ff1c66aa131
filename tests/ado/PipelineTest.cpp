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
// table or a definition refused as it runs stops the batch at its own
// statement, after the ones before it ran.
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
        // Definitions SQL Server refuses as they run: the statements before
        // them stay done; inside a transaction the batch runs whole or not at all.
        {"INSERT INTO t (id) VALUES (1)\nCREATE TABLE t (id int)\nINSERT INTO t (id) VALUES (2)", 2714,
         ado::hresult::ErrorsInCommand, "1"},
        {"CREATE TABLE u (id int, c1 AS (id * 2))\nINSERT INTO t (id) VALUES (1)\nALTER TABLE u ADD c2 AS (c1 * 2) "
         "PERSISTED\nINSERT INTO t (id) VALUES (2)",
         1759, ado::hresult::ErrorsInCommand, "1"},
        {"INSERT INTO t (id) VALUES (1)\nALTER TABLE nadie ADD x int", 4902, ado::hresult::ErrorsInCommand, "1"},
        {"INSERT INTO t (id) VALUES (1)\nDROP TABLE nadie", 3701, ado::hresult::ErrorsInCommand, "1"},
        {"BEGIN TRAN\nINSERT INTO t (id) VALUES (1)\nCREATE TABLE t (id int)\nCOMMIT", 2714,
         ado::hresult::ErrorsInCommand, "0"},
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

namespace {

// What each statement of a batch reported: its count or its errors' numbers.
QString reports(const ado::ConnectionPtr& c, const QString& batch)
{
    QStringList out;
    ado::executeEach(*c, batch, [&](ado::EachStatement& each) {
        QStringList errors;
        for (const ado::Error& e : each.errors)
            errors << QString::number(e.NativeError);
        out << (errors.isEmpty() ? QString::number(each.changes) : QStringLiteral("E") + errors.join(QLatin1Char(',')));
    });
    return out.join(QLatin1Char(' '));
}

// A batch written for the table "%1" run on "fresh": it starts with a
// comment, so it is never run from learned shapes.
QString fresh(const QString& text)
{
    return QStringLiteral("/* fresh */ ") + text.arg(QLatin1String("fresh"));
}

// Each batch on "learned" reports as on "fresh" (translated afresh) and runs
// from the shapes learned before: on the file always, on the server too
// when the shapes are the engine's own.
template <std::size_t N>
void expectLearnedAsFresh(const ado::ConnectionPtr& c, const QString (&batches)[N], bool alsoOnServer)
{
    ado::speaking::Pipeline& pipeline = *c->pipeline();
    for (const QString& batch : batches) {
        SCOPED_TRACE(batch.toStdString());
        const std::size_t runs = pipeline.batchesFromShapes();
        EXPECT_EQ(reports(c, batch.arg(QLatin1String("learned"))), reports(c, fresh(batch)));
        if (alsoOnServer || !testsupport::onServer()) {
            EXPECT_EQ(pipeline.batchesFromShapes(), runs + 1); // run from the learned shapes
        }
    }
}

} // namespace

// A batch of several changes (a script's run of INSERT statements) runs
// each of a learned shape from its learned form and each other one
// translated on its own, and stores and reports what the same batch
// translated afresh stores and reports, failures too. A batch that holds
// anything else is translated as a whole.
TEST(Pipeline, BatchesOfLearnedChangesStoreAndReportAsTranslatedAfresh)
{
    testsupport::TestDatabase db(
        QStringLiteral("CREATE TABLE learned (id int PRIMARY KEY, n varchar(6) NULL, d datetime NULL, m money NULL)\n"
                       "CREATE TABLE fresh (id int PRIMARY KEY, n varchar(6) NULL, d datetime NULL, m money NULL)"));
    auto& c = db.connection();
    ado::speaking::Pipeline& pipeline = *c->pipeline();
    const QString sample = QStringLiteral("INSERT INTO %1 (id, n, d, m) VALUES (101, 'ab', '01/02/2026', 2.5)\n"
                                          "INSERT INTO %1 VALUES (102, 'cd', '02/03/2026', 3.25)\n"
                                          "UPDATE %1 SET n = 'zz', m = 7.5 WHERE id = 101;\n"
                                          "DELETE FROM %1 WHERE id = 90");
    EXPECT_EQ(reports(c, sample.arg(QLatin1String("learned"))), QStringLiteral("1 1 1 0"));
    EXPECT_EQ(reports(c, fresh(sample)), QStringLiteral("1 1 1 0"));
    ASSERT_GE(pipeline.learnedShapes(), 4u);
    const std::size_t before = pipeline.batchesFromShapes();

    const QString batches[] = {
        // Plain rows, a quote and a comment inside the values, ";" between.
        QStringLiteral("INSERT INTO %1 (id, n, d, m) VALUES (11, 'it''s', '12/01/2025', 0.5);\n"
                       "INSERT INTO %1 VALUES (12, '/*x*/', '02/03/2026', 10.75)"),
        // A repeated key, a text too long and a date that is none, between
        // rows that are stored: each reported as it failed, the rest stored.
        QStringLiteral("INSERT INTO %1 (id, n, d, m) VALUES (13, 'ok', '03/01/2026', 1.5)\n"
                       "INSERT INTO %1 (id, n, d, m) VALUES (11, 'dup', '03/02/2026', 1.5)\n"
                       "INSERT INTO %1 (id, n, d, m) VALUES (14, 'toolong', '03/03/2026', 1.5)\n"
                       "INSERT INTO %1 (id, n, d, m) VALUES (15, 'bad', '13/45/2026', 1.5)\n"
                       "UPDATE %1 SET n = 'up', m = 9.5 WHERE id = 13\n"
                       "DELETE FROM %1 WHERE id = 12"),
        // Shapes not learned yet among learned ones: translated on their own,
        // a failing one too.
        QStringLiteral("INSERT INTO %1 (id, n, d, m) VALUES (16, 'six', '03/04/2026', 6.5)\n"
                       "UPDATE %1 SET m = m + 1 WHERE id = 16\n"
                       "INSERT INTO %1 (id) VALUES (16)\n"
                       "INSERT INTO %1 (id, n, d, m) VALUES (17, 'seven', '03/05/2026', 7.5)"),
        // A run of one-row inserts (the server sends it as one text): a
        // failing one first, in the middle and last, each followed by rows
        // stored; an insert of two rows in between.
        QStringLiteral("INSERT INTO %1 (id, n, d, m) VALUES (11, 'first', '03/06/2026', 1)\n"
                       "INSERT INTO %1 (id, n, d, m) VALUES (18, 'a', '03/07/2026', 2)\n"
                       "INSERT INTO %1 (id, n, d, m) VALUES (19, 'b', '03/08/2026', 3)\n"
                       "INSERT INTO %1 (id, n, d, m) VALUES (18, 'again', '03/09/2026', 4)\n"
                       "INSERT INTO %1 (id, n, d, m) VALUES (20, 'c', '03/10/2026', 5)\n"
                       "INSERT INTO %1 (id, n) VALUES (21, 'x'), (22, 'y')\n"
                       "INSERT INTO %1 (id, n, d, m) VALUES (23, 'd', '03/11/2026', 6)\n"
                       "INSERT INTO %1 (id, n, d, m) VALUES (20, 'last', '03/12/2026', 7)"),
    };
    expectLearnedAsFresh(c, batches, true);
    EXPECT_EQ(pipeline.batchesFromShapes(), before + 4);
    const QString rows = QStringLiteral("SELECT id, n, d, m FROM %1 ORDER BY id");
    EXPECT_EQ(storedRows(c, rows.arg(QLatin1String("learned"))).toStdString(),
              storedRows(c, rows.arg(QLatin1String("fresh"))).toStdString());
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT id, n FROM learned ORDER BY id")),
              QStringLiteral("11|it's;13|up;16|six;17|seven;18|a;19|b;20|c;21|x;22|y;23|d;101|zz;102|cd"));

    // Changes of shapes not learned yet: each translated on its own.
    const std::size_t runs = pipeline.batchesFromShapes();
    EXPECT_EQ(
        reports(c, QStringLiteral("UPDATE learned SET n = 'q' WHERE id = 11\nDELETE FROM learned WHERE n = 'none'")),
        QStringLiteral("1 0"));
    EXPECT_EQ(pipeline.batchesFromShapes(), runs + 1);
    // Anything else in the batch: translated whole, and the query after the
    // change answers.
    int results = 0;
    ado::executeEach(
        *c, QStringLiteral("UPDATE learned SET n = 'r', m = 8.5 WHERE id = 13\nSELECT n FROM learned WHERE id = 13"),
        [&](ado::EachStatement& each) { results += each.rows ? 1 : 0; });
    EXPECT_EQ(results, 1);
    EXPECT_EQ(pipeline.batchesFromShapes(), runs + 1);
}

// Binary values 0x... are values of a shape like numbers and texts: odd
// digits, small letters, an empty value, one too long for its column and
// one compared in a WHERE store and report as a fresh translation does.
TEST(Pipeline, BinaryValuesOfALearnedShapeStoreAsTranslatedAfresh)
{
    testsupport::TestDatabase db(
        QStringLiteral("CREATE TABLE learned (id int PRIMARY KEY, b varbinary(3) NULL, p image NULL)\n"
                       "CREATE TABLE fresh (id int PRIMARY KEY, b varbinary(3) NULL, p image NULL)"));
    auto& c = db.connection();
    const QString sample = QStringLiteral("INSERT INTO %1 VALUES (1, 0xAB, 0x0102)\n"
                                          "INSERT INTO %1 VALUES (2, 0xCDEF, 0x030405)\n"
                                          "UPDATE %1 SET p = 0x0A0B WHERE b = 0xCDEF");
    EXPECT_EQ(reports(c, sample.arg(QLatin1String("learned"))), reports(c, fresh(sample)));
    const QString batches[] = {
        QStringLiteral("INSERT INTO %1 VALUES (3, 0xABC, 0x00ff10)\nINSERT INTO %1 VALUES (4, 0xdead, 0x)"),
        QStringLiteral("INSERT INTO %1 VALUES (5, 0x0102030405, 0x01)\nINSERT INTO %1 VALUES (6, 0x, 0xFFFFFFFF)"),
        QStringLiteral("INSERT INTO %1 VALUES (7, 0x7F, 0x1)\nUPDATE %1 SET p = 0xBEEF WHERE b = 0xabc"),
    };
    expectLearnedAsFresh(c, batches, false);
    const QString rows = QStringLiteral("SELECT id, b, DATALENGTH(b), p, DATALENGTH(p) FROM %1 ORDER BY id");
    const QString learned = storedRows(c, rows.arg(QLatin1String("learned")));
    EXPECT_EQ(learned.toStdString(), storedRows(c, rows.arg(QLatin1String("fresh"))).toStdString());
    // Each value as SQL Server stores it (an odd first digit read as 0 and
    // that digit; the value too long for its column is left to the
    // comparison above).
    if (!testsupport::onServer()) {
        EXPECT_EQ(rawValue(c,
                           "SELECT group_concat(id || ':' || hex(b) || ':' || hex(p), ' ') FROM learned "
                           "WHERE id <> 5"),
                  "1:AB:0102 2:CDEF:0A0B 3:0ABC:BEEF 4:DEAD: 6::FFFFFFFF 7:7F:01");
    }
}

// Values of the fine date types, written with the digits of their column
// after them, are values of a learned shape too: datetime2(n), time(n) and
// datetimeoffset(n) rows (a value the same as those digits among them)
// store and report as a fresh translation does.
TEST(Pipeline, FineDateValuesOfALearnedShapeStoreAsTranslatedAfresh)
{
    const QString table
        = QStringLiteral("CREATE TABLE %1 (id int PRIMARY KEY, a datetime2(7) NULL, b datetime2(2) NULL, "
                         "t time(3) NULL, o datetimeoffset(4) NULL, q decimal(18,4) NULL)");
    testsupport::TestDatabase db(table.arg(QLatin1String("learned")) + QLatin1Char('\n')
                                 + table.arg(QLatin1String("fresh")));
    auto& c = db.connection();
    ado::speaking::Pipeline& pipeline = *c->pipeline();
    const QString sample
        = QStringLiteral("INSERT INTO %1 (id, a, b, t, o, q) VALUES (5, '2026-02-06 01:05:00.0039595', "
                         "'2026-02-06 01:05:00.125', '10:20:30.1234', '2026-02-06 01:05:00.12345 -03:00', 5.0185)\n"
                         "UPDATE %1 SET a = '2026-03-01 00:00:00.5', t = '23:59:59.9999' WHERE id = 5");
    const std::size_t shapes = pipeline.learnedShapes();
    EXPECT_EQ(reports(c, sample.arg(QLatin1String("learned"))), reports(c, fresh(sample)));
    if (!testsupport::onServer()) {
        EXPECT_EQ(pipeline.learnedShapes(), shapes + 2); // the insert and the update
    }
    const QString batches[] = {
        QStringLiteral("INSERT INTO %1 (id, a, b, t, o, q) VALUES (2, '2026-12-31 23:59:59.9999999', "
                       "'2026-12-31 23:59:59.999', '00:00:00', '2026-01-01 00:00:00 +14:00', 105.0455)\n"
                       "INSERT INTO %1 (id, a, b, t, o, q) VALUES (3, '1900-01-01', '2026-07-07 07:07:07.007', "
                       "'07:07:07.0075', '2026-07-07 07:07:07.77777 +07:00', 7)"),
        QStringLiteral("INSERT INTO %1 (id, a, b, t, o, q) VALUES (7, '2026-02-06 01:05:00.7', "
                       "'2026-02-06 01:05:00.994', '12:00:00.0005', '2026-02-06 01:05:00 -00:00', 2)\n"
                       "UPDATE %1 SET b = '2026-03-01 00:00:00.555', t = '01:02:03.4567' WHERE id = 2\n"
                       "INSERT INTO %1 (id, a, b, t, o, q) VALUES (8, 'no date', NULL, NULL, NULL, NULL)"),
    };
    expectLearnedAsFresh(c, batches, false);
    const QString rows = QStringLiteral("SELECT id, CONVERT(varchar(27), a, 121), CONVERT(varchar(22), b, 121), "
                                        "CONVERT(varchar(16), t, 114), CAST(o AS varchar(40)), q FROM %1 ORDER BY id");
    const QString learned = storedRows(c, rows.arg(QLatin1String("learned")));
    EXPECT_EQ(learned.toStdString(), storedRows(c, rows.arg(QLatin1String("fresh"))).toStdString());
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT COUNT(*) FROM learned")), QStringLiteral("4"));
}

// A value a statement holds twice (a number, a text with and without N, a
// date that one column keeps as written and another reads as a date) is part
// of its shape: statements repeating their values in the same places run
// from one learned form, store and report as translated afresh, a failing
// one among them too.
TEST(Pipeline, ValuesHeldTwiceInAStatementStoreAsTranslatedAfresh)
{
    testsupport::TestDatabase db(
        QStringLiteral("CREATE TABLE learned (id int PRIMARY KEY, k int NULL, n varchar(10) NULL, w nvarchar(10) NULL, "
                       "d datetime NULL)\n"
                       "CREATE TABLE fresh (id int PRIMARY KEY, k int NULL, n varchar(10) NULL, w nvarchar(10) NULL, "
                       "d datetime NULL)"));
    auto& c = db.connection();
    ado::speaking::Pipeline& pipeline = *c->pipeline();
    const QString sample = QStringLiteral("INSERT INTO %1 VALUES (1, 1, 'ab', N'ab', '01/02/2026')\n"
                                          "INSERT INTO %1 VALUES (2, 5, '01/02/2026', N'x', '01/02/2026')\n"
                                          "UPDATE %1 SET k = 2 WHERE id = 2");
    EXPECT_EQ(reports(c, sample.arg(QLatin1String("learned"))), reports(c, fresh(sample)));
    // The first row's shape is learned with the update's (the second row's
    // date is kept as written in one column and read in the other: no form
    // is learned from it).
    EXPECT_GE(pipeline.learnedShapes(), 3u);
    const QString batches[] = {
        QStringLiteral("INSERT INTO %1 VALUES (3, 3, 'cd', N'cd', '03/04/2026')\n"
                       "INSERT INTO %1 VALUES (4, 9, '05/06/2026', N'y', '05/06/2026')\n"
                       "UPDATE %1 SET k = 4 WHERE id = 4"),
        // A repeated key among rows stored, and rows whose values differ
        // where the sample's were the same.
        QStringLiteral("INSERT INTO %1 VALUES (5, 5, 'ef', N'ef', '07/08/2026')\n"
                       "INSERT INTO %1 VALUES (3, 3, 'gh', N'gh', '07/09/2026')\n"
                       "INSERT INTO %1 VALUES (6, 7, 'ij', N'kl', '07/10/2026')\n"
                       "UPDATE %1 SET k = 6 WHERE id = 5"),
    };
    expectLearnedAsFresh(c, batches, true);
    const QString rows = QStringLiteral("SELECT id, k, n, w, d FROM %1 ORDER BY id");
    EXPECT_EQ(storedRows(c, rows.arg(QLatin1String("learned"))).toStdString(),
              storedRows(c, rows.arg(QLatin1String("fresh"))).toStdString());
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT id, k, n, w FROM learned ORDER BY id")),
              QStringLiteral("1|1|ab|ab;2|2|01/02/2026|x;3|3|cd|cd;4|4|05/06/2026|y;5|6|ef|ef;6|7|ij|kl"));
}

// An empty text for a char(n) column, stored as its spaces: rows of the
// shape, the empty texts where the sample has them, store and report as a
// fresh translation does, from the learned form.
TEST(Pipeline, EmptyTextsOfFixedLengthStoreAsTranslatedAfresh)
{
    testsupport::TestDatabase db(QStringLiteral(
        "CREATE TABLE learned (id int PRIMARY KEY, c char(3) NOT NULL, n nchar(2) NULL, v varchar(3) NULL)\n"
        "CREATE TABLE fresh (id int PRIMARY KEY, c char(3) NOT NULL, n nchar(2) NULL, v varchar(3) NULL)"));
    auto& c = db.connection();
    ado::speaking::Pipeline& pipeline = *c->pipeline();
    const auto fresh
        = [](const QString& text) { return QStringLiteral("/* fresh */ ") + text.arg(QLatin1String("fresh")); };
    const QString sample = QStringLiteral("INSERT INTO %1 VALUES (1, '', N'', 'a')\n"
                                          "INSERT INTO %1 VALUES (2, 'b', N'', '')");
    EXPECT_EQ(reports(c, sample.arg(QLatin1String("learned"))), reports(c, fresh(sample)));
    const QString batch = QStringLiteral("INSERT INTO %1 VALUES (3, '', N'', 'c')\n"
                                         "INSERT INTO %1 VALUES (1, '', N'', 'dup')\n"
                                         "INSERT INTO %1 VALUES (4, '', N'', 'long')\n"
                                         "INSERT INTO %1 VALUES (5, 'e', N'', '')\n"
                                         "INSERT INTO %1 VALUES (6, '', N'', '')");
    const std::size_t runs = pipeline.batchesFromShapes();
    EXPECT_EQ(reports(c, batch.arg(QLatin1String("learned"))), reports(c, fresh(batch)));
    EXPECT_EQ(pipeline.batchesFromShapes(), runs + 1);
    const QString rows = QStringLiteral("SELECT id, c, n, v, LEN(c), LEN(n) FROM %1 ORDER BY id");
    EXPECT_EQ(storedRows(c, rows.arg(QLatin1String("learned"))).toStdString(),
              storedRows(c, rows.arg(QLatin1String("fresh"))).toStdString());
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT id, v FROM learned ORDER BY id")),
              QStringLiteral("1|a;2|;3|c;5|;6|"));
}

// Money constants keep every digit, whatever currency sign SQL Server takes
// before them ($, €, £, ¥ ...), with a sign, without whole units, and up to
// money's largest value; a decimal of more digits than a double holds too.
// Each row is stored as SQL Server stores it, from a fresh translation
// and from the learned form of several rows of one shape (a form learned
// from a short amount takes long ones after it).
TEST(Pipeline, MoneyAndLongDecimalConstantsKeepEveryDigit)
{
    const QString table = QStringLiteral("CREATE TABLE %1 (id int PRIMARY KEY, m money NULL, d decimal(38,4) NULL)");
    testsupport::TestDatabase db(table.arg(QLatin1String("learned")) + QLatin1Char('\n')
                                 + table.arg(QLatin1String("fresh")));
    auto& c = db.connection();
    struct Case {
        const char* money;  // as written in the statement
        const char* number; // the same amount without a sign
        const char* stored; // as SQL Server keeps it (money's four decimals)
    };
    const Case cases[] = {
        {"$1.5", "1.5", "1.5000"},
        {"$12345678901234.5678", "12345678901234.5678", "12345678901234.5678"},
        {"$99999999999999.9999", "99999999999999.9999", "99999999999999.9999"},
        {"$900000000000000.01", "900000000000000.01", "900000000000000.0100"},
        {"$922337203685477.5807", "922337203685477.5807", "922337203685477.5807"},
        {"-$922337203685477.5807", "-922337203685477.5807", "-922337203685477.5807"},
        {"-$5", "-5", "-5.0000"},
        {"$.5", ".5", "0.5000"},
        {"+$4", "+4", "4.0000"},
        {"\u20AC12345678901234.5677", "12345678901234.5677", "12345678901234.5677"},
        {"\u00A33.25", "3.25", "3.2500"},
        {"\u00A57", "7", "7.0000"},
        {"\u20A9.0001", ".0001", "0.0001"},
        {"\uFF04100", "100", "100.0000"},
    };
    const QString row = QStringLiteral("INSERT INTO %1 (id, m, d) VALUES (%2, %3, %4)\n");
    QString batch;
    QString expected;
    int id = 0;
    for (const Case& k : cases) {
        ++id;
        batch
            += row.arg(QStringLiteral("%1"), QString::number(id), QString::fromUtf8(k.money), QLatin1String(k.number));
        expected += QStringLiteral("%1|%2|%2;").arg(id).arg(QLatin1String(k.stored));
    }
    expected.chop(1);
    // Twice: translated statement by statement the first time, from the
    // forms learned then the second.
    const QString rows
        = QStringLiteral("SELECT id, CONVERT(varchar(30), m, 2), CAST(d AS varchar(45)) FROM %1 ORDER BY id");
    ado::speaking::Pipeline& pipeline = *c->pipeline();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const std::size_t runs = pipeline.batchesFromShapes();
        EXPECT_EQ(reports(c, batch.arg(QLatin1String("learned"))), reports(c, fresh(batch)));
        if (pass == 1 && !testsupport::onServer()) {
            EXPECT_EQ(pipeline.batchesFromShapes(), runs + 1);
        }
        EXPECT_EQ(storedRows(c, rows.arg(QLatin1String("learned"))).toStdString(), expected.toStdString());
        EXPECT_EQ(storedRows(c, rows.arg(QLatin1String("fresh"))).toStdString(), expected.toStdString());
        reports(c, QStringLiteral("DELETE FROM learned\nDELETE FROM fresh"));
    }
    // Beyond money's range, as SQL Server refuses it.
    EXPECT_EQ(reports(c, QStringLiteral("INSERT INTO learned (id, m) VALUES (99, $922337203685477.5808)")),
              QStringLiteral("E8115"));
}

// Blanks beyond a text column's size are cut without a word, as SQL Server
// cuts them (char(n), nchar(n), varchar(n), nvarchar(n)); any other
// character beyond it is refused (8152). Rows of one shape in one batch,
// the first with blanks that fit: each stored as SQL Server stores it, from
// the learned form and translated afresh alike. The server keeps no blanks
// at the end of a text, so it is held only to the rows that keep none.
TEST(Pipeline, BlanksBeyondATextColumnsSizeAreCut)
{
    const QString table = QStringLiteral(
        "CREATE TABLE %1 (id int PRIMARY KEY, c char(5) NULL, n nchar(3) NULL, v varchar(3) NULL, w nvarchar(3) NULL)");
    testsupport::TestDatabase db(table.arg(QLatin1String("learned")) + QLatin1Char('\n')
                                 + table.arg(QLatin1String("fresh")));
    auto& c = db.connection();
    struct Case {
        const char* values; // c, n, v, w as written
        const char* stored; // LEN of each value with an x after it, as SQL Server stores it, or the error
        bool keepsBlanks;   // a value that keeps blanks at its end
    };
    const Case cases[] = {
        {"'ab', N'a ', 'ab ', N'ab '", "6|4|4|4", true},
        {"'abcde   ', N'xyz  ', 'abc   ', N'abc    '", "6|4|4|4", false},
        {"'fghij ', N'uvw ', 'xyz ', N'rst  '", "6|4|4|4", false},
        {"'abcd ', N'xy ', 'a  ', N'z  '", "6|4|4|4", true},
        {"'abcdef', N'x', 'a', N'b'", "E8152", false},
        {"'ab   c ', N'x', 'a', N'b'", "E8152", false},
        {"'ab', N'xyzw', 'a', N'b'", "E8152", false},
        {"'ab', N'x', 'a bc', N'b'", "E8152", false},
        {"'abcde', N'xyz', 'abc', N'a b  '", "6|4|4|4", false},
    };
    QString batch;
    QString expectedReports;
    QString expectedRows;
    int id = 0;
    for (const Case& k : cases) {
        ++id;
        batch += QStringLiteral("INSERT INTO %1 (id, c, n, v, w) VALUES (%2, %3)\n")
                     .arg(QStringLiteral("%1"), QString::number(id), QLatin1String(k.values));
        const bool refused = k.stored[0] == 'E';
        expectedReports += refused ? QStringLiteral("E8152,3621 ") : QStringLiteral("1 ");
        if (!refused && (!k.keepsBlanks || !testsupport::onServer()))
            expectedRows += QStringLiteral("%1|%2;").arg(id).arg(QLatin1String(k.stored));
    }
    expectedReports.chop(1);
    expectedRows.chop(1);
    const QString rows = QStringLiteral(
        "SELECT id, LEN(c + 'x'), LEN(n + N'x'), LEN(v + 'x'), LEN(w + N'x') FROM %1 WHERE id IN (%2) ORDER BY id");
    QStringList ids;
    for (const QString& r : expectedRows.split(QLatin1Char(';')))
        ids << r.section(QLatin1Char('|'), 0, 0);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(reports(c, batch.arg(QLatin1String("learned"))).toStdString(), expectedReports.toStdString());
        EXPECT_EQ(reports(c, fresh(batch)).toStdString(), expectedReports.toStdString());
        for (const char* name : {"learned", "fresh"}) {
            EXPECT_EQ(storedRows(c, rows.arg(QLatin1String(name), ids.join(QLatin1Char(',')))).toStdString(),
                      expectedRows.toStdString())
                << name;
        }
        reports(c, QStringLiteral("DELETE FROM learned\nDELETE FROM fresh"));
    }
    // An update cuts them too.
    reports(c, QStringLiteral("INSERT INTO learned (id) VALUES (1)"));
    EXPECT_EQ(reports(c, QStringLiteral("UPDATE learned SET c = 'vwxyz  ', n = N'abc ', v = 'pqr ' WHERE id = 1")),
              QStringLiteral("1"));
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT LEN(c + 'x'), LEN(n + N'x'), LEN(v + 'x') FROM learned")),
              QStringLiteral("6|4|4"));
}

// A number constant written into a text column is stored as SQL Server
// writes it as text: a decimal with its own scale, a float in style 0 (at
// most six digits, an exponent when it needs one); a CAST gives the same.
// Rows of one shape in one batch, from the learned form and afresh alike.
TEST(Pipeline, NumberConstantsIntoTextColumnsAreTheirTextAsSqlServerWritesIt)
{
    const QString table
        = QStringLiteral("CREATE TABLE %1 (id int PRIMARY KEY, v varchar(30) NULL, w nvarchar(30) NULL)");
    testsupport::TestDatabase db(table.arg(QLatin1String("learned")) + QLatin1Char('\n')
                                 + table.arg(QLatin1String("fresh")));
    auto& c = db.connection();
    struct Case {
        const char* number; // as written
        const char* text;   // as SQL Server stores it
    };
    const Case cases[] = {
        {"1.50", "1.50"},
        {"2.25", "2.25"},
        {".5", "0.5"},
        {"007.250", "7.250"},
        {"123456789012345678901.50", "123456789012345678901.50"},
        {"1.0e0", "1"},
        {"2.5E0", "2.5"},
        {"1.5e10", "1.5e+010"},
        {"123456.7e0", "123457"},
        {"12", "12"},
    };
    QString batch;
    QString expected;
    QString casts;
    int id = 0;
    for (const Case& k : cases) {
        ++id;
        batch += QStringLiteral("INSERT INTO %1 (id, v, w) VALUES (%2, %3, %3)\n")
                     .arg(QStringLiteral("%1"), QString::number(id), QLatin1String(k.number));
        expected += QStringLiteral("%1|%2|%2;").arg(id).arg(QLatin1String(k.text));
        casts += QStringLiteral("%1CAST(%2 AS varchar(30))")
                     .arg(casts.isEmpty() ? QString() : QStringLiteral(", "), QLatin1String(k.number));
    }
    expected.chop(1);
    const QString rows = QStringLiteral("SELECT id, v, w FROM %1 ORDER BY id");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(reports(c, batch.arg(QLatin1String("learned"))), reports(c, fresh(batch)));
        EXPECT_EQ(storedRows(c, rows.arg(QLatin1String("learned"))).toStdString(), expected.toStdString());
        EXPECT_EQ(storedRows(c, rows.arg(QLatin1String("fresh"))).toStdString(), expected.toStdString());
        reports(c, QStringLiteral("DELETE FROM learned\nDELETE FROM fresh"));
    }
    QStringList texts;
    for (const Case& k : cases)
        texts << QLatin1String(k.text);
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT ") + casts).toStdString(),
              texts.join(QLatin1Char('|')).toStdString());
}

// A binary value written into a text column is its bytes read as text, as
// SQL Server reads them: the code page's characters for char and varchar,
// UTF-16LE for nchar and nvarchar; one too long for its column is refused.
TEST(Pipeline, BinaryValuesIntoTextColumnsAreTheirBytesReadAsText)
{
    const QString table
        = QStringLiteral("CREATE TABLE %1 (id int PRIMARY KEY, v varchar(4) NULL, w nvarchar(4) NULL, c char(3) NULL)");
    testsupport::TestDatabase db(table.arg(QLatin1String("learned")) + QLatin1Char('\n')
                                 + table.arg(QLatin1String("fresh")));
    auto& c = db.connection();
    const QString batch
        = QStringLiteral("INSERT INTO %1 (id, v, w, c) VALUES (1, 0x41, 0x4100, 0x424344)\n"
                         "INSERT INTO %1 (id, v, w, c) VALUES (2, 0x616263, 0x61006200, 0x78797A)\n"
                         "INSERT INTO %1 (id, v, w, c) VALUES (3, 0x4142434445, 0x4100, 0x41)\n"
                         "INSERT INTO %1 (id, v, w, c) VALUES (4, 0x31, 0x410042004300440045004600, 0x41)");
    const QString rows
        = QStringLiteral("SELECT id, v, DATALENGTH(v), w, DATALENGTH(w), LEN(c + 'x') FROM %1 ORDER BY id");
    EXPECT_EQ(reports(c, batch.arg(QLatin1String("learned"))), QStringLiteral("1 1 E8152,3621 E8152,3621"));
    EXPECT_EQ(reports(c, fresh(batch)), QStringLiteral("1 1 E8152,3621 E8152,3621"));
    for (const char* name : {"learned", "fresh"}) {
        EXPECT_EQ(storedRows(c, rows.arg(QLatin1String(name))), QStringLiteral("1|A|1|A|2|4;2|abc|3|ab|4|4")) << name;
    }
}
