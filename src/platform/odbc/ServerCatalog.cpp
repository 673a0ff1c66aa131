#include "platform/odbc/ServerCatalog.h"

#include "platform/odbc/CatalogRows.h"
#include "platform/odbc/ResultColumns.h"
#include "platform/odbc/Statement.h"

namespace ado::odbc {

void ServerCatalog::invalidate()
{
    namesLoaded_ = false;
    names_.clear();
    tables_.clear();
}

void ServerCatalog::loadNames() const
{
    namesLoaded_ = true;
    Statement st(session_);
    const QString types = QStringLiteral("TABLE,VIEW");
    session_.check(SQLTablesW(st.get(), nullptr, 0, nullptr, 0, nullptr, 0, wide(types),
                              static_cast<SQLSMALLINT>(types.size())),
                   SQL_HANDLE_STMT, st.get());
    for (const Row& r : st.rows(st.columns())) {
        Known k{catalogText(r[1]), catalogText(r[2]), catalogText(r[3]) == QLatin1String("VIEW")};
        if (isSystemSchema(k.schema) || names_.contains(k.name.toLower()))
            continue;
        names_.insert(k.name.toLower(), k);
    }
}

std::optional<tsql::Table> ServerCatalog::load(const Known& known) const
{
    Statement st(session_);
    session_.check(SQLColumnsW(st.get(), nullptr, 0, wide(known.schema), static_cast<SQLSMALLINT>(known.schema.size()),
                               wide(known.name), static_cast<SQLSMALLINT>(known.name.size()), nullptr, 0),
                   SQL_HANDLE_STMT, st.get());
    tsql::Table table;
    table.name = known.name;
    table.isView = known.isView;
    for (const Row& r : st.rows(st.columns())) {
        if (catalogText(r[2]) != known.name || catalogText(r[1]) != known.schema)
            continue; // the names are patterns: "_" matches any character
        DriverColumn d;
        d.name = catalogText(r[3]);
        d.sqlType = static_cast<SQLSMALLINT>(catalogNumber(r[4]));
        d.typeName = catalogText(r[5]);
        d.size = static_cast<SQLULEN>(std::max(0L, catalogNumber(r[6])));
        d.decimals = static_cast<SQLSMALLINT>(catalogNumber(r[8]));
        d.nullable = catalogNumber(r[10]) != SQL_NO_NULLS;
        const ColumnInfo info = adoColumn(d);
        tsql::Column c;
        c.name = d.name;
        c.type = info.typeClass;
        c.size = info.typeClass == tsql::TypeClass::Text && info.definedSize < 2147483647L
                     ? static_cast<int>(info.definedSize)
                     : 0;
        c.declaredType = c.size > 0 ? QStringLiteral("%1(%2)").arg(d.typeName).arg(c.size) : d.typeName;
        const QString defaultText = r.size() > 12 ? catalogText(r[12]) : QString();
        c.identity = d.typeName.contains(QLatin1String("identity"), Qt::CaseInsensitive) ||
                     d.typeName.contains(QLatin1String("serial"), Qt::CaseInsensitive) ||
                     defaultText.startsWith(QLatin1String("nextval("));
        c.notNull = !d.nullable;
        table.columns.push_back(std::move(c));
    }
    return table;
}

const tsql::Table* ServerCatalog::findTable(const QString& name) const
{
    QString key = name.trimmed().toLower();
    if (key.startsWith(QLatin1String("dbo.")))
        key = key.mid(4);
    if (const auto it = tables_.constFind(key); it != tables_.constEnd())
        return it->has_value() ? &**it : nullptr;
    if (!namesLoaded_)
        loadNames();
    const auto known = names_.constFind(key);
    std::optional<tsql::Table> table = known == names_.constEnd() ? std::nullopt : load(*known);
    const auto stored = tables_.insert(key, std::move(table));
    return stored->has_value() ? &**stored : nullptr;
}

} // namespace ado::odbc
