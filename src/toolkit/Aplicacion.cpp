#include "toolkit/Aplicacion.h"

#include <QCoreApplication>

namespace toolkit {

QString Aplicacion::CarpetaAplicacion() const
{
    return carpeta_.isEmpty() ? CarpetaPorDefecto() : carpeta_;
}

QString Aplicacion::CarpetaPorDefecto()
{
    const QString casa = qEnvironmentVariable("ZELTO_HOME");
    if (!casa.isEmpty())
        return casa;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

} // namespace toolkit
