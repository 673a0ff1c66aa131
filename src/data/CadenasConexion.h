#pragma once

#include <QString>

// The connection strings the data-access class builds. Each value goes in
// unchanged, without quoting, in the order the providers have always read.
namespace data {

// "PROVIDER=SQLOLEDB;Server=...;Database =...;UId=...;Pwd=...;" + extended
QString CadenaSqlServer(const QString& servidor, const QString& base, const QString& usuario,
                        const QString& clave, const QString& extendido);
// "Provider=OraOLEDB.Oracle.1;Data Source=...;User Id=...;Password=...;"
QString CadenaOracle(const QString& base, const QString& usuario, const QString& clave);
// "PROVIDER=" + provider + ";Data Source =...;" + id key "=" user ";" + password key "=" password ";" + extended
QString CadenaLocal(const QString& proveedor, const QString& base, const QString& claveId, const QString& usuario,
                    const QString& clavePwd, const QString& clave, const QString& extendido);

} // namespace data
