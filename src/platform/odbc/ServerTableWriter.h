#pragma once

#include "platform/engine/DatabaseEngine.h"
#include "platform/odbc/Session.h"

#include <QStringList>

namespace ado::odbc {

// Writes the rows of an updatable recordset to its table on a server with
// parameterised statements: found again by the table's primary key (by every
// column read when it has none) and, for an update, the columns it writes, as
// they were read, so another session's change to any other column does not
// stop it (a delete compares every column read); the row as stored is read back in the same
// statement (PostgreSQL's RETURNING, SQL Server's OUTPUT INSERTED). A row
// that is no longer there fails as "Row cannot be located for updating".
class ServerTableWriter : public TableWriter {
public:
    // What the engine does around each write: the commands to send first
    // (ended by ';', none when empty) and what follows its end (failed or not).
    struct Guard {
        std::function<QString()> before;
        std::function<void(bool failed)> after;
    };
    // `key`: the table's primary-key columns, in key order (none: the row is
    // found by every column read).
    ServerTableWriter(Session& session, QString table, const std::vector<ColumnInfo>& columns, const QStringList& key,
                      Guard guard = {});

    void insert(const Row& values, const std::vector<bool>& changed, Row& stored, RawRow& storedRaw) override;
    void update(const Row& originalValues, const RawRow& original, const Row& values, const std::vector<bool>& changed,
                Row& stored, RawRow& storedRaw) override;
    void remove(const Row& originalValues, const RawRow& original) override;

private:
    QString quoted(const QString& name) const;
    bool isBase(std::size_t index) const;
    // "WHERE ..." finding the row read with these values: the key and the
    // written columns (no mask: every column read); adds their parameters.
    QString criteria(const Row& originalValues, class Parameters& parameters,
                     const std::vector<bool>* written = nullptr) const;
    QString returned(const char* prefix) const;
    // Runs the statement; the returned row (when asked) replaces `stored`.
    long run(const QString& sql, Parameters& parameters, const Row& values, Row* stored);

    Session& session_;
    QString table_;
    const std::vector<ColumnInfo>& columns_;
    std::vector<std::size_t> key_; // result columns that are the table's key
    Guard guard_;
};

} // namespace ado::odbc
