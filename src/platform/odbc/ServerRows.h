#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/odbc/RowFetcher.h"
#include "platform/odbc/Statement.h"

#include <memory>

namespace ado::odbc {

// The rows of a query on a server whose driver holds the whole result once
// the statement has run (PostgreSQL's): they are turned into values as the
// recordset reads them, and their count is the driver's, so a recordset that
// only counts or looks at its first rows never converts the rest. Going
// back to the start runs the statement again. The statement stays open
// while the rows are: the driver lets other statements of the session run
// meanwhile, and keeps the result across the end of a transaction.
class ServerRows : public RowSource {
public:
    ServerRows(std::unique_ptr<Statement> statement, QString text, std::vector<ColumnInfo> columns);
    ~ServerRows() override;
    bool next(Row& row, RawRow* raw) override;
    void rewind() override;
    long count() override;

private:
    std::unique_ptr<Statement> statement_;
    QString text_;
    std::vector<ColumnInfo> columns_;
    std::unique_ptr<RowReader> reader_;
    long count_ = -1;
};

} // namespace ado::odbc
