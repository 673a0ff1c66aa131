#pragma once

#include "platform/ui/DialogScript.h"
#include "support/db/TestDatabase.h"

#include <QString>
#include <chrono>

namespace testsupport {

// Another copy of the program on the same database, in the way of one
// statement: the moment `waiting` starts a statement that writes and whose
// text holds `table` (a table's name or any piece of the statement, blind to
// case and to the server's quotes around names), it takes the write lock, so
// that statement waits out its command timeout and fails with the provider's
// "Query timeout expired"; when such a statement starts again at least half
// a timeout later (the operator's Retry) it lets go and the statement goes
// through. It takes the lock once.
//
// The write lock is the embedded engine's lock on the file; on a server it is
// an open transaction holding every table of the database in EXCLUSIVE mode
// (reads go on, writes wait), leaving out a table the waiting connection's
// own open transaction has written.
// Makes `neighbour` (another connection on the database) hold the write lock
// as LockingNeighbour does, from now until its RollbackTrans: a write of any
// other connection waits out its command timeout. For work that runs in a
// transaction of its own, which takes the embedded file's lock as it starts.
void holdWriteLock(const ado::ConnectionPtr& neighbour);
// Answers every message of the script as the operator who waits for the
// neighbour: the neighbour lets go (a held lock rolled back), then Retry.
void retryOnceReleased(ui::DialogScript& script, const ado::ConnectionPtr& neighbour);
// Another session that changes a row and holds its change uncommitted: the
// test's connection waits out a command timeout of one second on it, and
// every message of the script is answered as the operator who waits for the
// other session to commit its change, then Retry. The other session's
// connection, for reading what it sees afterwards.
ado::ConnectionPtr changeHeldUntilRetry(const TestDatabase& db, const QString& update, ui::DialogScript& script);

class LockingNeighbour {
public:
    LockingNeighbour(const TestDatabase& db, ado::ConnectionPtr waiting, QString table);
    ~LockingNeighbour();
    LockingNeighbour(const LockingNeighbour&) = delete;
    LockingNeighbour& operator=(const LockingNeighbour&) = delete;

    // Whether it held the lock at some time, and whether it let go.
    bool locked() const { return locked_; }
    bool released() const { return released_; }

private:
    static int onStatement(unsigned kind, void* self, void* statement, void* text);
    void started(const QString& sql, bool writes);
    void lock();
    void watch(bool on);

    ado::ConnectionPtr waiting_;
    ado::ConnectionPtr neighbour_;
    QString table_;
    bool locked_ = false;
    bool released_ = false;
    std::chrono::steady_clock::time_point since_;
};

} // namespace testsupport
