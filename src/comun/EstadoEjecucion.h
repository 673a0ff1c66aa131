#pragma once

#include "platform/variant/Variant.h"

#include <QString>
#include <array>

// The run state: module-wide values set by the start-up and the configuration
// load, read by every window. One copy per run; nothing resets them.

// Workstation key: upper-case machine name, "|", upper-case user (at most 50
// characters). INI section and USUARIO of the per-user work tables.
extern QString gPuesto;
extern vb::Variant gFlatToolbars;   // Val of the INI value FlatToolbars
extern QString gParametroAdicional; // "@ParametroAdicional" of the start-up string
extern QString gMenu;               // "@Menu"
extern QString gUsuarioLogeado;     // the logged user
extern QString gCaja;               // "@Caja"; "1" when absent
extern long CFondo;                 // focus back colour (VB BGR)
extern long CLetra;                 // focus text colour (VB BGR)

// Settings copied by CargarConfiguracion.
extern QString gTablaConfiguracion; // settings table used by Cfg
extern bool MostrarStockenConsultas;
extern QString TituloClientes;
extern QString TituloProveedores;
extern bool EXIGECLAVECONSULTALIKEARTICULOS;
extern bool UsaConsultaLike;
extern QString CantidadDecimales;
extern bool UsaMultilesMonedas;
extern bool UsaFacturaProforma;
extern bool UTILIZARFECHADIA;
extern QString gUnidadNegocio;
extern QString gArchivoTareas; // task-documents file of other programs of the line

// Account-code levels, filled on demand by LeerDigitosCuenta / LeerNivelesCuenta.
// Index 1..6 as the levels are numbered; index 0 is unused (FinNivel(0) = 0).
extern std::array<std::int16_t, 7> DigitosNivel;
extern std::int16_t DigitosTotal;
extern std::array<std::int16_t, 7> FinNivel;
extern std::int16_t FinTotal;

// Colours of the run state's defaults.
constexpr long kBlanco = 0xFFFFFF;
constexpr long kCian = 0xFFFF00; // VB &HFFFF00 (BGR): cyan
