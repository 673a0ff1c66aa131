#include "platform/engine/DatabaseFileErrors.h"

#include <QDir>
#include <QFileInfo>

namespace ado {

namespace {

const QString kDiskFull = QStringLiteral("No queda espacio en el disco de la base de datos");
const QString kReadOnly = QStringLiteral("No se puede escribir en la base de datos");
const QString kNotADatabase = QStringLiteral("No es una base de datos el archivo");
const QString kDamaged = QStringLiteral("Está dañada la base de datos");

// "el archivo \"zelto.db\" de la carpeta /home/ana/datos"
QString fileAndFolder(const QString& path)
{
    const QFileInfo file(path);
    return QStringLiteral("el archivo \"%1\" de la carpeta %2")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

} // namespace

QString missingDatabaseText(const QString& name, const QString& path)
{
    if (path.trimmed().isEmpty())
        return QStringLiteral("No se indicó el archivo de la base de datos.");
    const QFileInfo file(path);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    const QString shown = name.trimmed().isEmpty() ? file.fileName() : name.trimmed();
    if (file.isDir())
        return QStringLiteral("No se encontró la base de datos \"%1\": %2 es una carpeta, no un archivo.")
            .arg(shown, QDir::toNativeSeparators(file.absoluteFilePath()));
    if (!file.absoluteDir().exists())
        return QStringLiteral("No se encontró la base de datos \"%1\": se buscó el archivo \"%2\" en la carpeta %3, "
                              "que no existe.")
            .arg(shown, file.fileName(), folder);
    return QStringLiteral("No se encontró la base de datos \"%1\": no existe el archivo \"%2\" en la carpeta %3.")
        .arg(shown, file.fileName(), folder);
}

QString notADatabaseText(const QString& path)
{
    return kNotADatabase
        + QStringLiteral(" \"%1\" de la carpeta %2: no se puede abrir como base de datos.")
              .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

QString unopenableDatabaseText(const QString& path)
{
    return QStringLiteral("No se pudo abrir la base de datos (%1): el archivo existe, pero este usuario no puede "
                          "leerlo o no puede leer o crear a su lado su registro de cambios (-wal, -shm). Compruebe "
                          "los permisos del archivo y de su carpeta.")
        .arg(fileAndFolder(path));
}

QString damagedDatabaseText(const QString& path)
{
    return kDamaged
        + QStringLiteral(" (%1). No se graba nada en ella: restaure la última copia (o compruébela con "
                         "zelto-sql ARCHIVO --verificar).")
              .arg(fileAndFolder(path));
}

QString diskFullText(const QString& path)
{
    return kDiskFull
        + QStringLiteral(" (%1): no se grabó esta operación. Libere espacio en el disco y reintente.")
              .arg(fileAndFolder(path));
}

QString readOnlyDatabaseText(const QString& path)
{
    return kReadOnly
        + QStringLiteral(" (%1): el archivo o su carpeta es de solo lectura para este usuario. No se grabó esta "
                         "operación.")
              .arg(fileAndFolder(path));
}

bool refusesEveryWrite(const QString& description)
{
    const QString text = description.trimmed();
    return text.startsWith(kDiskFull) || text.startsWith(kReadOnly) || isDamagedDatabaseText(text);
}

bool isDamagedDatabaseText(const QString& description)
{
    const QString text = description.trimmed();
    return text.startsWith(kDamaged) || text.startsWith(kNotADatabase);
}

} // namespace ado
