/*
 * Locates an INI file by name and reads the first matching key of the first section with the
 * wanted name. Ubicar resolves the path, searching the program folder and then the settings
 * folder, with names matched blind to case by enCarpeta. leerTexto decodes the whole file. LeerIni
 * walks its lines with two flags: whether it is inside the wanted section, and whether that
 * section has been seen.
 */
#include "toolkit/Ini.h"

#include "platform/files/ProgramFiles.h"
#include "toolkit/Codificacion.h"
#include "toolkit/Globales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace toolkit {

namespace {

QString leerTexto(const QString& ruta)
{
    QFile f(ruta);
    // An unreadable file gives empty text, so LeerIni returns the default.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return DecodificarTexto(f.readAll());
}

QString sinComillas(const QString& valor)
{
    // Only a matching outer pair is stripped: "\"abc\"" gives abc, while "\"abc'" or a lone quote
    // stays as is.
    if (valor.size() >= 2
        && ((valor.front() == QLatin1Char('"') && valor.back() == QLatin1Char('"'))
            || (valor.front() == QLatin1Char('\'') && valor.back() == QLatin1Char('\''))))
        return valor.mid(1, valor.size() - 2);
    return valor;
}

// The file of that name in the folder, its name compared blind to case
// when no file has the exact name.
QString enCarpeta(const QString& carpeta, const QString& nombre)
{
    if (carpeta.isEmpty())
        return {};
    const QDir dir(carpeta);
    // The exact name wins before the case-blind scan of the folder listing.
    if (QFileInfo(dir.filePath(nombre)).isFile())
        return dir.filePath(nombre);
    for (const QString& candidato : dir.entryList(QDir::Files | QDir::Hidden))
        if (candidato.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(candidato);
    return {};
}

} // namespace

QStringList Ini::Carpetas() const
{
    QStringList carpetas{gAplicacion().CarpetaAplicacion(), files::folder(files::Kind::Settings)};
    // When the program folder is also the settings folder, it is searched once.
    carpetas.removeDuplicates();
    return carpetas;
}

QString Ini::Ubicar(const QString& archivo) const
{
    QString nombre = archivo.trimmed();
    // Backslashes become slashes where "/" is the separator, so "conf\\a.ini" is treated as a path
    // with a folder.
    if (QDir::separator() == QLatin1Char('/'))
        nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (nombre.isEmpty())
        return {};
    const QFileInfo info(nombre);
    // A name with a folder is looked for only there; a relative folder is resolved against the
    // current directory.
    if (nombre.contains(QLatin1Char('/')))
        return enCarpeta(info.absolutePath(), info.fileName());
    for (const QString& carpeta : Carpetas())
        if (QString ruta = enCarpeta(carpeta, nombre); !ruta.isEmpty())
            return ruta;
    return {};
}

QString Ini::LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                     const QString& porDefecto) const
{
    const QString ruta = Ubicar(archivo);
    if (ruta.isEmpty())
        return porDefecto;
    const QString buscada = seccion.trimmed();
    const QString claveBuscada = clave.trimmed();
    bool dentro = false;
    bool seccionVista = false;
    const QString texto = leerTexto(ruta);
    for (QStringView linea : QStringView(texto).split(QLatin1Char('\n'))) {
        linea = linea.trimmed();
        if (linea.isEmpty() || linea.front() == QLatin1Char(';'))
            continue;
        if (linea.front() == QLatin1Char('[')) {
            // The header after the matching section ends the search, so a later section of the
            // same name is never read.
            if (dentro)
                return porDefecto; // the first section of that name has no such key
            const qsizetype cierre = linea.indexOf(QLatin1Char(']'));
            // Without a closing bracket the rest of the line is the name; "[ Datos ]" gives
            // "Datos".
            const QStringView nombre = linea.mid(1, cierre < 0 ? -1 : cierre - 1).trimmed();
            dentro = !seccionVista && nombre.compare(buscada, Qt::CaseInsensitive) == 0;
            seccionVista = seccionVista || dentro;
            continue;
        }
        if (!dentro)
            continue;
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        // Lines without "=" inside the section are skipped.
        if (igual < 0)
            continue;
        if (linea.left(igual).trimmed().compare(claveBuscada, Qt::CaseInsensitive) == 0)
            return sinComillas(linea.mid(igual + 1).trimmed().toString());
    }
    return porDefecto;
}

} // namespace toolkit
