#pragma once

#include "support/db/TestDatabase.h"

#include <QString>
#include <chrono>

namespace testsupport {

// Another copy of the program on the same file, in the way of one statement:
// it takes the write lock the moment `waiting` starts a statement that
// writes to `table`, so that statement waits out its command timeout and
// fails; when that statement starts again at least half a timeout later (the
// operator's Retry) it lets go and the statement goes through. It takes the
// lock once.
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

    ado::ConnectionPtr waiting_;
    ado::ConnectionPtr neighbour_;
    QString table_;
    bool locked_ = false;
    bool released_ = false;
    std::chrono::steady_clock::time_point since_;
};

} // namespace testsupport
