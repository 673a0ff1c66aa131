#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/engine/DatabaseEngine.h"
#include "platform/sqlite/SqliteHandles.h"

#include <map>

namespace ado::sqlite {

class Engine;

// Writes one row of an updatable recordset to its table. Each call returns
// the row as stored (defaults and identity values included). An update finds
// its row by the table's key and the columns it writes, as they were read (by
// every column read when the table has no key, or not all of it was read); a
// delete by every column read. A row that no longer holds those values is not
// written: that fails with "Row cannot be located for updating". Failures are
// ProviderFailure.
class RowWriter {
public:
    RowWriter(Engine& engine, QString table, const std::vector<ColumnInfo>& columns);

    void insert(const Row& values, const std::vector<bool>& changed, Row& stored, RawRow& storedRaw);
    void update(const RawRow& original, const Row& values, const std::vector<bool>& changed, Row& stored,
                RawRow& storedRaw);
    void remove(const RawRow& original);

private:
    // The columns an update compares with their values as read: the key's
    // and the written ones (every one read, without a key); a delete's
    // (no mask): every one read.
    std::vector<int> compared(const std::vector<bool>* written) const;
    QString criteria(const std::vector<int>& compared) const;
    QString returning() const;
    void bindCriteria(sqlite3_stmt* stmt, int first, const std::vector<int>& compared, const RawRow& original) const;
    void readBack(sqlite3_stmt* stmt, Row& stored, RawRow& storedRaw) const;
    // The statement for one set of written columns, prepared once.
    sqlite3_stmt* statementFor(std::map<std::vector<bool>, StmtHandle>& kept, const std::vector<bool>& changed,
                               const QString& sql, const QString& verb);
    std::vector<bool> writtenMask(const std::vector<bool>& changed) const;

    Engine& engine_;
    QString table_;
    const std::vector<ColumnInfo>& columns_;
    std::vector<int> base_; // result columns that are columns of the table
    std::vector<int> key_;  // result columns that are the table's key (empty: no key read)
    std::map<std::vector<bool>, StmtHandle> inserts_;
    std::map<std::vector<bool>, StmtHandle> updates_;
    StmtHandle delete_;
};

// The engine's writer of a recordset's rows. A row is written on the
// engine's terms: a transaction begun by BEGIN TRAN takes its write lock
// first, and a write refused on a busy file while this connection's cursors
// held an older snapshot runs again once they have given it back (nothing
// was written when the lock was refused).
class EngineTableWriter : public TableWriter {
public:
    EngineTableWriter(Engine& engine, const QString& table, const std::vector<ColumnInfo>& columns);
    void insert(const Row& values, const std::vector<bool>& changed, Row& stored, RawRow& storedRaw) override;
    void update(const Row& originalValues, const RawRow& original, const Row& values, const std::vector<bool>& changed,
                Row& stored, RawRow& storedRaw) override;
    void remove(const Row& originalValues, const RawRow& original) override;

private:
    template <class Write>
    void writing(Write&& write);

    Engine& engine_;
    RowWriter writer_;
};

QString quoteIdentifier(const QString& name);

} // namespace ado::sqlite
