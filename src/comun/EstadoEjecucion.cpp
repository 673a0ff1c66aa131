/*
 * Defines the run-state globals that the header declares. Each starts empty, false or zero until
 * the start-up and CargarConfiguracion fill it.
 */
#include "comun/EstadoEjecucion.h"

QString gPuesto;
vb::Variant gFlatToolbars;
QString gParametroAdicional;
QString gMenu;
QString gUsuarioLogeado;
QString gCaja;
long CFondo = 0;
long CLetra = 0;

QString gTablaConfiguracion;
bool MostrarStockenConsultas = false;
QString TituloClientes;
QString TituloProveedores;
bool EXIGECLAVECONSULTALIKEARTICULOS = false;
bool UsaConsultaLike = false;
QString CantidadDecimales;
bool UsaMultilesMonedas = false;
bool UsaFacturaProforma = false;
bool UTILIZARFECHADIA = false;
QString gUnidadNegocio;
QString gArchivoTareas;

// The level arrays start as all zeros, and nothing here writes index 0, so FinNivel(0) stays 0.
std::array<std::int16_t, 7> DigitosNivel{};
std::int16_t DigitosTotal = 0;
std::array<std::int16_t, 7> FinNivel{};
std::int16_t FinTotal = 0;
