/*
 * Gives each toolkit utility object a single function-local static instance, created on the first
 * call to its accessor and alive until program exit.
 */
#include "toolkit/Globales.h"

namespace {

// The one instance of each object, made on first use.
template <class T>
T& unico()
{
    // A function-local static is initialised once even under concurrent first calls, and destroyed
    // at exit in reverse order of creation.
    static T instancia;
    return instancia;
}

} // namespace

toolkit::Util& gUtil()
{
    return unico<toolkit::Util>();
}
toolkit::UtilCampos& gUtilCampos()
{
    return unico<toolkit::UtilCampos>();
}
toolkit::Equipo& gEquipo()
{
    return unico<toolkit::Equipo>();
}
toolkit::Ini& gIni()
{
    return unico<toolkit::Ini>();
}
toolkit::Sonido& gSonido()
{
    return unico<toolkit::Sonido>();
}
toolkit::Progreso& gProgreso()
{
    return unico<toolkit::Progreso>();
}
toolkit::Aplicacion& gAplicacion()
{
    return unico<toolkit::Aplicacion>();
}
