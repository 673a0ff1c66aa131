/*
 * Answers the program folder set at start-up, or the platform's default program folder while none
 * is set.
 */
#include "toolkit/Aplicacion.h"

#include "platform/files/ProgramFiles.h"

namespace toolkit {

QString Aplicacion::CarpetaAplicacion() const
{
    return carpeta_.isEmpty() ? CarpetaPorDefecto() : carpeta_;
}

QString Aplicacion::CarpetaPorDefecto()
{
    return files::programFolder();
}

} // namespace toolkit
