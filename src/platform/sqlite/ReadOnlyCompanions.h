#pragma once

#include <QString>

namespace ado::sqlite {

// A database file this process may only read still gets its -wal and -shm
// companions from SQLite when its folder can be written, and SQLite leaves
// them behind on close (a reader may not fold the log back). Empty ones
// that were not there before are in the way of whoever owns the file (a
// -shm it cannot write), so they are taken away again when no other
// connection of any process has them open.
class ReadOnlyCompanions {
public:
    // Before the file is opened: which companions are there already.
    explicit ReadOnlyCompanions(const QString& path);
    // After it was opened: whether this connection can only read it.
    void opened(bool readOnly) { readOnly_ = readOnly; }
    // After the connection was closed: removes empty companions it made.
    void closed() const;

private:
    QString path_;
    bool hadWal_ = false;
    bool hadShm_ = false;
    bool readOnly_ = false;
};

} // namespace ado::sqlite
