#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

#include <QString>

// The description labels of the companies window (lblDetalle): each label
// beside a coded box names in its Tag the table that describes the code and
// in its DataField the column of the box it describes.
//
// MuestraDescripciones checks the code of the box bound to Campo against the
// table of every label that shares the box's Tag (prefixes "TA_", "V_TA_",
// "V_MA_", "FIS_"), and shows the found description, each word capitalised,
// as the label's caption and tooltip; a blank code resets the label to "...".
// The supplier account box ("CuentaPrincipal") shows the supplier's company
// name of VT_PROVEEDORES. A code its table does not hold sets Mensaje to
// "CODIGO INCORRECTO" and HayError, tells the operator ("aviso al operador")
// and leaves the later labels alone. "CodigoImputacion" and "Sucursal"
// change nothing. TipoLista is the window's price-list type ("V"), which
// V_MA_PRECIOS rows must match.
//
// Called by the window's ValidaCampo for the box just validated when its Tag
// holds more than blanks, and by AsignarDatos for every such box with an
// empty Mensaje.
void MuestraDescripciones(const QString& Campo, QString& Mensaje, ui::ControlArray<ui::Label>& lblDetalle,
                          const ui::ControlArray<ui::TextBox>& txtFields, const QString& TipoLista, bool& HayError);
