#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/variant/Variant.h"

namespace ado {

// Rows already read in full: a server's result or a schema rowset.
class RowList : public RowSource {
public:
    explicit RowList(std::vector<Row> rows) : rows_(std::move(rows)) { }
    bool next(Row& row, RawRow* raw) override
    {
        if (pos_ >= rows_.size())
            return false;
        row = rows_[pos_++];
        if (raw)
            raw->clear();
        return true;
    }
    void rewind() override { pos_ = 0; }
    long count() override { return static_cast<long>(rows_.size()); }

private:
    std::vector<Row> rows_;
    std::size_t pos_ = 0;
};

} // namespace ado
