/*
 * Reports the host and user names and opens a document through the desktop launch layer. It
 * returns the shell-style codes 2, 42 or 31, and tells the user itself when no program takes the
 * file.
 */
#include "toolkit/Equipo.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Launch.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QWidget>

#include <pwd.h>
#include <unistd.h>

namespace toolkit {

QString Equipo::NombreEquipo() const
{
    return QSysInfo::machineHostName();
}

QString Equipo::NombreUsuario() const
{
    // Environment variables are tried first, in this order; then the password entry of the
    // effective user. Empty when neither gives a name.
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString nombre = qEnvironmentVariable(variable);
        if (!nombre.isEmpty())
            return nombre;
    }
    if (const passwd* pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_name != nullptr)
        return QString::fromLocal8Bit(pw->pw_name);
    return {};
}

void Equipo::PrepararVentana(QWidget& /*ventana*/) const
{
    // The windows need no further set-up on this desktop.
}

long Equipo::AbrirDocumento(QWidget* /*ventana*/, const QString& /*verbo*/, const QString& ruta,
                            const QString& /*parametros*/, const QString& /*carpeta*/, int /*modo*/) const
{
    const QFileInfo archivo(ruta);
    // An empty or missing path gives 2 before any launch is tried.
    if (ruta.isEmpty() || !archivo.exists())
        return 2;
    // Through the launch seam, so a test records the file instead of
    // starting a program.
    if (ui::OpenDocument(archivo.absoluteFilePath()))
        return 42;
    // The dot, extension and a trailing blank, so the message reads ".pdf de tipo ...". Without an
    // extension it reads "de tipo ...".
    const QString extension
        = archivo.suffix().isEmpty() ? QString() : QStringLiteral(".") + archivo.suffix() + QLatin1Char(' ');
    ui::MsgBox(QStringLiteral("No se pudo abrir el archivo %1: no hay ningún programa instalado para los archivos "
                              "%2de tipo %3 (se buscó entre los programas del escritorio).")
                   .arg(QDir::toNativeSeparators(archivo.absoluteFilePath()), extension, ui::DocumentType(ruta)),
               ui::vbOKOnly | ui::vbInformation, QStringLiteral("Aviso al Usuario"));
    // 31 is returned only after the user has been told.
    return 31;
}

} // namespace toolkit
