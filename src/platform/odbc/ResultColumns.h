#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/odbc/Session.h"

namespace ado::odbc {

// What the driver says of one column of a result.
struct DriverColumn {
    QString name;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLULEN size = 0;
    SQLSMALLINT decimals = 0;
    bool nullable = true;
    bool isUnsigned = false;
    QString typeName; // the server's own name ("money", "int4", ...)
    QString baseTable;
    QString baseColumn;
};

// The ADO column a driver column reads as: type, defined size, precision
// and scale as SQL Server's provider reports them.
ColumnInfo adoColumn(const DriverColumn& column);

// The columns of the statement's current result.
std::vector<ColumnInfo> describeColumns(const Session& session, SQLHSTMT stmt);

} // namespace ado::odbc
