#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/odbc/Session.h"
#include "platform/variant/Variant.h"

#include <memory>
#include <optional>

namespace ado::odbc {

// Reads the rows of the statement's current result one by one: blocks of
// rows bound column by column, or one row at a time read in pieces when a
// column is a long text or binary. Values come as the columns' ADO types.
// The statement's bindings are undone when the reader goes.
class RowReader {
public:
    // `rowsHeld`, when the driver told it (not negative), bounds the block of
    // rows fetched at once: a result of one row needs no buffer for 512.
    RowReader(const Session& session, SQLHSTMT stmt, const std::vector<ColumnInfo>& columns, long rowsHeld = -1);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // The next row; false at the end. Throws EngineFailure.
    bool next(Row& row);

private:
    struct Bindings;
    const Session& session_;
    SQLHSTMT stmt_;
    const std::vector<ColumnInfo>& columns_;
    std::unique_ptr<Bindings> b_;
    bool done_ = false;
};

// Every row of the statement's current result.
std::vector<Row> fetchAll(const Session& session, SQLHSTMT stmt, const std::vector<ColumnInfo>& columns);

// An exact amount from a decimal text ("-12.34567" rounds to -12.3457);
// nothing when the text is no number or does not fit a Currency.
std::optional<vb::Currency> currencyFromText(QStringView text);

} // namespace ado::odbc
