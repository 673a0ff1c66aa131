#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/engine/DeclaredType.h"
#include "platform/odbc/Session.h"
#include "platform/variant/Variant.h"

#include <QString>
#include <QStringList>

namespace ado::odbc {

// Reading the rows of the driver's catalogue functions (SQLTables, SQLColumns).

inline QString catalogText(const vb::Variant& v)
{
    return v.type() == vb::VarType::String ? v.stringValue() : QString();
}

inline long catalogNumber(const vb::Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return 0;
    return v.type() == vb::VarType::String ? v.stringValue().toLong() : static_cast<long>(v.intValue());
}

// The figures information_schema.columns gives of a PostgreSQL column's type
// (a domain's base type, by its oid) and type modifier, by the view's own
// rules (_pg_char_max_length, _pg_numeric_precision, _pg_numeric_scale,
// _pg_datetime_precision): -1 where it gives NULL. Worked out here, as the
// view spends most of its time on them.
struct TypeFigures {
    int length = -1;
    int precision = -1;
    int scale = -1;
    int dateDigits = -1;
};
TypeFigures informationSchemaFigures(long type, long mod);

// A table or view of the server's database, named as the server names it.
struct ServerTable {
    QString schema;
    QString name;
    QString type; // TABLE or VIEW
};

// The server's own schemas, never shown as the program's tables.
bool isSystemSchema(const QString& schema);

// Every table and view outside the server's own schemas.
std::vector<ServerTable> serverTables(Session& session);

// One column of a table as SQLColumns describes it.
struct ServerColumn {
    ColumnInfo info;          // name, ADO type, size, precision, scale, nullability
    QString typeName;         // the server's own type name; on PostgreSQL the SQL Server type declared ("varchar(30)")
    vb::Variant defaultValue; // Null when the column has no default
    bool identity = false;    // filled by the server (PostgreSQL's identity columns)
    bool computed = false;    // a generated column
};

// The column as a declared SQL Server type ("money", "varchar(30)") describes it.
ColumnInfo withDeclaredType(ColumnInfo column, const QString& declared);
ColumnInfo withDeclaredType(ColumnInfo column, const DeclaredType& declared);

// The columns of a table, in their order. On PostgreSQL one query of its
// catalogue tells them when the catalogue declares each column's type; the
// driver's SQLColumns is asked only for a column it does not.
std::vector<ServerColumn> serverColumns(Session& session, const ServerTable& table);
// The same columns as the driver's SQLColumns describes them, each given
// the type the catalogue declares where it declares one.
std::vector<ServerColumn> driverColumns(Session& session, const ServerTable& table);

// The primary-key columns of a table, in key order (SQLPrimaryKeys).
QStringList serverPrimaryKey(Session& session, const QString& table);

} // namespace ado::odbc
