#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/engine/Error.h"
#include "platform/sqlite/StatementCache.h"

#include <deque>

namespace ado::sqlite {

class Engine;

// The rows of one query, stepped from its prepared statement as the
// recordset asks for them. A statement that is not at its end holds a read
// snapshot of the file, which would make a later write of the connection fail
// once another connection has committed; so the cursor holds as little as it
// can: a short result is read whole when the query runs, and when the engine
// needs the snapshot back (letGo) the cursor reads ahead a bounded number of
// rows and resets its statement; past those rows it runs the query again and
// steps over the rows it had already delivered.
class QueryCursor : public RowSource {
public:
    QueryCursor(Engine& engine, StatementLease lease, std::vector<ColumnInfo> columns);
    ~QueryCursor() override;
    QueryCursor(const QueryCursor&) = delete;
    QueryCursor& operator=(const QueryCursor&) = delete;

    // Steps to the first row now, so a failing query fails when it is run,
    // and reads a short result whole. Throws ProviderFailure.
    void prime();
    bool next(Row& row, RawRow* raw) override;
    void rewind() override;
    long count() override;

    // Whether the statement stands inside its rows (holding a read snapshot).
    bool holdsSnapshot() const;
    // Gives the snapshot back: reads ahead what it may keep and resets.
    void letGo();

    // Rows a query may return and still be read whole when it runs.
    static constexpr std::size_t kShortResult = 64;
    // Rows read ahead when the snapshot is given back.
    static constexpr std::size_t kReadAhead = 10000;

private:
    struct Held {
        Row row;
        RawRow raw;
    };
    // Reads up to `limit` further rows of the statement into held_; resets
    // the statement when its end is reached. A failure is kept for the row
    // where it happened.
    void readAhead(std::size_t limit);
    void capture();
    bool deliverHeld(Row& row, RawRow* raw);
    [[noreturn]] void failNow(int rc);

    Engine& engine_;
    StatementLease lease_;
    std::vector<ColumnInfo> columns_;
    bool primed_ = false;        // the statement stands on a row not yet delivered
    bool done_ = false;          // the statement has no more rows
    std::deque<Held> held_;      // rows read ahead, in order
    std::vector<Error> failure_; // a failure met while reading ahead, raised after held_
    bool rerun_ = false;         // the statement was reset before its end
    long delivered_ = 0;         // rows handed out since the start
    long skip_ = 0;              // rows a re-run steps over
};

// Rows already read (a result that is not the batch's last statement, a
// schema rowset, or an updatable recordset's rows).
class BufferedRows : public RowSource {
public:
    BufferedRows() = default;
    BufferedRows(std::vector<Row> rows) : rows_(std::move(rows)) { }
    void add(Row row, RawRow raw = {})
    {
        rows_.push_back(std::move(row));
        raws_.push_back(std::move(raw));
    }
    bool next(Row& row, RawRow* raw) override;
    void rewind() override { pos_ = 0; }
    long count() override { return static_cast<long>(rows_.size()); }

private:
    std::vector<Row> rows_;
    std::vector<RawRow> raws_;
    std::size_t pos_ = 0;
};

} // namespace ado::sqlite
