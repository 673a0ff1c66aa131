#include "app/AcercaDe.h"

#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Maintenance.h"
#include "platform/files/InfoOptions.h"
#include "platform/files/ProgramFiles.h"
#include "platform/ui/Dialogs.h"

#include <QDir>

QString TextoAcercaDe()
{
    DB_Dll& db = gBaseDatos();
    const ado::ConnectionPtr& cnn = db.gCnn();
    const auto carpeta = [](files::Kind kind) { return QDir::toNativeSeparators(files::folder(kind)); };
    QStringList lineas{
        files::versionLine(QStringLiteral("Zelto")),
        QStringLiteral("Programa de gestión para organizadores de ferias y exposiciones."),
        QString(),
        QStringLiteral("Motor de base de datos: ") + (cnn ? ado::engineName(*cnn) : QStringLiteral("sin conexión")),
        QStringLiteral("Servidor: ") + db.gServidor,
        QStringLiteral("Base de datos: ") + db.gDBName,
        QString(),
        QStringLiteral("Configuración del usuario: ") + carpeta(files::Kind::Settings),
        QStringLiteral("Datos del usuario: ") + carpeta(files::Kind::Data),
        QStringLiteral("Datos del programa: ") + carpeta(files::Kind::Shared),
    };
    return lineas.join(QLatin1Char('\n'));
}

void MostrarAcercaDe()
{
    ui::MsgBox(TextoAcercaDe(), ui::vbInformation + ui::vbOKOnly, QStringLiteral("Acerca de Zelto"));
}

void AvisarArchivosNoEscritosEnDialogo()
{
    files::setUnwritableReporter(
        [](const QString& mensaje) { ui::MsgBox(mensaje, ui::vbExclamation + ui::vbOKOnly, QStringLiteral("Aviso")); });
}
