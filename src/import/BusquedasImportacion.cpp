/*
 * Finds the code of a row by its name for the import, with one query for each distinct table and
 * name. Each named look-up supplies a table, the column it returns and the name column, then hands
 * them to Buscar. Buscar checks its cache, asks the database for the first matching row, caches
 * the answer even when it is empty, and notes a warning when a non-blank name finds nothing.
 * Company names are stored in a different form, so they go through NombreEmpresa for the query,
 * while the warning shows the name as it was given.
 */
#include "import/BusquedasImportacion.h"

#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"

namespace importacion {

QString NombreEmpresa(const QString& nombre)
{
    QString r = nombre;
    // For example, "O'Neil" becomes "O´Neil".
    return r.replace(QLatin1Char('\''), QChar(0x00B4));
}

QString Busquedas::Buscar(const QString& tabla, const QString& devuelto, const QString& clave, const QString& valor,
                          const QString& nombre, const char* que)
{
    const QString buscado = valor.trimmed();
    // notar runs on cached answers as well as fresh ones, so each look-up of a missing name adds
    // its own warning; a blank name or the word NULL adds none.
    const auto notar = [&](const QString& codigo) {
        if (codigo.isEmpty() && !buscado.isEmpty() && buscado.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0)
            faltantes_ << QStringLiteral("aviso: no hay %1 \"%2\"; se guarda vacío")
                              .arg(QString::fromUtf8(que), nombre.trimmed());
        return codigo;
    };
    // The key joins the table and the trimmed value with a newline, so the same name in two tables
    // is kept apart.
    const QString llave = tabla + QLatin1Char('\n') + buscado;
    if (const auto hallada = respuestas_.constFind(llave); hallada != respuestas_.cend())
        return notar(*hallada);
    // The trimmed name, found through the column's index: a stored value
    // equal to it (trailing blanks never count), or one that starts with a
    // blank (all such values sort before "!") whose trimmed text equals it.
    // The value stays inside its literal: its quotes are doubled.
    const QString literal = QLatin1Char('\'') + data::DuplicarComillas(buscado) + QLatin1Char('\'');
    // For Evento("Expo") this reads: SELECT TOP 1 ID FROM MV_EVENTOS WHERE (NOMBRE = 'Expo' OR
    // (NOMBRE < '!' AND LTRIM(RTRIM(NOMBRE)) = 'Expo')).
    const QString sql = QStringLiteral("SELECT TOP 1 ") + devuelto + QStringLiteral(" FROM ") + tabla
        + QStringLiteral(" WHERE (") + clave + QStringLiteral(" = ") + literal + QStringLiteral(" OR (") + clave
        + QStringLiteral(" < '!' AND LTRIM(RTRIM(") + clave + QStringLiteral(")) = ") + literal + QStringLiteral("))");
    const ado::RecordsetPtr rs = conexion_->Execute(gBaseDatos().SS_TSinonimos(sql));
    QString codigo;
    if (rs->State() != ado::adStateClosed) {
        if (!rs->EOF_()) {
            const vb::Variant v = rs->fields().Item(0).Value();
            // A NULL in the code column gives "", the same as no row.
            codigo = v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
        }
        rs->Close();
    }
    // Empty answers are cached too, so a missing name is not queried again.
    respuestas_.insert(llave, codigo);
    return notar(codigo);
}

QString Busquedas::Empresa(const QString& nombre)
{
    return Buscar(QStringLiteral("VT_CLIENTES"), QStringLiteral("CODIGO"), QStringLiteral("RAZON_SOCIAL"),
                  NombreEmpresa(nombre), nombre, "ninguna empresa llamada");
}

QString Busquedas::Especialidad(const QString& descripcion)
{
    return Buscar(QStringLiteral("P_ta_ConocimientoS"), QStringLiteral("IdConocimiento"), QStringLiteral("Descripcion"),
                  descripcion, descripcion, "ninguna especialidad llamada");
}

QString Busquedas::Provincia(const QString& descripcion)
{
    return Buscar(QStringLiteral("TA_ESTADOS"), QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"), descripcion,
                  descripcion, "ninguna provincia llamada");
}

QString Busquedas::Evento(const QString& nombre)
{
    return Buscar(QStringLiteral("MV_EVENTOS"), QStringLiteral("ID"), QStringLiteral("NOMBRE"), nombre, nombre,
                  "ningún evento llamado");
}

} // namespace importacion
