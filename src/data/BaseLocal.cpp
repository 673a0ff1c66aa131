#include "data/BaseLocal.h"

#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/files/ProgramFiles.h"
#include "platform/variant/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace data {

namespace {

const QString kArchivoAcceso = QStringLiteral("UltimoAcceso.ini");

// The one user of an empty database, as the demonstration has it.
const QString kAdministrador
    = QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, Administrador, SISTEMA, Unegocio, VerProforma, "
                     "ProvSoloCondCpra, provblockcondcpra) VALUES ('admin', 1, 'zelto', '1', 1, NULL, NULL);");

// The text of an installed script (share/zelto/db), or "" with `falta` set.
QString Guion(const QString& nombre, QString& falta)
{
    const QString ruta = files::path(files::Kind::Shared, QStringLiteral("db/") + nombre);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        falta = QStringLiteral("No se encontró %1 (%2).").arg(QDir::toNativeSeparators(ruta), f.errorString());
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

void QuitarArchivo(const QString& ruta)
{
    for (const QString& sufijo :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(ruta + sufijo);
}

} // namespace

bool EsServidorLocal(const QString& servidor)
{
    return servidor.trimmed().compare(QLatin1String(kServidorLocal), Qt::CaseInsensitive) == 0;
}

QString BaseLocalPropuesta()
{
    return QDir::toNativeSeparators(QDir(files::folder(files::Kind::Data)).filePath(QStringLiteral("zelto.db")));
}

QString RutaBaseLocal(const QString& nombre)
{
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty() || !QFileInfo(limpio).isRelative())
        return limpio;
    return QDir::toNativeSeparators(QDir(files::folder(files::Kind::Data)).filePath(limpio));
}

QString CrearBaseLocal(const QString& archivo, bool demostracion)
{
    QString falta;
    const QString esquema = Guion(QStringLiteral("schema.sql"), falta);
    if (!falta.isEmpty())
        return falta;
    const QString datos = demostracion ? Guion(QStringLiteral("demo.sql"), falta) : kAdministrador;
    if (!falta.isEmpty())
        return falta;
    const QFileInfo destino(archivo);
    if (destino.exists())
        return QStringLiteral("Ya existe %1.").arg(QDir::toNativeSeparators(archivo));
    if (!QDir().mkpath(destino.absolutePath()))
        return QStringLiteral("No se pudo crear la carpeta %1.").arg(QDir::toNativeSeparators(destino.absolutePath()));

    // Made under another name beside it and renamed when whole: a failure
    // leaves no half-made database under the chosen name.
    const QString nueva = destino.absoluteFilePath() + QStringLiteral(".nueva");
    QuitarArchivo(nueva);
    // The data is the user's alone: the file is made readable by its owner
    // only before anything is written in it (the engine's journal files
    // take its permissions).
    if (!files::createPrivateFile(nueva))
        return QStringLiteral("No se pudo crear la base de datos %1: no se puede escribir en la carpeta %2.")
            .arg(QDir::toNativeSeparators(destino.absoluteFilePath()),
                 QDir::toNativeSeparators(destino.absolutePath()));
    QString error;
    {
        auto conexion = ado::Connection::create();
        try {
            conexion->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=")
                           + ado::ConnectionString::literal(nueva) + QStringLiteral(";Create=yes;"));
            conexion->BeginTrans();
            conexion->Execute(esquema);
            conexion->CommitTrans();
            // The demonstration's script is one transaction of its own.
            conexion->Execute(datos);
            conexion->Close();
        } catch (const vb::VbError& e) {
            error = e.Description();
        }
    }
    if (error.isEmpty() && !QFile::rename(nueva, destino.absoluteFilePath()))
        error = QStringLiteral("no se pudo dar su nombre al archivo");
    if (!error.isEmpty()) {
        QuitarArchivo(nueva);
        return QStringLiteral("No se pudo crear la base de datos %1: %2")
            .arg(QDir::toNativeSeparators(destino.absoluteFilePath()), error);
    }
    return {};
}

bool LeerUltimoAcceso(UltimoAcceso& acceso)
{
    const QString ruta = files::path(files::Kind::Settings, kArchivoAcceso);
    if (!QFileInfo(ruta).isFile())
        return false;
    QSettings ini(ruta, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Acceso"));
    if (!ini.contains(QStringLiteral("Servidor")))
        return false;
    acceso.servidor = ini.value(QStringLiteral("Servidor")).toString();
    acceso.base = ini.value(QStringLiteral("BaseDeDatos")).toString();
    acceso.usuario = ini.value(QStringLiteral("Usuario")).toString();
    acceso.plataforma = ini.value(QStringLiteral("Plataforma"), 0).toInt();
    return true;
}

void GuardarUltimoAcceso(const UltimoAcceso& acceso)
{
    const QString ruta = files::path(files::Kind::Settings, kArchivoAcceso);
    // Who logs in where is the user's alone: a new file is made for its
    // owner only (rewriting it keeps its permissions).
    if (!QFileInfo::exists(ruta))
        files::createPrivateFile(ruta);
    QSettings ini(ruta, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Acceso"));
    ini.setValue(QStringLiteral("Servidor"), acceso.servidor);
    ini.setValue(QStringLiteral("BaseDeDatos"), acceso.base);
    ini.setValue(QStringLiteral("Usuario"), acceso.usuario);
    ini.setValue(QStringLiteral("Plataforma"), acceso.plataforma);
    ini.endGroup();
    ini.sync();
    if (ini.status() != QSettings::NoError)
        files::reportUnwritable(ruta);
}

} // namespace data
