#include "platform/odbc/ServerSchema.h"

#include "platform/engine/SchemaRowsetColumns.h"
#include "platform/odbc/CatalogRows.h"

namespace ado::odbc {

namespace {

QString shownSchema(const QString& schema)
{
    return schema == QLatin1String("public") ? QStringLiteral("dbo") : schema;
}

// The tables and views that pass the catalogue, schema, name and type restrictions.
std::vector<ServerTable> listTables(Session& session, const std::vector<vb::Variant>& restrictions)
{
    std::vector<ServerTable> out;
    if (!restrictions.empty() && !passesRestriction(restrictions, 0, session.currentDatabase()))
        return out;
    for (ServerTable& t : serverTables(session))
        if (passesRestriction(restrictions, 1, shownSchema(t.schema)) && passesRestriction(restrictions, 2, t.name)
            && passesRestriction(restrictions, 3, t.type))
            out.push_back(std::move(t));
    return out;
}

} // namespace

DatabaseEngine::SchemaRows schemaTables(Session& session, const std::vector<vb::Variant>& restrictions)
{
    DatabaseEngine::SchemaRows out;
    out.columns = schemaTablesColumns();
    const QString catalog = session.currentDatabase();
    for (const ServerTable& t : listTables(session, restrictions))
        out.rows.push_back(schemaTablesRow(catalog, shownSchema(t.schema), t.name, t.type));
    return out;
}

DatabaseEngine::SchemaRows schemaColumns(Session& session, const std::vector<vb::Variant>& restrictions)
{
    DatabaseEngine::SchemaRows out;
    out.columns = schemaColumnsColumns();
    // The fourth restriction names a column, not a table type.
    const std::vector<vb::Variant> tableRestrictions(
        restrictions.begin(), restrictions.begin() + static_cast<long>(std::min<std::size_t>(restrictions.size(), 3)));
    const QString catalog = session.currentDatabase();
    for (const ServerTable& t : listTables(session, tableRestrictions)) {
        int ordinal = 0;
        for (const ServerColumn& c : serverColumns(session, t)) {
            ++ordinal;
            if (!passesRestriction(restrictions, 3, c.info.name))
                continue;
            SchemaColumnFacts f;
            f.catalog = catalog;
            f.schema = shownSchema(t.schema);
            f.table = t.name;
            f.column = c.info.name;
            f.ordinal = ordinal;
            f.defaultValue = c.defaultValue;
            f.nullable = c.info.nullable;
            f.type = c.info.type;
            f.definedSize = c.info.definedSize;
            f.precision = c.info.precision;
            f.scale = c.info.scale;
            f.typeClass = c.info.typeClass;
            out.rows.push_back(schemaColumnsRow(f));
        }
    }
    return out;
}

} // namespace ado::odbc
