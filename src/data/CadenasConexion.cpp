#include "data/CadenasConexion.h"

namespace data {

QString CadenaSqlServer(const QString& servidor, const QString& base, const QString& usuario,
                        const QString& clave, const QString& extendido)
{
    return QStringLiteral("PROVIDER=SQLOLEDB;") + QStringLiteral("Server=") + servidor + QLatin1Char(';') +
           QStringLiteral("Database =") + base + QLatin1Char(';') + QStringLiteral("UId=") + usuario +
           QLatin1Char(';') + QStringLiteral("Pwd=") + clave + QLatin1Char(';') + extendido;
}

QString CadenaOracle(const QString& base, const QString& usuario, const QString& clave)
{
    return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + base + QStringLiteral(";User Id=") + usuario +
           QStringLiteral(";Password=") + clave + QLatin1Char(';');
}

QString CadenaLocal(const QString& proveedor, const QString& base, const QString& claveId, const QString& usuario,
                    const QString& clavePwd, const QString& clave, const QString& extendido)
{
    return QStringLiteral("PROVIDER=") + proveedor + QLatin1Char(';') + QStringLiteral("Data Source =") + base +
           QLatin1Char(';') + claveId + QLatin1Char('=') + usuario + QLatin1Char(';') + clavePwd + QLatin1Char('=') +
           clave + QLatin1Char(';') + extendido;
}

} // namespace data
