#include "platform/odbc/Dialect.h"

namespace ado::odbc {

Dialect dialectForDbms(const QString& dbmsName)
{
    if (dbmsName.trimmed().startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
        return Dialect::PostgreSql;
    return Dialect::SqlServer;
}

QString quotedName(const QString& name, Dialect dialect)
{
    QString n = name;
    if (dialect == Dialect::PostgreSql)
        return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    return QLatin1Char('[') + n.replace(QLatin1Char(']'), QLatin1String("]]")) + QLatin1Char(']');
}

} // namespace ado::odbc
