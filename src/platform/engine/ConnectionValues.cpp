#include "platform/engine/ConnectionValues.h"

namespace ado {

QString odbcValue(const QString& value)
{
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{'))
        && !value.contains(QLatin1Char('}')) && !value.contains(QLatin1Char('=')) && !value.startsWith(QLatin1Char('"'))
        && !value.startsWith(QLatin1Char('\'')) && value.trimmed() == value;
    if (plain)
        return value;
    QString braced = value;
    braced.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + braced + QLatin1Char('}');
}

bool isPostgreSqlServer(const QString& server)
{
    return server.trimmed().startsWith(QLatin1String("pg:"), Qt::CaseInsensitive);
}

} // namespace ado
