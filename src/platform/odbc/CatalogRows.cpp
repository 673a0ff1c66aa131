#include "platform/odbc/CatalogRows.h"

#include "platform/engine/DeclaredType.h"
#include "platform/odbc/ResultColumns.h"
#include "platform/odbc/Statement.h"

#include <QHash>
#include <optional>

namespace ado::odbc {

namespace {

QString quotedText(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// The SQL Server type each column of a PostgreSQL table was declared with
// (its domain tells bit, tinyint and money from smallint and numeric), with
// what the driver's SQLColumns tells of it beside: its nullability (the
// column's NOT NULL) and its default's text.
struct DeclaredColumn {
    QString name;
    QString type;
    bool identity = false;
    bool generated = false;
    bool notNull = false;
    vb::Variant defaultValue;
    bool described = false; // a row information_schema.columns gives
};

std::vector<DeclaredColumn> declaredTypes(Session& session, const ServerTable& table)
{
    Statement st(session);
    // The rows information_schema.columns gives of the table (its names,
    // data_type, domain_name and is_identity as it writes them, its figures
    // by informationSchemaFigures), read from the catalogue directly; and
    // every column SQLColumns gives, those it leaves out marked.
    st.execute(
        QStringLiteral(
            "SELECT a.attname::text, CASE WHEN t.typtype = 'd' THEN CASE WHEN bt.typelem <> 0 AND bt.typlen = -1 "
            "THEN 'ARRAY' WHEN nbt.nspname = 'pg_catalog' THEN format_type(t.typbasetype, NULL) ELSE "
            "'USER-DEFINED' END ELSE CASE WHEN t.typelem <> 0 AND t.typlen = -1 THEN 'ARRAY' WHEN nt.nspname = "
            "'pg_catalog' THEN format_type(a.atttypid, NULL) ELSE 'USER-DEFINED' END END, CASE WHEN t.typtype = "
            "'d' THEN t.typname::text END, "
            "CAST(CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE a.atttypid END AS bigint), "
            "CASE WHEN t.typtype = 'd' THEN t.typtypmod ELSE a.atttypmod END, "
            "CASE WHEN a.attidentity IN ('a', 'd') THEN 'YES' ELSE 'NO' END, col_description(c.oid, a.attnum), "
            "CASE WHEN a.attgenerated <> '' THEN 'ALWAYS' ELSE 'NEVER' END, "
            "CASE WHEN a.attnotnull THEN 1 ELSE 0 END, pg_get_expr(d.adbin, d.adrelid), "
            "CASE WHEN NOT pg_is_other_temp_schema(nc.oid) AND c.relkind IN ('r', 'v', 'f', 'p') AND "
            "(pg_has_role(c.relowner, 'USAGE') OR has_column_privilege(c.oid, a.attnum, 'SELECT, INSERT, UPDATE, "
            "REFERENCES')) THEN 1 ELSE 0 END "
            "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace nc ON nc.oid = "
            "c.relnamespace JOIN (pg_type t JOIN pg_namespace nt ON nt.oid = t.typnamespace) ON t.oid = a.atttypid "
            "LEFT JOIN (pg_type bt JOIN pg_namespace nbt ON nbt.oid = bt.typnamespace) ON t.typtype = 'd' AND "
            "bt.oid = t.typbasetype "
            "LEFT JOIN pg_attrdef d ON a.atthasdef AND d.adrelid = a.attrelid AND d.adnum = a.attnum "
            "WHERE nc.nspname = %1 AND c.relname = %2 AND a.attnum > 0 AND NOT a.attisdropped "
            "ORDER BY a.attnum")
            .arg(quotedText(table.schema), quotedText(table.name)));
    std::vector<DeclaredColumn> columns;
    for (const Row& r : st.rows(st.columns())) {
        const TypeFigures f = informationSchemaFigures(catalogNumber(r[3]), catalogNumber(r[4]));
        QString type = tsql::sqlServerTypeOfPostgres(catalogText(r[1]), catalogText(r[2]), f.length, f.precision,
                                                     f.scale, f.dateDigits);
        // A type PostgreSQL's own cannot say (nvarchar, varbinary(16)) is in the column's comment.
        if (!r[6].isNull() && parseDeclaredType(catalogText(r[6])).known)
            type = catalogText(r[6]);
        DeclaredColumn c;
        c.name = catalogText(r[0]);
        c.type = std::move(type);
        c.identity = catalogText(r[5]) == QLatin1String("YES");
        c.generated = catalogText(r[7]) == QLatin1String("ALWAYS");
        c.notNull = catalogNumber(r[8]) != 0;
        c.defaultValue = r[9].isNull() ? vb::Variant::null() : vb::Variant(catalogText(r[9]));
        c.described = catalogNumber(r[10]) != 0;
        columns.push_back(std::move(c));
    }
    return columns;
}

// The columns of a PostgreSQL table from its catalogue alone, when each has
// a type the catalogue declares: the driver's description of it would be
// replaced by that type whole. Nothing when any column needs the driver's.
std::optional<std::vector<ServerColumn>> declaredColumns(const std::vector<DeclaredColumn>& declared)
{
    if (declared.empty())
        return std::nullopt;
    std::vector<ServerColumn> out;
    out.reserve(declared.size());
    for (const DeclaredColumn& d : declared) {
        const DeclaredType t = parseDeclaredType(d.type);
        if (!d.described || !t.known)
            return std::nullopt;
        ServerColumn c;
        c.info.name = d.name;
        c.info.nullable = !d.notNull;
        c.info = withDeclaredType(std::move(c.info), t);
        c.typeName = d.type;
        c.identity = d.identity;
        c.computed = d.generated;
        c.defaultValue = d.defaultValue;
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<ServerColumn> driverColumns(Session& session, const ServerTable& table,
                                        const QHash<QString, DeclaredColumn>& declared)
{
    Statement st(session);
    session.check(SQLColumnsW(st.get(), nullptr, 0, wide(table.schema), static_cast<SQLSMALLINT>(table.schema.size()),
                              wide(table.name), static_cast<SQLSMALLINT>(table.name.size()), nullptr, 0),
                  SQL_HANDLE_STMT, st.get());
    std::vector<ServerColumn> out;
    for (const Row& r : st.rows(st.columns())) {
        // TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME, DATA_TYPE, TYPE_NAME, COLUMN_SIZE,
        // BUFFER_LENGTH, DECIMAL_DIGITS, NUM_PREC_RADIX, NULLABLE, REMARKS, COLUMN_DEF, ...
        // The names are patterns ("_" matches any character): compared again.
        if (catalogText(r[2]) != table.name || catalogText(r[1]) != table.schema)
            continue;
        DriverColumn d;
        d.name = catalogText(r[3]);
        d.sqlType = static_cast<SQLSMALLINT>(catalogNumber(r[4]));
        d.typeName = catalogText(r[5]);
        d.size = static_cast<SQLULEN>(std::max(0L, catalogNumber(r[6])));
        d.decimals = static_cast<SQLSMALLINT>(catalogNumber(r[8]));
        d.nullable = catalogNumber(r[10]) != SQL_NO_NULLS;
        ServerColumn c;
        c.info = adoColumn(d);
        c.typeName = d.typeName;
        if (const auto it = declared.constFind(d.name); it != declared.constEnd()) {
            c.info = withDeclaredType(c.info, it->type);
            c.typeName = it->type;
            c.identity = it->identity;
            c.computed = it->generated;
        }
        c.defaultValue = r.size() > 12 && !r[12].isNull() ? vb::Variant(catalogText(r[12])) : vb::Variant::null();
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace

bool isSystemSchema(const QString& schema)
{
    for (const char* s : {"pg_catalog", "information_schema", "pg_toast", "sys"})
        if (schema.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TypeFigures informationSchemaFigures(long type, long mod)
{
    enum : long { // the oids of PostgreSQL's built-in types
        Int8 = 20,
        Int2 = 21,
        Int4 = 23,
        Float4 = 700,
        Float8 = 701,
        Bpchar = 1042,
        Varchar = 1043,
        Date = 1082,
        Time = 1083,
        Timestamp = 1114,
        TimestampTz = 1184,
        Interval = 1186,
        TimeTz = 1266,
        Bit = 1560,
        VarBit = 1562,
        Numeric = 1700
    };
    TypeFigures f;
    if (mod != -1 && (type == Bpchar || type == Varchar))
        f.length = static_cast<int>(mod - 4);
    else if (mod != -1 && (type == Bit || type == VarBit))
        f.length = static_cast<int>(mod);
    switch (type) {
    case Int2: f.precision = 16; break;
    case Int4: f.precision = 32; break;
    case Int8: f.precision = 64; break;
    case Float4: f.precision = 24; break;
    case Float8: f.precision = 53; break;
    case Numeric:
        if (mod != -1) {
            f.precision = static_cast<int>(((mod - 4) >> 16) & 65535);
            f.scale = static_cast<int>((mod - 4) & 65535);
        }
        break;
    default: break;
    }
    if (type == Int2 || type == Int4 || type == Int8)
        f.scale = 0;
    if (type == Date)
        f.dateDigits = 0;
    else if (type == Time || type == Timestamp || type == TimestampTz || type == TimeTz)
        f.dateDigits = mod < 0 ? 6 : static_cast<int>(mod);
    else if (type == Interval)
        f.dateDigits = mod < 0 || (mod & 65535) == 65535 ? 6 : static_cast<int>(mod & 65535);
    return f;
}

ColumnInfo withDeclaredType(ColumnInfo column, const QString& declared)
{
    return withDeclaredType(std::move(column), parseDeclaredType(declared));
}

ColumnInfo withDeclaredType(ColumnInfo column, const DeclaredType& t)
{
    if (!t.known)
        return column;
    column.type = t.adoType;
    column.definedSize = t.definedSize;
    column.precision = t.precision;
    column.scale = t.scale;
    column.typeClass = t.typeClass;
    return column;
}

std::vector<ServerTable> serverTables(Session& session)
{
    Statement st(session);
    const QString types = QStringLiteral("TABLE,VIEW");
    session.check(
        SQLTablesW(st.get(), nullptr, 0, nullptr, 0, nullptr, 0, wide(types), static_cast<SQLSMALLINT>(types.size())),
        SQL_HANDLE_STMT, st.get());
    std::vector<ServerTable> out;
    for (const Row& r : st.rows(st.columns())) {
        ServerTable t{catalogText(r[1]), catalogText(r[2]), catalogText(r[3])};
        if (!isSystemSchema(t.schema))
            out.push_back(std::move(t));
    }
    return out;
}

std::vector<ServerColumn> serverColumns(Session& session, const ServerTable& table)
{
    QHash<QString, DeclaredColumn> declared;
    if (session.dialect() == Dialect::PostgreSql) {
        std::vector<DeclaredColumn> columns = declaredTypes(session, table);
        if (std::optional<std::vector<ServerColumn>> whole = declaredColumns(columns))
            return std::move(*whole);
        for (DeclaredColumn& c : columns)
            if (c.described)
                declared.insert(c.name, std::move(c));
    }
    return driverColumns(session, table, declared);
}

std::vector<ServerColumn> driverColumns(Session& session, const ServerTable& table)
{
    QHash<QString, DeclaredColumn> declared;
    if (session.dialect() == Dialect::PostgreSql)
        for (DeclaredColumn& c : declaredTypes(session, table))
            if (c.described)
                declared.insert(c.name, std::move(c));
    return driverColumns(session, table, declared);
}

QStringList serverPrimaryKey(Session& session, const QString& table)
{
    Statement st(session);
    session.check(
        SQLPrimaryKeysW(st.get(), nullptr, 0, nullptr, 0, wide(table), static_cast<SQLSMALLINT>(table.size())),
        SQL_HANDLE_STMT, st.get());
    QStringList key;
    for (const Row& r : st.rows(st.columns())) // TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME, KEY_SEQ
        if (r.size() > 3 && r[3].type() == vb::VarType::String)
            key << r[3].stringValue();
    return key;
}

} // namespace ado::odbc
