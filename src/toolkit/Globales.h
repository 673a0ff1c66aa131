#pragma once

// The maker's module-wide utility objects. Each is one instance created on
// its first use and kept for the whole run, reached through an accessor of
// the same name:
//
//   gUtil().TextoANumero(texto);
//   gIni().LeerIni("ZI000da.INI", gPuesto, "FlatToolbars", "1");
//
// Code that needs an instance of its own (the data layer, the look-up
// service, the list dialog) declares a toolkit::Util member instead.

#include "toolkit/Aplicacion.h"
#include "toolkit/Equipo.h"
#include "toolkit/Ini.h"
#include "toolkit/Progreso.h"
#include "toolkit/Sonido.h"
#include "toolkit/Util.h"
#include "toolkit/UtilCampos.h"

toolkit::Util& gUtil();
toolkit::UtilCampos& gUtilCampos();
toolkit::Equipo& gEquipo();
toolkit::Ini& gIni();
toolkit::Sonido& gSonido();
toolkit::Progreso& gProgreso();
toolkit::Aplicacion& gAplicacion();
