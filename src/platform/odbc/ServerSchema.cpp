#include "platform/odbc/ServerSchema.h"

#include "platform/ado/SchemaRowsetColumns.h"
#include "platform/odbc/CatalogRows.h"
#include "platform/odbc/ResultColumns.h"
#include "platform/odbc/Statement.h"

namespace ado::odbc {

namespace {

QString shownSchema(const QString& schema)
{
    return schema == QLatin1String("public") ? QStringLiteral("dbo") : schema;
}

// The rows a catalogue function left on the statement.
std::vector<Row> catalogueRows(Session& session, Statement& st, SQLRETURN rc)
{
    session.check(rc, SQL_HANDLE_STMT, st.get());
    return st.rows(st.columns());
}

bool passesCatalog(Session& session, const std::vector<vb::Variant>& restrictions)
{
    return restrictions.empty() || passesRestriction(restrictions, 0, session.currentDatabase());
}

struct TableName {
    QString schema;   // as the server names it
    QString name;
    QString type;     // TABLE or VIEW
};

// The tables and views that pass the schema, name and type restrictions.
std::vector<TableName> listTables(Session& session, const std::vector<vb::Variant>& restrictions)
{
    std::vector<TableName> out;
    if (!passesCatalog(session, restrictions))
        return out;
    Statement st(session);
    const QString types = QStringLiteral("TABLE,VIEW");
    const auto rows = catalogueRows(session, st,
                                    SQLTablesW(st.get(), nullptr, 0, nullptr, 0, nullptr, 0, wide(types),
                                               static_cast<SQLSMALLINT>(types.size())));
    for (const Row& r : rows) {
        TableName t{catalogText(r[1]), catalogText(r[2]), catalogText(r[3])};
        if (isSystemSchema(t.schema) || !passesRestriction(restrictions, 1, shownSchema(t.schema)) ||
            !passesRestriction(restrictions, 2, t.name) || !passesRestriction(restrictions, 3, t.type))
            continue;
        out.push_back(std::move(t));
    }
    return out;
}

// The rows of one table's columns; ordinal positions count within the table.
void appendColumns(Session& session, const TableName& t, const QString& catalog,
                   const std::vector<vb::Variant>& restrictions, std::vector<Row>& out)
{
    Statement st(session);
    const auto rows = catalogueRows(session, st,
                                    SQLColumnsW(st.get(), nullptr, 0, wide(t.schema),
                                                static_cast<SQLSMALLINT>(t.schema.size()), wide(t.name),
                                                static_cast<SQLSMALLINT>(t.name.size()), nullptr, 0));
    int ordinal = 0;
    for (const Row& r : rows) {
        // TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME, DATA_TYPE, TYPE_NAME, COLUMN_SIZE,
        // BUFFER_LENGTH, DECIMAL_DIGITS, NUM_PREC_RADIX, NULLABLE, REMARKS, COLUMN_DEF, ...
        // The names are patterns ("_" matches any character): compared again.
        if (catalogText(r[2]) != t.name || catalogText(r[1]) != t.schema)
            continue;
        ++ordinal;
        const QString column = catalogText(r[3]);
        if (!passesRestriction(restrictions, 3, column))
            continue;
        DriverColumn d;
        d.name = column;
        d.sqlType = static_cast<SQLSMALLINT>(catalogNumber(r[4]));
        d.typeName = catalogText(r[5]);
        d.size = static_cast<SQLULEN>(std::max(0L, catalogNumber(r[6])));
        d.decimals = static_cast<SQLSMALLINT>(catalogNumber(r[8]));
        d.nullable = catalogNumber(r[10]) != SQL_NO_NULLS;
        const ColumnInfo c = adoColumn(d);
        const bool hasDefault = r.size() > 12 && !r[12].isNull();
        const bool isText = c.typeClass == tsql::TypeClass::Text;
        const bool isNumber = c.typeClass == tsql::TypeClass::Integer || c.typeClass == tsql::TypeClass::Real ||
                              c.typeClass == tsql::TypeClass::Money;
        Row row;
        row.push_back(vb::Variant(catalog));
        row.push_back(vb::Variant(shownSchema(t.schema)));
        row.push_back(vb::Variant(t.name));
        row.push_back(vb::Variant(column));
        row.push_back(vb::Variant::null());
        row.push_back(vb::Variant::null());
        row.push_back(vb::Variant(ordinal));
        row.push_back(vb::Variant(hasDefault));
        row.push_back(hasDefault ? vb::Variant(catalogText(r[12])) : vb::Variant::null());
        row.push_back(vb::Variant(0));
        row.push_back(vb::Variant(c.nullable));
        row.push_back(vb::Variant(static_cast<int>(c.type)));
        row.push_back(vb::Variant::null());
        row.push_back(isText ? vb::Variant(static_cast<int>(c.definedSize)) : vb::Variant::null());
        row.push_back(isText ? vb::Variant(static_cast<int>(std::min<long>(c.definedSize * 2L, 2147483647L)))
                             : vb::Variant::null());
        row.push_back(isNumber ? vb::Variant(c.precision) : vb::Variant::null());
        row.push_back(isNumber && c.scale != 255 ? vb::Variant(c.scale) : vb::Variant::null());
        row.push_back(c.typeClass == tsql::TypeClass::Date ? vb::Variant(3) : vb::Variant::null());
        for (int k = 0; k < 10; ++k)
            row.push_back(vb::Variant::null());
        out.push_back(std::move(row));
    }
}

} // namespace

DatabaseEngine::SchemaRows schemaTables(Session& session, const std::vector<vb::Variant>& restrictions)
{
    DatabaseEngine::SchemaRows out;
    out.columns = schemaTablesColumns();
    const QString catalog = session.currentDatabase();
    for (const TableName& t : listTables(session, restrictions))
        out.rows.push_back({vb::Variant(catalog), vb::Variant(shownSchema(t.schema)), vb::Variant(t.name),
                            vb::Variant(t.type), vb::Variant::null(), vb::Variant::null(), vb::Variant::null(),
                            vb::Variant::null(), vb::Variant::null()});
    return out;
}

DatabaseEngine::SchemaRows schemaColumns(Session& session, const std::vector<vb::Variant>& restrictions)
{
    DatabaseEngine::SchemaRows out;
    out.columns = schemaColumnsColumns();
    const std::vector<vb::Variant> tableRestrictions(restrictions.begin(),
                                                     restrictions.begin() +
                                                         static_cast<long>(std::min<std::size_t>(restrictions.size(), 3)));
    const QString catalog = session.currentDatabase();
    for (const TableName& t : listTables(session, tableRestrictions))
        appendColumns(session, t, catalog, restrictions, out.rows);
    return out;
}

} // namespace ado::odbc
