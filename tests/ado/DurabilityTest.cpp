#include "AdoTestUtil.h"

#include "support/db/TestDatabase.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace adotest;

namespace {

// The writer of the crash test, in a child process: saves groups of ten rows
// in transactions and single rows in autocommit, reporting each commit on the
// pipe, until it is killed.
[[noreturn]] void writeUntilKilled(const QString& connectionString, int reportFd)
{
    try {
        auto c = ado::Connection::create();
        c->Open(connectionString);
        for (int group = 0;; ++group) {
            c->BeginTrans();
            for (int k = 0; k < 10; ++k)
                c->Execute(QStringLiteral("INSERT INTO diario (id, texto) VALUES (%1, 'grupo %2')")
                               .arg(group * 11 + k)
                               .arg(group));
            c->CommitTrans();
            c->Execute(QStringLiteral("INSERT INTO diario (id, texto) VALUES (%1, 'suelto')").arg(group * 11 + 10));
            const std::string line = std::to_string(group) + "\n";
            if (write(reportFd, line.data(), line.size()) < 0)
                _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

} // namespace

TEST(Durability, AKilledWriterLeavesEveryCommittedRowAndAnIntactFile)
{
    SKIP_ON_SERVER("checks the embedded file after its writer is killed");
    testsupport::TestDatabase db(
        QStringLiteral("CREATE TABLE diario (id int PRIMARY KEY, texto varchar(40) NOT NULL)"));
    db.connection()->Close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        writeUntilKilled(db.connectionString(), fds[1]);
    }
    close(fds[1]);
    FILE* reports = fdopen(fds[0], "r");
    int lastCommitted = -1;
    int group = 0;
    while (lastCommitted < 150 && fscanf(reports, "%d", &group) == 1)
        lastCommitted = group;
    kill(child, SIGKILL); // in the middle of whatever it was saving
    int status = 0;
    waitpid(child, &status, 0);
    fclose(reports);
    ASSERT_GE(lastCommitted, 150) << "the writer stopped early";
    ASSERT_TRUE(WIFSIGNALED(status));

    auto c = db.openAnother();
    EXPECT_EQ(rawValue(c, "PRAGMA integrity_check"), "ok");
    // Every reported group is there whole; a group in flight is there whole or not at all.
    const long committed = (lastCommitted + 1) * 11;
    auto rs = c->Execute(QStringLiteral("SELECT count(*) FROM diario WHERE id < %1").arg(committed));
    EXPECT_EQ(rs->fields()[0].Value(), vb::Variant(static_cast<int>(committed)));
    rs = c->Execute(QStringLiteral("SELECT count(*) FROM diario WHERE texto <> 'suelto'"));
    EXPECT_EQ(rs->fields()[0].Value().intValue() % 10, 0);
}

TEST(Durability, TwoCopiesOfTheProgramWorkOnOneFile)
{
    testsupport::TestDatabase db(QStringLiteral("CREATE TABLE t (id int PRIMARY KEY)"));
    auto a = db.connection();
    auto b = db.openAnother();
    auto reading = a->Execute(QStringLiteral("SELECT id FROM t"));
    b->Execute(QStringLiteral("INSERT INTO t VALUES (1)")); // a reader does not block a writer
    a->Execute(QStringLiteral("INSERT INTO t VALUES (2)"));
    EXPECT_EQ(b->Execute(QStringLiteral("SELECT count(*) FROM t"))->fields()[0].Value(), vb::Variant(2));
}
