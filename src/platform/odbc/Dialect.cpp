#include "platform/odbc/Dialect.h"

namespace ado::odbc {

Dialect dialectForDbms(const QString& dbmsName)
{
    if (dbmsName.trimmed().startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
        return Dialect::PostgreSql;
    return Dialect::SqlServer;
}

} // namespace ado::odbc
