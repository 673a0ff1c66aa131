// Alias types (CREATE TYPE name FROM base, sp_addtype): a column declared
// with one takes the base type it was made from, and its nullability when
// the column says none. The types are kept in the database as tables of
// one column (aliasTypeTableName), so the catalogue reads them as it reads
// any table, on both engines and after reconnecting.
#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"

namespace tsql {

using namespace ast;

void Generator::resolveAliasTypes(std::vector<ColumnDef>& columns) const
{
    int position = 0;
    for (ColumnDef& c : columns) {
        ++position;
        if (c.aliasType.isEmpty())
            continue;
        const Table* kept = findTable(aliasTypeTableName(c.baseType));
        if (!kept || kept->columns.size() != 1)
            throw SqlError{2715,
                           QStringLiteral("Column, parameter, or variable #%1: Cannot find data type %2.")
                               .arg(position)
                               .arg(c.aliasType)};
        const Column& base = kept->columns.front();
        c.typeName = base.declaredType;
        c.typeName.remove(QLatin1Char(' '));
        c.typeName.remove(QLatin1Char('"'));
        c.baseType = c.typeName.section(QLatin1Char('('), 0, 0).toLower();
        c.size = textSizeOf(c.typeName);
        if (!c.nullable)
            c.nullable = !base.notNull;
        c.aliasType.clear();
    }
}

} // namespace tsql
