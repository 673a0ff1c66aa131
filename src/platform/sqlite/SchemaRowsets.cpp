#include "platform/sqlite/SchemaRowsets.h"

#include "platform/ado/SchemaRowsetColumns.h"
#include "platform/sqlite/DeclaredType.h"
#include "platform/sqlite/Engine.h"

#include <QFileInfo>

namespace ado::sqlite {

namespace {

// The catalogue restriction matches the connection's database name, its
// file path or the file's base name.
bool passesCatalog(const std::vector<vb::Variant>& restrictions, const Engine& engine)
{
    if (restrictions.empty())
        return true;
    const vb::Variant& r = restrictions.front();
    if (r.type() != vb::VarType::String)
        return true;
    const QString wanted = r.stringValue().trimmed();
    const QFileInfo file(engine.path());
    for (const QString& name : {engine.catalogName(), engine.path(), file.completeBaseName(), file.fileName()})
        if (wanted.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

vb::Variant textOrNull(const QString& s)
{
    return s.isNull() ? vb::Variant::null() : vb::Variant(s);
}

} // namespace

SchemaRowset schemaTables(Engine& engine, const std::vector<vb::Variant>& restrictions)
{
    SchemaRowset out;
    out.columns = schemaTablesColumns();
    if (!passesCatalog(restrictions, engine) || !passesRestriction(restrictions, 1, QStringLiteral("dbo")))
        return out;
    for (const tsql::Table& t : engine.catalog().allTables()) {
        const QString type = t.isView ? QStringLiteral("VIEW") : QStringLiteral("TABLE");
        if (!passesRestriction(restrictions, 2, t.name) || !passesRestriction(restrictions, 3, type))
            continue;
        out.rows.push_back({vb::Variant(engine.catalogName()), vb::Variant("dbo"), vb::Variant(t.name),
                            vb::Variant(type), vb::Variant::null(), vb::Variant::null(), vb::Variant::null(),
                            vb::Variant::null(), vb::Variant::null()});
    }
    return out;
}

SchemaRowset schemaColumns(Engine& engine, const std::vector<vb::Variant>& restrictions)
{
    SchemaRowset out;
    out.columns = schemaColumnsColumns();
    if (!passesCatalog(restrictions, engine) || !passesRestriction(restrictions, 1, QStringLiteral("dbo")))
        return out;
    for (const tsql::Table& t : engine.catalog().allTables()) {
        if (!passesRestriction(restrictions, 2, t.name))
            continue;
        StatementLease info =
            engine.prepare(QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?1)"));
        const QByteArray name = t.name.toUtf8();
        sqlite3_bind_text(info.get(), 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        int ordinal = 0;
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            ++ordinal;
            const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0)));
            if (!passesRestriction(restrictions, 3, column))
                continue;
            const DeclaredType d = parseDeclaredType(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1))));
            const bool hasDefault = sqlite3_column_type(info.get(), 3) != SQLITE_NULL;
            const bool isText = d.typeClass == tsql::TypeClass::Text;
            const bool isNumber = d.typeClass == tsql::TypeClass::Integer || d.typeClass == tsql::TypeClass::Real ||
                                  d.typeClass == tsql::TypeClass::Money;
            Row row;
            row.push_back(vb::Variant(engine.catalogName()));
            row.push_back(vb::Variant("dbo"));
            row.push_back(vb::Variant(t.name));
            row.push_back(vb::Variant(column));
            row.push_back(vb::Variant::null());
            row.push_back(vb::Variant::null());
            row.push_back(vb::Variant(ordinal));
            row.push_back(vb::Variant(hasDefault));
            row.push_back(hasDefault ? textOrNull(QString::fromUtf8(reinterpret_cast<const char*>(
                                           sqlite3_column_text(info.get(), 3))))
                                     : vb::Variant::null());
            row.push_back(vb::Variant(0));
            row.push_back(vb::Variant(sqlite3_column_int(info.get(), 2) == 0));
            row.push_back(vb::Variant(static_cast<int>(d.known ? d.adoType : adVarChar)));
            row.push_back(vb::Variant::null());
            row.push_back(isText ? vb::Variant(static_cast<int>(d.definedSize)) : vb::Variant::null());
            row.push_back(isText ? vb::Variant(static_cast<int>(std::min<long>(d.definedSize * 2, 2147483647L)))
                                 : vb::Variant::null());
            row.push_back(isNumber ? vb::Variant(d.precision) : vb::Variant::null());
            row.push_back(isNumber && d.scale != 255 ? vb::Variant(d.scale) : vb::Variant::null());
            row.push_back(d.typeClass == tsql::TypeClass::Date ? vb::Variant(3) : vb::Variant::null());
            for (int k = 0; k < 5; ++k)
                row.push_back(vb::Variant::null());
            row.push_back(isText ? vb::Variant("SSCI") : vb::Variant::null());
            for (int k = 0; k < 4; ++k)
                row.push_back(vb::Variant::null());
            out.rows.push_back(std::move(row));
        }
    }
    return out;
}

} // namespace ado::sqlite
