// A server connection that the server ends (its backend killed, the cluster
// stopped or restarted) is opened again with the same values; what could not
// be saved by that is said in one error, never continued by halves.

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/engine/ConnectionLoss.h"
#include "platform/engine/ProviderFailure.h"
#include "platform/odbc/Diagnostics.h"
#include "platform/odbc/ServerEngine.h"
#include "platform/variant/VbError.h"
#include "support/QtPrinters.h"
#include "support/db/PrivateCluster.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

class Reconnect : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString whyNot;
        cluster = testsupport::PrivateCluster::start(whyNot);
        if (!cluster)
            GTEST_SKIP() << whyNot.toStdString();
        cnn = ado::Connection::create();
        cnn->Open(QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=reconexion;UID=zelto;PWD=;Create=yes;")
                      .arg(cluster->server()));
        cnn->Execute(QStringLiteral("CREATE TABLE t (a int)"));
    }

    long count()
    {
        auto rs = cnn->Execute(QStringLiteral("SELECT COUNT(*) AS n FROM t"));
        return static_cast<long>(rs->fields().Item(0).Value().intValue());
    }
    int reopened() const { return dynamic_cast<ado::odbc::ServerEngine&>(*cnn->databaseEngine()).reopened(); }
    // The error text a step raises, or "" when it went through.
    QString failure(const std::function<void()>& step)
    {
        try {
            step();
        } catch (const vb::VbError& e) {
            return e.Description();
        }
        return {};
    }
    void insert(int a) { cnn->Execute(QStringLiteral("INSERT INTO t (a) VALUES (%1)").arg(a)); }

    std::unique_ptr<testsupport::PrivateCluster> cluster;
    ado::ConnectionPtr cnn;
};

TEST_F(Reconnect, AStatementAfterTheBackendWasKilledRunsOnANewConnection)
{
    ASSERT_GE(cluster->terminateClients(), 1);
    EXPECT_EQ(failure([&] { insert(1); }), QString());
    EXPECT_EQ(reopened(), 1);
    // A transaction in which nothing ran yet starts again on the new connection.
    cnn->BeginTrans();
    ASSERT_GE(cluster->terminateClients(), 1);
    EXPECT_EQ(failure([&] { insert(2); }), QString());
    insert(3);
    cnn->CommitTrans();
    EXPECT_EQ(reopened(), 2);
    EXPECT_EQ(count(), 3);
    // The catalogue and a recordset's writes work on the new connection.
    ASSERT_GE(cluster->terminateClients(), 1);
    auto rs = ado::Recordset::create();
    rs->setCursorLocation(ado::adUseClient);
    rs->Open(QStringLiteral("SELECT a FROM t WHERE a = 3"), cnn, ado::adOpenKeyset, ado::adLockOptimistic);
    ASSERT_GE(cluster->terminateClients(), 1);
    rs->fields().Item(0).setValue(vb::Variant(30));
    rs->Update();
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(
        cluster->psql(QStringLiteral("SELECT string_agg(a::text, ',' ORDER BY a) FROM t"), QStringLiteral("reconexion"))
            .trimmed(),
        QStringLiteral("1,2,30"));
}

// The work of a transaction goes with the connection: the rest of it is
// refused, its commit fails, and nothing of it is stored.
TEST_F(Reconnect, ATransactionLostMidwayIsRefusedToTheEnd)
{
    cnn->BeginTrans();
    insert(1);
    ASSERT_GE(cluster->terminateClients(), 1);
    const QString lost = failure([&] { insert(2); });
    EXPECT_TRUE(ado::isConnectionLossText(lost)) << lost.toStdString();
    EXPECT_TRUE(lost.contains(QStringLiteral("en medio de una transacción"))) << lost.toStdString();
    ASSERT_EQ(cnn->errors().Count(), 1);
    EXPECT_EQ(cnn->errors().Item(0).SQLState, ado::kConnectionLossState);
    EXPECT_EQ(failure([&] { insert(3); }), lost); // not run: no half of it is stored
    EXPECT_EQ(failure([&] { cnn->CommitTrans(); }), lost);
    EXPECT_EQ(count(), 0);
    insert(4);
    EXPECT_EQ(count(), 1);

    // The same when the caller rolls back instead: the rollback goes through.
    cnn->BeginTrans();
    insert(5);
    ASSERT_GE(cluster->terminateClients(), 1);
    EXPECT_TRUE(ado::isConnectionLossText(failure([&] { insert(6); })));
    EXPECT_EQ(failure([&] { cnn->RollbackTrans(); }), QString());
    EXPECT_EQ(count(), 1);
}

// The same for a transaction a script began with BEGIN TRAN: its next
// statements are refused, its COMMIT fails, and after its ROLLBACK (or that
// COMMIT) the connection works again.
TEST_F(Reconnect, AScriptsTransactionLostMidwayIsRefusedToItsEnd)
{
    cnn->Execute(QStringLiteral("BEGIN TRAN\nINSERT INTO t (a) VALUES (1)"));
    ASSERT_GE(cluster->terminateClients(), 1);
    const QString lost = failure([&] { insert(2); });
    EXPECT_TRUE(ado::isConnectionLossText(lost)) << lost.toStdString();
    EXPECT_TRUE(lost.contains(QStringLiteral("en medio de una transacción"))) << lost.toStdString();
    EXPECT_EQ(failure([&] { insert(3); }), lost);
    EXPECT_EQ(failure([&] { cnn->Execute(QStringLiteral("COMMIT")); }), lost);
    EXPECT_EQ(count(), 0);

    cnn->Execute(QStringLiteral("BEGIN TRAN\nINSERT INTO t (a) VALUES (4)"));
    ASSERT_GE(cluster->terminateClients(), 1);
    EXPECT_EQ(failure([&] { insert(5); }), lost);
    // The ROLLBACK goes through, and what follows it in its batch runs.
    EXPECT_EQ(failure([&] { cnn->Execute(QStringLiteral("ROLLBACK\nINSERT INTO t (a) VALUES (6)")); }), QString());
    EXPECT_EQ(count(), 1);
}

// A commit that meets the lost connection is never taken as stored: the
// caller hears of the loss and is asked to look, and the connection is
// open again for the next work.
TEST_F(Reconnect, ACommitOnALostConnectionIsNoSuccess)
{
    cnn->BeginTrans();
    insert(1);
    insert(2);
    ASSERT_GE(cluster->terminateClients(), 1);
    const QString lost = failure([&] { cnn->CommitTrans(); });
    EXPECT_TRUE(ado::isConnectionLossText(lost)) << lost.toStdString();
    // Sent to a connection that went away, its answer lost: it is not said
    // to be stored, nor not stored, but to be looked at.
    EXPECT_TRUE(lost.contains(QStringLiteral("el servidor pudo haberla grabado o no. Compruebe qué quedó grabado")))
        << lost.toStdString();
    EXPECT_EQ(count(), 0);
    // The connection is open again for the next work.
    insert(3);
    EXPECT_EQ(count(), 1);
}

// A statement of a batch in a transaction, ended by the server while it
// waits for a lock after the batch's first statement went through: the
// batch says the connection was lost, and so does the commit; nothing of
// the transaction is stored.
TEST_F(Reconnect, ATransactionWhoseStatementWasEndedWhileWaitingIsNotCommitted)
{
    cnn->Execute(QStringLiteral("CREATE TABLE u (a int PRIMARY KEY)"));
    auto vecino = ado::Connection::create();
    vecino->Open(
        QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=reconexion;UID=zelto;PWD=;").arg(cluster->server()));
    vecino->BeginTrans();
    vecino->Execute(QStringLiteral("INSERT INTO u (a) VALUES (7)"));

    // Ends the backend that waits for the neighbour's lock, once it waits.
    std::atomic<bool> cortado{false};
    std::thread cortador([&] {
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < 60000) {
            const QString cortados
                = cluster
                      ->psql(QStringLiteral("SELECT count(*) FILTER (WHERE pg_terminate_backend(pid)) "
                                            "FROM pg_stat_activity WHERE wait_event_type = 'Lock'"))
                      .trimmed();
            if (cortados.toInt() > 0) {
                cortado = true;
                return;
            }
            QThread::msleep(20);
        }
        cluster->terminateClients(); // never seen waiting: nothing is left blocked
    });
    cnn->BeginTrans();
    insert(1);
    // A window's batch: the statement that waits comes after one that went
    // through.
    const QString espera = failure(
        [&] { cnn->Execute(QStringLiteral("INSERT INTO t (a) VALUES (2)\r\nINSERT INTO u (a) VALUES (7)")); });
    cortador.join();
    ASSERT_TRUE(cortado) << "the waiting statement was never seen waiting";
    EXPECT_TRUE(ado::isConnectionLossText(espera)) << espera.toStdString();
    const QString fin = failure([&] { cnn->CommitTrans(); });
    EXPECT_TRUE(ado::isConnectionLossText(fin)) << fin.toStdString();
    vecino->RollbackTrans();
    EXPECT_EQ(count(), 0);
}

TEST_F(Reconnect, WhileTheServerIsAwayEachStatementSaysSoAndRetryStoresIt)
{
    ASSERT_TRUE(cluster->stop());
    const QString away = failure([&] { insert(1); });
    EXPECT_TRUE(ado::isConnectionLossText(away)) << away.toStdString();
    EXPECT_TRUE(away.contains(QStringLiteral("no se pudo volver a abrir"))) << away.toStdString();
    EXPECT_EQ(cnn->errors().Count(), 1);
    EXPECT_EQ(failure([&] { insert(1); }), away);
    ASSERT_TRUE(cluster->startAgain());
    EXPECT_EQ(failure([&] { insert(1); }), QString());
    EXPECT_EQ(count(), 1);
}

TEST_F(Reconnect, ARestartedClusterIsReachedAgainUnnoticed)
{
    insert(1);
    ASSERT_TRUE(cluster->stop());
    ASSERT_TRUE(cluster->startAgain());
    EXPECT_EQ(failure([&] { insert(2); }), QString());
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(reopened(), 1);
}

// The date format a script set goes with the session to the connection
// opened anew.
TEST_F(Reconnect, TheSessionsDateFormatHoldsOnTheNewConnection)
{
    cnn->Execute(QStringLiteral("SET DATEFORMAT mdy"));
    ASSERT_GE(cluster->terminateClients(), 1);
    auto rs = cnn->Execute(QStringLiteral("SELECT DATEPART(day, CAST('7/16/1996' AS datetime)) AS d"));
    EXPECT_EQ(rs->fields().Item(0).Value().intValue(), 16);
    EXPECT_EQ(reopened(), 1);
}

// The format sent once the session set it goes again to a new connection,
// also when statements had used it before the old one went.
TEST_F(Reconnect, TheSessionsDateFormatIsSentAgainAfterItWasUsed)
{
    cnn->Execute(QStringLiteral("SET DATEFORMAT mdy"));
    insert(1);
    ASSERT_TRUE(cluster->stop());
    ASSERT_TRUE(cluster->startAgain());
    auto rs = cnn->Execute(QStringLiteral("SELECT DATEPART(day, CAST('7/16/1996' AS datetime)) AS d"));
    EXPECT_EQ(rs->fields().Item(0).Value().intValue(), 16);
    EXPECT_EQ(reopened(), 1);
}

// A statement an administrator cancelled is not a time-out.
TEST(Diagnostics, AStatementCancelledByTheServerIsNoTimeout)
{
    using ado::odbc::adoErrors;
    const auto cancelled = adoErrors({{QStringLiteral("57014"), 7,
                                       QStringLiteral("ERROR: canceling statement due to user request;\nError while "
                                                      "executing the query")}},
                                     ado::odbc::Dialect::PostgreSql);
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_NE(cancelled[0].Number, ado::hresult::Timeout);
    EXPECT_EQ(cancelled[0].Description, ado::cancelledByServerError().Description);
    EXPECT_TRUE(cancelled[0].Description.contains(QStringLiteral("no fue por tiempo de espera")));
    const auto timeout = adoErrors(
        {{QStringLiteral("57014"), 7, QStringLiteral("ERROR: canceling statement due to statement timeout")}},
        ado::odbc::Dialect::PostgreSql);
    ASSERT_EQ(timeout.size(), 1u);
    EXPECT_EQ(timeout[0].Number, ado::hresult::Timeout);
    EXPECT_EQ(timeout[0].Description, QStringLiteral("Query timeout expired"));
}

} // namespace

// What the connection kept of the catalogue is read again on the new one
// (the server kept nothing of the old one): a definition after it is seen.
TEST_F(Reconnect, DefinitionsAfterANewConnectionAreSeen)
{
    EXPECT_EQ(count(), 0); // the catalogue read after the definition
    cnn->Execute(QStringLiteral("ALTER TABLE t ADD b int NULL"));
    EXPECT_EQ(count(), 0);
    ASSERT_GE(cluster->terminateClients(), 1);
    EXPECT_EQ(failure([&] { insert(1); }), QString());
    EXPECT_EQ(reopened(), 1);
    cnn->Execute(QStringLiteral("ALTER TABLE t ADD c varchar(5) NULL"));
    cnn->Execute(QStringLiteral("INSERT INTO t (a, b, c) VALUES (2, 3, 'x')"));
    auto rs = cnn->Execute(QStringLiteral("SELECT c FROM t WHERE a = 2"));
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->fields().Item(0).Value(), vb::Variant(QStringLiteral("x")));
    ASSERT_GE(cluster->terminateClients(), 1);
    EXPECT_EQ(failure([&] { cnn->Execute(QStringLiteral("ALTER TABLE t DROP COLUMN c")); }), QString());
    EXPECT_NE(failure([&] { cnn->Execute(QStringLiteral("SELECT c FROM t")); }), QString());
}
