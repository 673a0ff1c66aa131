#pragma once

#include "platform/variant/Variant.h"

#include <QString>

namespace ui {
class ComboBox;
class PictureBox;
class TextBox;
} // namespace ui

// Small helpers of the shared module used by several windows.

// An amount typed as text, formatted with Decimales decimals: -3 the text as
// it is, -1 the configured CantidadDecimales, 0 the locale's currency digits,
// -2 none, n that many. Rounds halves to the even neighbour; the decimal
// separator is the locale's.
QString FmtMoneda(const QString& Valor, const vb::Variant& Decimales);

// True when the document type's description is a CUIT/CUIL spelling.
bool EsTipoCuit(const vb::Variant& TipoDocumento);

// The weighted check of a CUIT/CUIL (separators and blanks ignored); any
// other document type is accepted as it is.
bool ValidarCuit(const QString& Cuit, const vb::Variant& TipoDocumento);
// The check alone, for a text already known to be a CUIT/CUIL.
bool DigitosCuitValidos(const QString& Cuit);

// Waits the given milliseconds while the windows stay responsive.
void Pausa(int Milisegundos);

// Percentage strip on a picture box: the bar in Color up to Porcentaje, and
// Texto with the percentage centred.
void PintarProgreso(ui::PictureBox& Caja, const vb::Variant& Porcentaje, long Color, const QString& Texto);

// Typing mask of date boxes: a "/" after the day and the month. A "/" typed
// where the mask has just put one is spent (KeyAscii becomes 0), so a date
// typed with its slashes reads as one typed without them.
void MascaraFecha(int& KeyAscii, ui::TextBox& Caja);

// Fills the currency combo from TA_MONEDAS when several currencies are used.
void CargarMonedas(ui::ComboBox& Combo);

class QWidget;

// Decoration of a window at its load: the program's icon (named in the INI
// file's section "Iconos", default ICONVELMORA), the utility library's window
// set-up and the command bars' style from the workstation setting.
void InicializaFormulario(QWidget& Formulario);
