/*
 * Runs the catalogue look-up. The catalogue's columns replace the caller's. Then the mask road or
 * an explicit open builds a select of description and key plus the condition and hands it to the
 * shared look-up service, whose returned value becomes the new key. With neither road the call
 * only fills the columns.
 */
#include "lookup/ConsultaTabla.h"

#include "lookup/CatalogoTablas.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"
#include "lookup/Texto.h"
#include "platform/variant/Conversions.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// True when this executable's file name matches, by igual, one of the names in the run state; an
// empty list never matches.
bool programaSinMascara()
{
    const QString nombre = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const QString& reservado : lookup::estadoConsultas().programasSinMascara) {
        if (lookup::igual(nombre, reservado))
            return true;
    }
    return false;
}

// An empty or null value, as when nothing was chosen, gives an empty key.
QString valorElegido(const vb::Variant& v)
{
    return v.isEmpty() || v.isNull() ? QString() : vb::CStr(v);
}

} // namespace

void ConsultaTabla(QString& Tabla, QString& Descripcion, QString& ClaveTabla, QString& Tercera, bool Abrir,
                   QString& Condicion)
{
    lookup::ColumnasTabla columnas;
    if (lookup::columnasCatalogo(Tabla, columnas)) {
        Descripcion = columnas.descripcion;
        ClaveTabla = columnas.clave;
        Tercera = columnas.tercera;
        Tabla = columnas.tabla;
    }
    // The mask road needs consultas.vmd in the program folder and a program not listed as
    // excluded, and it takes precedence over Abrir.
    const bool caminoMascara
        = lookup::existeArchivo(lookup::carpetaPrograma() + QStringLiteral("consultas.vmd")) && !programaSinMascara();
    Lib_ClsCons3& servicio = gConsulta();
    if (caminoMascara) {
        if (lookup::igual(Tabla, QStringLiteral("VT_CLIENTES"))
            || lookup::igual(Tabla, QStringLiteral("VT_PROVEEDORES")))
            ClaveTabla = QStringLiteral("CODIGO");
        const QString opcional = QStringLiteral("select ") + Descripcion + QLatin1Char(',') + ClaveTabla
            + QStringLiteral(" from ") + Tabla + QLatin1Char(' ') + Condicion;
        servicio.CampoDevuelto = ClaveTabla;
        QString campoBusqueda;
        servicio.ConsultaSearch(Tabla, nullptr, QString(), campoBusqueda, Condicion, opcional, false, QString());
    } else if (Abrir) {
        // A blank description becomes " * ", so for table T with key K the statement reads "select
        // * ,K from T " followed by the condition.
        if (lookup::vbTrim(Descripcion).isEmpty())
            Descripcion = QStringLiteral(" * ");
        servicio.CampoDevuelto = ClaveTabla;
        QString campoBusqueda;
        QString where;
        servicio.ConsultaSearch(QStringLiteral("select ") + Descripcion + QLatin1Char(',') + ClaveTabla
                                    + QStringLiteral(" from ") + Tabla + QLatin1Char(' ') + Condicion,
                                nullptr, QString(), campoBusqueda, where, QString(), false, QString());
    } else {
        // With neither road the service is not read, so ClaveTabla keeps the catalogue key.
        return;
    }
    ClaveTabla = valorElegido(servicio.ValorDevuelto);
}

void ConsultaTabla(QString& Tabla, QString& Descripcion, QString& ClaveTabla, QString& Tercera)
{
    QString condicion;
    ConsultaTabla(Tabla, Descripcion, ClaveTabla, Tercera, false, condicion);
}
