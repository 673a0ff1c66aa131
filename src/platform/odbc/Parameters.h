#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/odbc/OdbcHandles.h"
#include "platform/variant/Variant.h"

#include <deque>

namespace ado::odbc {

// The parameters of one statement, each typed by the column it is written
// to or compared with, their buffers kept until the statement has run.
class Parameters {
public:
    // cutTrailingBlanks: texts lose their trailing blanks, as the statements
    // written for PostgreSQL store them (its collation cannot ignore them).
    explicit Parameters(bool cutTrailingBlanks = false) : cutTrailingBlanks_(cutTrailingBlanks) { }
    void add(const ColumnInfo& column, const vb::Variant& value);
    // Binds every parameter to the statement, in order; a refused binding
    // shows when the statement runs.
    void bind(SQLHSTMT stmt);

private:
    struct Item {
        SQLSMALLINT cType = SQL_C_WCHAR;
        SQLSMALLINT sqlType = SQL_WVARCHAR;
        SQLULEN columnSize = 0;
        SQLSMALLINT digits = 0;
        QByteArray data;
        SQLLEN indicator = 0;
    };
    bool cutTrailingBlanks_ = false;
    std::deque<Item> items_; // stable addresses for the bound buffers
};

} // namespace ado::odbc
