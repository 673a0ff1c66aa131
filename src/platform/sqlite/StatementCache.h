#pragma once

#include "platform/sqlite/SqliteHandles.h"

#include <QHash>
#include <QString>
#include <unordered_map>
#include <vector>

namespace ado::sqlite {

class StatementCache;

// A prepared statement on loan from the cache: reset and handed back when
// the lease ends. Move-only.
class StatementLease {
public:
    StatementLease() = default;
    StatementLease(StatementCache* cache, QString text, StmtHandle stmt)
        : cache_(cache), text_(std::move(text)), stmt_(std::move(stmt))
    {
    }
    StatementLease(StatementLease&& other) noexcept = default;
    StatementLease& operator=(StatementLease&& other) noexcept;
    ~StatementLease();

    sqlite3_stmt* get() const { return stmt_.get(); }
    explicit operator bool() const { return stmt_ != nullptr; }
    const QString& text() const { return text_; }
    void release();

private:
    StatementCache* cache_ = nullptr;
    QString text_;
    StmtHandle stmt_;
};

// Prepared statements kept by text, so a statement run again is not compiled
// again. A text in use by two cursors at once gets two statements.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) { }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // Prepares (or takes from the cache) one statement. On failure returns an
    // empty lease and the SQLite result code in rc.
    StatementLease acquire(const QString& text, int& rc);
    void giveBack(const QString& text, StmtHandle stmt);
    void clear()
    {
        idle_.clear();
        count_ = 0;
    }

private:
    static constexpr int kMaxIdle = 256;
    sqlite3* db_;
    std::unordered_map<QString, std::vector<StmtHandle>> idle_;
    int count_ = 0;
};

} // namespace ado::sqlite
