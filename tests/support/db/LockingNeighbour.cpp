/*
 * Watches each statement the waiting connection starts and passes its text, and whether it writes,
 * to started(). On the embedded engine this goes through an SQLite trace hook; on a server it goes
 * through the session's trace callback. On the first writing statement that names the table,
 * started() makes the neighbour connection take the write lock. On a later one at least half a
 * command timeout on, it rolls the lock back. The constructor installs the watch and the
 * destructor removes it. The free helpers script the same hold-then-Retry pattern for tests that
 * answer dialogs.
 */
#include "support/db/LockingNeighbour.h"

#include "platform/odbc/ServerEngine.h"
#include "platform/odbc/Statement.h"
#include "platform/providers/OpenEngine.h"
#include "platform/sqlite/Engine.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace testsupport {

namespace {

ado::odbc::ServerEngine* serverEngine(const ado::ConnectionPtr& c)
{
    // Null when the connection's engine is not a server engine, which is how the callers choose
    // the embedded path or skip the server steps.
    return dynamic_cast<ado::odbc::ServerEngine*>(c->databaseEngine());
}

bool writes(const QString& sql)
{
    // Compiled once. Only a statement whose first word after optional whitespace is one of these
    // four counts as a write, so a statement opening with WITH or a comment is treated as a read.
    static const QRegularExpression change(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|MERGE)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return change.match(sql).hasMatch();
}

// Every table of the server's database, each held unless the waiting
// connection's transaction already holds it (it would wait for this one).
const char* const kLockTables
    = "DO $$ DECLARE t regclass; BEGIN "
      "FOR t IN SELECT c.oid::regclass FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "WHERE c.relkind IN ('r', 'p') AND n.nspname = current_schema() LOOP "
      "BEGIN EXECUTE format('LOCK TABLE %s IN EXCLUSIVE MODE NOWAIT', t); "
      "EXCEPTION WHEN lock_not_available THEN NULL; END; "
      "END LOOP; END $$";

} // namespace

LockingNeighbour::LockingNeighbour(const TestDatabase& db, ado::ConnectionPtr waiting, QString table)
    : waiting_(std::move(waiting)), neighbour_(db.openAnother()), table_(std::move(table))
{
    // Hooking at construction means every later statement of the waiting connection is seen,
    // including the first write that triggers the lock.
    watch(true);
}

LockingNeighbour::~LockingNeighbour()
{
    // Unhooked first because both hooks carry `this`, and a statement traced during destruction
    // would otherwise reach a dead object.
    watch(false);
    if (locked_ && !released_)
        neighbour_->RollbackTrans();
}

void LockingNeighbour::watch(bool on)
{
    if (ado::sqlite::Engine* embedded = ado::embeddedEngine(waiting_->databaseEngine())) {
        // With SQLITE_TRACE_STMT, SQLite calls back once as each statement starts; a zero mask
        // with a null callback removes the hook.
        sqlite3_trace_v2(embedded->db(), on ? SQLITE_TRACE_STMT : 0, on ? &LockingNeighbour::onStatement : nullptr,
                         on ? this : nullptr);
    } else if (ado::odbc::ServerEngine* server = serverEngine(waiting_)) {
        if (on)
            server->session().setTrace([this](const QString& sql) {
                QString plain = sql;
                // Double quotes are stripped so a name the server quoted still matches table_,
                // while writes() still judges the unaltered text.
                started(plain.remove(QLatin1Char('"')), writes(sql));
            });
        else
            server->session().setTrace({});
    }
}

int LockingNeighbour::onStatement(unsigned kind, void* self, void* statement, void* /*text*/)
{
    // sqlite3_stmt_readonly returns zero for a statement that may change the database, which is
    // what marks it as a write here.
    if (kind == SQLITE_TRACE_STMT) {
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        const char* sql = sqlite3_sql(stmt);
        static_cast<LockingNeighbour*>(self)->started(QString::fromUtf8(sql ? sql : ""),
                                                      sqlite3_stmt_readonly(stmt) == 0);
    }
    return 0;
}

void holdWriteLock(const ado::ConnectionPtr& neighbour)
{
    // On a server, beginning the transaction is not enough, so every table of the current schema
    // is then locked in EXCLUSIVE mode with NOWAIT, skipping any table that cannot be taken at
    // once.
    neighbour->BeginTrans(); // the embedded engine takes the write lock now
    if (ado::odbc::ServerEngine* server = serverEngine(neighbour))
        ado::odbc::Statement(server->session()).execute(QString::fromLatin1(kLockTables));
}

void retryOnceReleased(ui::DialogScript& script, const ado::ConnectionPtr& neighbour)
{
    script.answerEveryMessage([neighbour](const ui::ShownDialog&) {
        // A second message finds the lock already gone.
        ui::ResumeNext([&neighbour] { neighbour->RollbackTrans(); });
        return int(ui::vbRetry);
    });
}

ado::ConnectionPtr changeHeldUntilRetry(const TestDatabase& db, const QString& update, ui::DialogScript& script)
{
    // A one-second timeout makes the blocked write on the test's connection fail quickly rather
    // than hang.
    db.connection()->setCommandTimeout(1);
    const ado::ConnectionPtr other = db.openAnother();
    other->BeginTrans();
    // The update runs inside the open transaction, so its rows stay locked until the answer's
    // CommitTrans.
    other->Execute(update);
    script.answerEveryMessage([other](const ui::ShownDialog&) {
        ui::ResumeNext([&other] { other->CommitTrans(); });
        return int(ui::vbRetry);
    });
    return other;
}

void LockingNeighbour::lock()
{
    holdWriteLock(neighbour_);
}

void LockingNeighbour::started(const QString& sql, bool writes)
{
    // Reads, statements not naming the table, and everything after the release pass untouched.
    if (released_ || !writes || !sql.contains(table_, Qt::CaseInsensitive))
        return;
    const auto now = std::chrono::steady_clock::now();
    if (!locked_) {
        // The trace fires as the statement starts, so the lock is in place before it runs and that
        // statement waits on it.
        lock();
        locked_ = true;
        since_ = now;
        return;
    }
    // CommandTimeout is in seconds, and ×500 gives half of it in milliseconds. For example, 30 s
    // gives 15000 ms, so a retry 20 s after the first start releases the lock and one at 10 s does
    // not.
    const auto halfTimeout = std::chrono::milliseconds(waiting_->CommandTimeout() * 500);
    if (now - since_ >= halfTimeout) {
        neighbour_->RollbackTrans();
        released_ = true;
    }
}

} // namespace testsupport
