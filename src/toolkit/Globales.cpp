#include "toolkit/Globales.h"

toolkit::Util& gUtil()
{
    static toolkit::Util instancia;
    return instancia;
}

toolkit::UtilCampos& gUtilCampos()
{
    static toolkit::UtilCampos instancia;
    return instancia;
}

toolkit::Equipo& gEquipo()
{
    static toolkit::Equipo instancia;
    return instancia;
}

toolkit::Ini& gIni()
{
    static toolkit::Ini instancia;
    return instancia;
}

toolkit::Sonido& gSonido()
{
    static toolkit::Sonido instancia;
    return instancia;
}

toolkit::Progreso& gProgreso()
{
    static toolkit::Progreso instancia;
    return instancia;
}

toolkit::Aplicacion& gAplicacion()
{
    static toolkit::Aplicacion instancia;
    return instancia;
}
