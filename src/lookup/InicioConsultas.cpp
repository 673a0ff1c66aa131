/*
 * Points the look-up service at the program folder's mask file and the open connection, and turns
 * the mask road on. It writes the default mask records only when that file does not exist yet.
 */
#include "lookup/InicioConsultas.h"

#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"

#include <QDir>

namespace lookup {

QString prepararConsultas(Lib_ClsCons3& servicio, const QString& carpetaPrograma, const QString& connString)
{
    const QString ruta = QDir(carpetaPrograma).filePath(QStringLiteral("consultas.vmd"));
    servicio.gConnString = connString;
    servicio.gRutaMascaraConsultas = ruta;
    servicio.gUsarMascarasConsultas = true;
    if (!existeArchivo(ruta))
        CrearMascarasConsultas(ruta);
    return ruta;
}

} // namespace lookup
