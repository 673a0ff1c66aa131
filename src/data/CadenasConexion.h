#pragma once

#include <QString>

// The connection strings the data-access class builds, in the order the
// providers have always read. Each value is taken literally: one that holds
// ";", "=", braces, a leading quote or blanks around it goes in braces, so a
// typed value never adds a setting of its own.
namespace data {

// "PROVIDER=SQLOLEDB;Server=...;Database =...;UId=...;Pwd=...;" + extended
QString CadenaSqlServer(const QString& servidor, const QString& base, const QString& usuario, const QString& clave,
                        const QString& extendido);
// "Provider=OraOLEDB.Oracle.1;Data Source=...;User Id=...;Password=...;"
QString CadenaOracle(const QString& base, const QString& usuario, const QString& clave);
// "PROVIDER=" + provider + ";Data Source =...;" + id key "=" user ";" + password key "=" password ";" + extended
QString CadenaLocal(const QString& proveedor, const QString& base, const QString& claveId, const QString& usuario,
                    const QString& clavePwd, const QString& clave, const QString& extendido);

} // namespace data
