#include "platform/engine/InternalTables.h"

#include "platform/tsql/Names.h"

#include <algorithm>

namespace ado {

bool isInternalTable(const QString& name)
{
    static const QString aliasTypePrefix = tsql::aliasTypeTableName(QString());
    return name.compare(QLatin1String("zelto_procedures"), Qt::CaseInsensitive) == 0
        || name.startsWith(aliasTypePrefix, Qt::CaseInsensitive);
}

void leaveOutInternalTables(DatabaseEngine::SchemaRows& rowset)
{
    const auto column = std::find_if(rowset.columns.begin(), rowset.columns.end(),
                                     [](const ColumnInfo& c) { return c.name == QLatin1String("TABLE_NAME"); });
    if (column == rowset.columns.end())
        return;
    const auto at = static_cast<std::size_t>(column - rowset.columns.begin());
    std::erase_if(rowset.rows, [at](const Row& row) {
        return at < row.size() && row[at].type() == vb::VarType::String && isInternalTable(row[at].stringValue());
    });
}

} // namespace ado
