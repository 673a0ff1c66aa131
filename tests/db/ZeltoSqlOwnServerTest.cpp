// zelto-sql on a PostgreSQL server of the test's own (the shared test server
// is never stopped nor limited), run once, on the server run: a server
// stopped as by a crash and started again while it runs (every statement it
// was given is either stored and counted, or reported as failed or in doubt;
// none goes without a word), and a server that takes no more connections.
#include "support/TestServer.h"
#include "support/db/PrivateCluster.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 60000; // a generous bound for a busy machine

class ZeltoSqlOwnServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::onServer())
            GTEST_SKIP() << "a PostgreSQL server's restart: run on the server run";
        QString whyNot;
        cluster = testsupport::PrivateCluster::start(whyNot);
        if (!cluster)
            GTEST_SKIP() << whyNot.toStdString();
    }

    QStringList serverArguments(const QString& database) const
    {
        return {QStringLiteral("--server"), cluster->server(), QStringLiteral("--database"), database,
                QStringLiteral("--user"),   cluster->user(),   QStringLiteral("--create")};
    }

    // Reads the program's output until it holds text, or the bound passes.
    static bool waitFor(QProcess& p, QString& output, const QString& text)
    {
        QDeadlineTimer deadline(kWaitMs);
        while (!output.contains(text)) {
            if (deadline.hasExpired() || p.state() == QProcess::NotRunning)
                return false;
            p.waitForReadyRead(1000);
            output += QString::fromUtf8(p.readAllStandardOutput());
        }
        return true;
    }

    // The statements whose outcome the output tells: counted, failed or in doubt.
    static int outcomes(const QString& output)
    {
        static const QRegularExpression told(QStringLiteral("^(\\(1 rows affected\\)|ERROR |EN DUDA línea \\d+)"),
                                             QRegularExpression::MultilineOption);
        return int(output.count(told));
    }

    static bool waitForOutcomes(QProcess& p, QString& output, int count)
    {
        QDeadlineTimer deadline(kWaitMs);
        while (outcomes(output) < count) {
            if (deadline.hasExpired() || p.state() == QProcess::NotRunning)
                return false;
            p.waitForReadyRead(1000);
            output += QString::fromUtf8(p.readAllStandardOutput());
        }
        return true;
    }

    static QString finish(QProcess& p, QString output)
    {
        p.closeWriteChannel();
        if (!p.waitForFinished(kWaitMs))
            p.kill();
        p.waitForFinished();
        return output + QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    }

    std::set<int> storedValues(const QString& database) const
    {
        std::set<int> values;
        const QString rows = cluster->psql(QStringLiteral("SELECT a FROM t ORDER BY a"), database);
        for (const QString& v : rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            values.insert(v.trimmed().toInt());
        return values;
    }

    std::unique_ptr<testsupport::PrivateCluster> cluster;
};

// Batches fed one at a time, the server crashed after the fifth and started
// again after the sixth failed: each INSERT is stored and counted, or
// reported as failed or in doubt.
TEST_F(ZeltoSqlOwnServer, EveryBatchIsStoredOrReportedAcrossARestart)
{
    QProcess p;
    p.start(QStringLiteral(ZELTO_SQL_PROGRAM), serverArguments(QStringLiteral("reinicio")));
    ASSERT_TRUE(p.waitForStarted(kWaitMs));
    QString output;
    p.write("CREATE TABLE t (a int)\nGO\n"); // line 1
    for (int n = 1; n <= 5; ++n) {
        p.write(QStringLiteral("INSERT INTO t (a) VALUES (%1)\nGO\n").arg(n).toUtf8());
        ASSERT_TRUE(waitFor(p, output, QStringLiteral("(1 rows affected)\n").repeated(n))) << output.toStdString();
    }
    ASSERT_TRUE(cluster->stopImmediately());
    // The sixth meets the server away: the server is started again once the
    // program has given its outcome.
    p.write("INSERT INTO t (a) VALUES (6)\nGO\n");
    ASSERT_TRUE(waitForOutcomes(p, output, 6)) << output.toStdString();
    ASSERT_TRUE(cluster->startAgain());
    for (int n = 7; n <= 10; ++n)
        p.write(QStringLiteral("INSERT INTO t (a) VALUES (%1)\nGO\n").arg(n).toUtf8());
    output = finish(p, output);

    const std::set<int> stored = storedValues(QStringLiteral("reinicio"));
    const int counted = int(output.count(QStringLiteral("(1 rows affected)")));
    const int failed
        = int(output.count(QRegularExpression(QStringLiteral("^ERROR "), QRegularExpression::MultilineOption)));
    const int inDoubt = int(
        output.count(QRegularExpression(QStringLiteral("^EN DUDA línea \\d+: "), QRegularExpression::MultilineOption)));
    // Each of the ten is counted, failed or in doubt; what is stored is what
    // was counted, and at most the ones in doubt besides.
    EXPECT_EQ(counted + failed + inDoubt, 10) << output.toStdString();
    EXPECT_GE(int(stored.size()), counted) << output.toStdString();
    EXPECT_LE(int(stored.size()), counted + inDoubt) << output.toStdString();
    EXPECT_EQ(p.exitCode(), counted == 10 ? 0 : 1) << output.toStdString();
    // A lost connection is said in the tool's words, by the line of its
    // batch (INSERT n is on line 2n + 1): not stored, or in doubt.
    static const QRegularExpression lost(QStringLiteral("^.*Se perdió la conexión.*$"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression said(
        QStringLiteral("^(ERROR 0 08S01: línea (\\d+): Se perdió la conexión[^\n]*: la sentencia no se ejecutó y no "
                       "quedó grabada\\.|EN DUDA línea (\\d+): Se perdió la conexión[^\n]* mientras se ejecutaba la "
                       "sentencia: pudo quedar grabada o no\\.)"));
    int lostLines = 0;
    for (auto it = lost.globalMatch(output); it.hasNext(); ++lostLines) {
        const QString line = it.next().captured(0);
        const QRegularExpressionMatch m = said.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        const int batchLine = (m.captured(2) + m.captured(3)).toInt();
        EXPECT_TRUE(batchLine >= 13 && batchLine <= 21 && batchLine % 2 == 1) << line.toStdString();
    }
    EXPECT_GE(lostLines, 1) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("ventana"))) << output.toStdString();
}

// --migrar with the server crashed and started again while a batch of two
// INSERTs waits on its second: the first was stored, the second is said to
// be in doubt by the batch's line, the script goes on, and the summary
// counts what the table holds.
TEST_F(ZeltoSqlOwnServer, MigrationSummaryStaysTrueAcrossARestart)
{
    cluster->psql(QStringLiteral("CREATE DATABASE migra"));
    cluster->psql(QStringLiteral("CREATE TABLE m (id int PRIMARY KEY)"), QStringLiteral("migra"));
    // Another session inserts 2 and keeps its transaction open: an insert of
    // 2 waits for it.
    const auto holder = cluster->hold(QStringLiteral("BEGIN; INSERT INTO m VALUES (2); SELECT pg_sleep(600);"),
                                      QStringLiteral("migra"));
    const auto waitUntil = [&](const QString& sql) {
        QDeadlineTimer deadline(kWaitMs);
        while (cluster->psql(sql).trimmed() != QLatin1String("1"))
            if (deadline.hasExpired())
                return false;
        return true;
    };
    ASSERT_TRUE(waitUntil(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE query LIKE 'BEGIN; INSERT%' "
                                         "AND wait_event = 'PgSleep'")));
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("script.sql"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("INSERT [dbo].[m] ([id]) VALUES (1)\n" // line 1
               "INSERT [dbo].[m] ([id]) VALUES (2)\n" // line 2
               "GO\n"                                 // line 3
               "INSERT [dbo].[m] ([id]) VALUES (3)\n" // line 4
               "GO\n");
    file.close();
    QProcess p;
    p.start(QStringLiteral(ZELTO_SQL_PROGRAM),
            serverArguments(QStringLiteral("migra")) + QStringList{QStringLiteral("--migrar"), script});
    ASSERT_TRUE(waitUntil(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'")));
    ASSERT_TRUE(cluster->stopImmediately());
    ASSERT_TRUE(cluster->startAgain());
    const QString output = finish(p, {});
    holder->kill();
    holder->waitForFinished();

    // 1 stored, 2 never (its wait died with the server); 3 stored when the
    // server was back in time for its batch, else reported.
    const QString stored
        = cluster->psql(QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM m"), QStringLiteral("migra"))
              .trimmed();
    ASSERT_TRUE(stored == QLatin1String("1,3") || stored == QLatin1String("1")) << stored.toStdString();
    const int count = int(stored.split(QLatin1Char(',')).size());
    // The statement the connection went under is said to be in doubt.
    const QRegularExpression doubt(QStringLiteral("^EN DUDA línea 1, sentencia 2 del lote: Se perdió la conexión"),
                                   QRegularExpression::MultilineOption);
    EXPECT_TRUE(doubt.match(output).hasMatch()) << output.toStdString();
    EXPECT_EQ(output.contains(QStringLiteral("Lote de la línea 4:\nERROR ")), count == 1) << output.toStdString();
    // The table's row: in the script, stored, refused, and why (on one line).
    const QRegularExpression row(
        QStringLiteral("^m\t3\t%1\t%2\tlínea 1: [^\n]*Se perdió la conexión[^\n]*$").arg(count).arg(3 - count),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(row.match(output).hasMatch()) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Lotes: 2, con errores: %1\n").arg(count == 1 ? 2 : 1)))
        << output.toStdString();
    EXPECT_EQ(p.exitCode(), 1);
}

// A login refused because the connections it may have are all taken
// (PostgreSQL's "too many connections", as max_connections also says it)
// is said in Spanish.
TEST_F(ZeltoSqlOwnServer, NoConnectionLeftIsSaidInSpanish)
{
    cluster->psql(QStringLiteral("CREATE ROLE ana LOGIN CONNECTION LIMIT 0"));
    QProcess p;
    p.start(QStringLiteral(ZELTO_SQL_PROGRAM),
            {QStringLiteral("--server"), cluster->server(), QStringLiteral("--database"), QStringLiteral("postgres"),
             QStringLiteral("--user"), QStringLiteral("ana")});
    const QString output = finish(p, {});
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("El servidor de base de datos no admite más conexiones")))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("too many"))) << output.toStdString();
}

} // namespace
