// zelto-sql on a PostgreSQL server of the test's own (the shared test server
// is never stopped nor limited), run once, on the server run: a server
// stopped as by a crash and started again while it runs (every statement it
// was given is either stored and counted, or reported as failed or in doubt;
// none goes without a word), and a server that takes no more connections.
#include "support/TestServer.h"
#include "support/db/PrivateCluster.h"

#include <QDeadlineTimer>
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
