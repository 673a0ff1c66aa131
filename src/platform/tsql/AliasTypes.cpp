// Alias types (CREATE TYPE name FROM base, sp_addtype): a column declared
// with one takes the base type it was made from, and its nullability when
// the column says none. The types are kept in the database as tables of
// one column (aliasTypeTableName), so the catalogue reads them as it reads
// any table, on both engines and after reconnecting.
#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"

namespace tsql {

using namespace ast;

namespace {

// The one column of the table an alias type is kept as, or nullptr.
const Column* keptBase(const Table* kept)
{
    return kept != nullptr && kept->columns.size() == 1 ? &kept->columns.front() : nullptr;
}

QString plainType(QString declared)
{
    declared.remove(QLatin1Char(' '));
    declared.remove(QLatin1Char('"'));
    return declared;
}

} // namespace

void Generator::resolveAliasTypes(std::vector<ColumnDef>& columns) const
{
    int position = 0;
    for (ColumnDef& c : columns) {
        ++position;
        if (c.aliasType.isEmpty())
            continue;
        const Column* base = keptBase(findTable(aliasTypeTableName(c.baseType)));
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
