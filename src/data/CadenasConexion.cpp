/*
 * Composes provider connection strings by joining fixed setting names, with their exact spacing
 * ("Database =", "Data Source ="), to values quoted through ado::ConnectionString::literal.
 */
#include "data/CadenasConexion.h"

#include "platform/ado/ConnectionString.h"

namespace data {

namespace {

// Each value is taken literally: a ";" or "=" it holds never adds a setting.
QString v(const QString& valor)
{
    return ado::ConnectionString::literal(valor);
}

} // namespace

QString CadenaSqlServer(const QString& servidor, const QString& base, const QString& usuario, const QString& clave,
                        const QString& extendido)
{
    // extendido is appended raw rather than through v, so any settings it holds are added as
    // written, after the quoted values.
    return QStringLiteral("PROVIDER=SQLOLEDB;") + QStringLiteral("Server=") + v(servidor) + QLatin1Char(';')
        + QStringLiteral("Database =") + v(base) + QLatin1Char(';') + QStringLiteral("UId=") + v(usuario)
        + QLatin1Char(';') + QStringLiteral("Pwd=") + v(clave) + QLatin1Char(';') + extendido;
}

QString CadenaOracle(const QString& base, const QString& usuario, const QString& clave)
{
    return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + v(base) + QStringLiteral(";User Id=")
        + v(usuario) + QStringLiteral(";Password=") + v(clave) + QLatin1Char(';');
}

QString CadenaLocal(const QString& proveedor, const QString& base, const QString& claveId, const QString& usuario,
                    const QString& clavePwd, const QString& clave, const QString& extendido)
{
    // proveedor, claveId and clavePwd also go in raw, because they name the provider and the keys.
    // Only the values after "=" are made literal, so claveId "User ID" with usuario "a;b" cannot
    // split into two settings.
    return QStringLiteral("PROVIDER=") + proveedor + QLatin1Char(';') + QStringLiteral("Data Source =") + v(base)
        + QLatin1Char(';') + claveId + QLatin1Char('=') + v(usuario) + QLatin1Char(';') + clavePwd + QLatin1Char('=')
        + v(clave) + QLatin1Char(';') + extendido;
}

} // namespace data
