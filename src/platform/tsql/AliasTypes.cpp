// Alias types (CREATE TYPE name FROM base, sp_addtype): a column declared
// with one takes the base type it was made from, and its nullability when
// the column says none. The types are kept in the database as tables of
// one column (aliasTypeTableName), so the catalogue reads them as it reads
// any table, on both engines and after reconnecting.
#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"

#include <algorithm>

namespace tsql {

using namespace ast;

namespace {

// The first column of the table an alias type is kept as (its base type),
// or nullptr. Any further column names a table that uses the type.
const Column* keptBase(const Table* kept)
{
    return kept != nullptr && !kept->columns.empty() ? &kept->columns.front() : nullptr;
}

QString plainType(QString declared)
{
    declared.remove(QLatin1Char(' '));
    declared.remove(QLatin1Char('"'));
    return declared;
}

} // namespace

Generator::AliasUses Generator::resolveAliasTypes(std::vector<ColumnDef>& columns) const
{
    AliasUses used;
    int position = 0;
    for (ColumnDef& c : columns) {
        ++position;
        if (c.aliasType.isEmpty())
            continue;
        const QString typeTable = aliasTypeTableName(c.baseType);
        const Column* base = keptBase(findTable(typeTable));
        if (base == nullptr)
            throw SqlError{2715,
                           QStringLiteral("Column, parameter, or variable #%1: Cannot find data type %2.")
                               .arg(position)
                               .arg(c.aliasType)};
        c.typeName = plainType(base->declaredType);
        c.baseType = c.typeName.section(QLatin1Char('('), 0, 0).toLower();
        c.size = textSizeOf(c.typeName);
        if (!c.nullable)
            c.nullable = !base->notNull;
        c.aliasType.clear();
        used.emplace_back(typeTable, c.name);
    }
    return used;
}

void Generator::noteAliasTypeUse(const QString& table, const AliasUses& uses, std::vector<Statement>& out)
{
    if (table.startsWith(QLatin1Char('#')))
        return;
    const QString bare = table.section(QLatin1Char('.'), -1);
    for (const auto& [typeTable, column] : uses) {
        const Table* kept = findTable(typeTable);
        if (kept == nullptr)
            continue;
        std::vector<Column> columns = kept->columns;
        QStringList added;
        for (const QString& note : {table, bare + QLatin1Char(':') + column}) {
            if (std::any_of(columns.begin() + 1, columns.end(),
                            [&](const Column& c) { return c.name.compare(note, Qt::CaseInsensitive) == 0; }))
                continue;
            added << QStringLiteral("%1 %2 NULL").arg(quoteName(note), m_d.columnType(QStringLiteral("int")));
            columns.push_back(Column{note, QStringLiteral("int"), TypeClass::Integer, 0, false, false});
        }
        if (!added.isEmpty() && m_d.target() == Target::Sqlite) {
            // Both notes in one change of the stored definition, written as
            // ALTER TABLE ... ADD writes each: the file reads its schema
            // again once instead of once a note.
            out.push_back(makeStatement(Statement::Kind::Ddl,
                                        QStringLiteral("UPDATE sqlite_master SET sql = ss_schema_add(sql, %1, '') "
                                                       "WHERE type = 'table' AND name = %2 COLLATE NOCASE")
                                            .arg(sqlQuote(added.join(QStringLiteral(", "))), sqlQuote(kept->name)),
                                        typeTable));
        } else {
            for (const QString& piece : added)
                out.push_back(makeStatement(Statement::Kind::Ddl,
                                            QStringLiteral("ALTER TABLE %1 ADD %2").arg(quoteName(typeTable), piece),
                                            typeTable));
        }
        // The rest of the batch sees the notes as the catalogue will.
        remember(kept->name, std::move(columns), false);
    }
}

void Generator::refuseDropOfUsedType(const QString& typeTable) const
{
    const Table* kept = findTable(typeTable);
    if (kept == nullptr)
        return;
    for (auto c = kept->columns.begin() + (kept->columns.empty() ? 0 : 1); c != kept->columns.end(); ++c) {
        if (const Table* user = findTable(c->name); user != nullptr && !user->isView)
            throw SqlError{3732,
                           QStringLiteral("Cannot drop type '%1' because it is being referenced by object '%2'. "
                                          "There may be other objects that reference this type.")
                               .arg(typeTable.mid(aliasTypeTableName(QString()).size()), user->name)};
    }
}

QString Generator::aliasBaseType(const QString& name, const QString& written) const
{
    const Column* base = keptBase(findTable(aliasTypeTableName(name)));
    if (base == nullptr)
        throw SqlError{243, QStringLiteral("Type %1 is not a defined system type.").arg(written)};
    return normaliseTypeName(plainType(base->declaredType));
}

} // namespace tsql
