#pragma once

#include "platform/ado/ColumnInfo.h"
#include "platform/sqlite/StatementCache.h"

namespace ado {
class Engine;
}

namespace ado::sqlite {

// The rows of one query, stepped from its prepared statement as the
// recordset asks for them; nothing is held beyond the current row.
class QueryCursor : public RowSource {
public:
    QueryCursor(Engine& engine, StatementLease lease, std::vector<ColumnInfo> columns);
    // Steps to the first row now, so a failing query fails when it is run.
    // Throws ProviderFailure.
    void prime();
    bool next(Row& row, RawRow* raw) override;
    void rewind() override;
    long count() override;

private:
    int step();
    Engine& engine_;
    StatementLease lease_;
    std::vector<ColumnInfo> columns_;
    bool primed_ = false;
    bool done_ = false;
    int primedRc_ = 0;
};

// Rows already read (a result that is not the batch's last statement, a
// schema rowset, or an updatable recordset's rows).
class BufferedRows : public RowSource {
public:
    BufferedRows() = default;
    BufferedRows(std::vector<Row> rows) : rows_(std::move(rows)) {}
    void add(Row row, RawRow raw = {}) { rows_.push_back(std::move(row)); raws_.push_back(std::move(raw)); }
    bool next(Row& row, RawRow* raw) override;
    void rewind() override { pos_ = 0; }
    long count() override { return static_cast<long>(rows_.size()); }

private:
    std::vector<Row> rows_;
    std::vector<RawRow> raws_;
    std::size_t pos_ = 0;
};

} // namespace ado::sqlite
