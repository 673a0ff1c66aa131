/*
 * Builds and appends error-log lines. PalabraRespuesta names the answer, LineaRegistroErrores
 * formats the line, RutaRegistroErrores chooses the file and AgregarLineaRegistro writes it.
 * Nothing here keeps state: each append opens and closes the file.
 */
#include "data/RegistroErrores.h"

#include "platform/files/ProgramFiles.h"

#include <QDir>
#include <QFile>

namespace data {

QString PalabraRespuesta(int respuesta)
{
    switch (respuesta) {
    case 3: return QStringLiteral("Abortar");
    case 4: return QStringLiteral("Reintentar");
    case 5: return QStringLiteral("Ignorar");
    case 2: return QStringLiteral("Cancelar");
    case 6: return QStringLiteral("Sí");
    case 7: return QStringLiteral("No");
    default: return {};
    }
}

QString LineaRegistroErrores(const QDateTime& momento, const QString& rutina, const QString& mensaje, int respuesta)
{
    // With rutina "Grabar" the line reads " Rutina: - Grabar"; without a routine, " Rutina: " is
    // followed straight by " Mensaje ".
    const QString parteRutina = rutina.isEmpty() ? QString() : QStringLiteral("- ") + rutina;
    return momento.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ')
        + momento.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Rutina: ") + parteRutina
        + QStringLiteral(" Mensaje ") + mensaje + QStringLiteral(" Respondió : ") + PalabraRespuesta(respuesta);
}

QString RutaRegistroErrores(const QString& gLogErr)
{
    if (!gLogErr.isEmpty())
        return gLogErr;
    return files::path(files::Kind::Data, QStringLiteral("VMERR.LOG"));
}

bool AgregarLineaRegistro(const QString& ruta, const QString& linea)
{
    QFile archivo(ruta);
    // Unbuffered append: the whole line goes to the file in one write.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = (linea + QStringLiteral("\r\n")).toUtf8();
    // A short write counts as a failure, even though part of the line may already be in the file.
    return archivo.write(bytes) == bytes.size();
}

} // namespace data
