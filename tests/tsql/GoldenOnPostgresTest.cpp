// Every golden case again, its PostgreSQL text run on a real server (when
// the tests have one) against the same schema and rows: the same rows, or a
// refusal where SQL Server refuses.
#include "GoldenCase.h"
#include "GoldenServer.h"

#include <QRegularExpression>
#include <memory>

namespace {

// The golden database on the server, made once for all cases: each case runs
// in a transaction that is rolled back.
GoldenServer& server()
{
    static GoldenServer s;
    return s;
}

// Identity columns count on from their table's largest value, whatever
// earlier cases took from the sequence and rolled back.
const char* const restartIdentities = R"(DO $$ DECLARE r record; BEGIN
  FOR r IN SELECT table_name, column_name FROM information_schema.columns WHERE is_identity = 'YES' AND table_schema = 'public' LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), coalesce((SELECT max(%I) FROM %I), 0) + 1, false)',
                   quote_ident(r.table_name), r.column_name, r.column_name, r.table_name);
  END LOOP;
END $$;
)";

// Values as both engines write them: NULL as psql's empty text, numbers
// without the trailing zeros of their scale.
QString normalised(QString rows)
{
    static const QRegularExpression zeros(QStringLiteral("(\\d)\\.(\\d*?)0+(?=$|[|;])"));
    static const QRegularExpression dot(QStringLiteral("(\\d)\\.(?=$|[|;])"));
    rows.replace(QStringLiteral("NULL"), QString());
    rows.replace(zeros, QStringLiteral("\\1.\\2"));
    rows.replace(dot, QStringLiteral("\\1"));
    return rows;
}

} // namespace

TEST_P(GoldenCase, GivesTheSameResultOnPostgres)
{
    if (PostgresServer::address().isEmpty())
        GTEST_SKIP() << "ZELTO_TEST_SERVER names no PostgreSQL server";
    const Golden& g = GetParam();
    GoldenServer& s = server();
    ASSERT_TRUE(s.loaded) << s.problem.toStdString();
    const QString expected = QString::fromUtf8(g.expected);
    const QString batch = QString::fromUtf8(g.batch);
    const tsql::Translation t = tsql::translate(batch, s.catalog, tsql::Target::Postgres);
    if (!t.ok) {
        // Refused before anything runs, as on the embedded engine.
        EXPECT_TRUE(expected.startsWith(QLatin1Char('#'))) << t.failure.message.toStdString();
        return;
    }
    QString script = PostgresServer::script(t);
    if (g.check && *g.check) {
        // The check knows what the batch made: both are translated as one,
        // and only the check's rows are compared.
        tsql::Translation c = tsql::translate(batch + QStringLiteral("\r\nGO\r\n") + QString::fromUtf8(g.check),
                                              s.catalog, tsql::Target::Postgres);
        ASSERT_TRUE(c.ok) << c.failure.message.toStdString();
        c.statements.erase(c.statements.begin(), c.statements.begin() + qsizetype(t.statements.size()));
        script = QStringLiteral("\\o /dev/null\n") + script + QStringLiteral("\\o\n") + PostgresServer::script(c);
    }
    const bool ownTransaction = PostgresServer::hasTransaction(t);
    // A batch with transactions of its own gets a database of its own; any
    // other runs in one that is rolled back.
    std::unique_ptr<GoldenServer> own = ownTransaction ? std::make_unique<GoldenServer>() : nullptr;
    const PostgresServer& pg = own ? own->pg : s.pg;
    const auto ran = own ? pg.run(script)
                         : pg.run(QStringLiteral("BEGIN;\n\\o /dev/null\n") + QString::fromLatin1(restartIdentities)
                                  + QStringLiteral("\\o\n") + script + QStringLiteral("ROLLBACK;\n"));
    if (expected.startsWith(QLatin1Char('#'))) {
        EXPECT_FALSE(ran.ok) << script.toStdString();
        return;
    }
    ASSERT_TRUE(ran.ok) << ran.errors.toStdString() << "\n" << script.toStdString();
    QString got = ran.output;
    if (got.endsWith(QLatin1Char('\n')))
        got.chop(1);
    got.replace(QLatin1Char('\n'), QLatin1Char(';'));
    EXPECT_EQ(normalised(got).toStdString(), normalised(expected).toStdString()) << script.toStdString();
}
