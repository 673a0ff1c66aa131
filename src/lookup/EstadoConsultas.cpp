/*
 * Holds the look-up library's shared run state: a replaceable settings reader that falls back to
 * the settings table, the run-state record, and the program folder path. Both statics live for the
 * whole run.
 */
#include "lookup/EstadoConsultas.h"

#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "lookup/Texto.h"
#include "platform/files/ProgramFiles.h"
#include "platform/variant/Conversions.h"

#include <QCoreApplication>
#include <QDir>

namespace lookup {
namespace {

LectorCfg& lectorActual()
{
    static LectorCfg lector;
    return lector;
}

QString leerTablaConfiguracion(const QString& clave)
{
    try {
        const ado::ConnectionPtr& cn = gBaseDatos().gCnn();
        // No open connection, no row or a thrown std::exception each give a single blank, as for a
        // missing key; a null or empty value gives an empty string.
        if (!cn || cn->State() != ado::adStateOpen)
            return QStringLiteral(" ");
        auto rs
            = cn->Execute(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = ") + data::TextoSQL(clave));
        if (!rs || rs->State() != ado::adStateOpen || rs->EOF_())
            return QStringLiteral(" ");
        const vb::Variant v = rs->fields().Item(0).Value();
        return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
    } catch (const std::exception&) {
        return QStringLiteral(" ");
    }
}

} // namespace

void setLectorCfg(LectorCfg lector)
{
    lectorActual() = std::move(lector);
}

QString Cfg(const QString& clave)
{
    // An installed reader replaces the table read entirely.
    if (lectorActual())
        return lectorActual()(clave);
    return leerTablaConfiguracion(clave);
}

EstadoConsultas& estadoConsultas()
{
    static EstadoConsultas estado;
    return estado;
}

QString carpetaPrograma()
{
    QString carpeta = files::folder(files::Kind::Data);
    // Adds '/' unless the folder already ends in either separator.
    if (!carpeta.endsWith(QLatin1Char('/')) && !carpeta.endsWith(QDir::separator()))
        carpeta += QLatin1Char('/');
    return carpeta;
}

bool esSi(const QString& valor)
{
    return igual(valor, QStringLiteral("SI"));
}

} // namespace lookup
