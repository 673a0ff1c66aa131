#pragma once

#include "platform/ado/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"

namespace ui {
class Form;
}

// The two grids of the companies window and their in-cell editors:
// MsFlexGrid1 (a supplier's five discounts per purchase condition, edited in
// TxtEdit) and MSFlexGrid5 (the custom "P_" fields of MA_CUENTASADIC, edited
// in txtEdit2). The editing routines tell the grids apart by their Name.
// The editor keys are Enter, Esc, Up and Down only: no key adds or removes a
// row.

// ---- Purchase-condition discounts (MsFlexGrid1) ----------------------------------

// Lists the purchase conditions enabled for purchases (V_TA_CPRA_VTA), one
// row each with empty discounts; column widths from the window's font. The
// grid has one fixed row and no fixed column. Called by AsignarDatos (before
// it fills a supplier's discounts) and NuevoRegistro.
void InicializaGrids(ui::FlexGrid& MsFlexGrid1, const ui::Form& ventana);

// True when the sellers' credit limits (LIMITE_CREDITO1 .. 5) add up to no
// more than the total limit (LIMITE_CREDITO). Called by ValidaCampo on those
// six fields. Raises when a box is missing (the caller's error trap).
bool SumaLimitesVendedores(const ui::ControlArray<ui::TextBox>& txtFields);

// ---- Custom fields (MSFlexGrid5) ---------------------------------------------------

// Lists the custom columns ("P_...") of an MA_CUENTASADIC result, with their
// values when ConValores is set and the result stands on a row. Called by
// InicializaDetalle (names only) and AsignarDatos (with values).
void AsignarPersonalizados(ui::FlexGrid& MsFlexGrid1, ado::Recordset& Lrcs, bool ConValores);

// ---- In-cell editing, shared by both grids ------------------------------------------

// Opens the editor over the current cell (not on the code, description and
// days columns of MsFlexGrid1, nor on the field names of MSFlexGrid5, which
// name the columns the save writes to, nor on a header): a KeyAscii from 0 to 32 starts it
// with the cell's text, caret at the end, any other with that character.
// Called by the grids' DblClick (with 32) and KeyPress.
void MsflexGridEdt(ui::FlexGrid& MsFlexGrid, ui::TextBox& Edt, int& KeyAscii);

// Makes TxtEdit a "Descuento" field on the discount columns 3 to 7; any
// other editor or column is left as it is. Called on the grids' and the
// editors' Click, EnterCell, KeyDown and GotFocus set-up.
void TextPropiedades(ui::TextBox& Texto, long Columna);

// Enter, Esc, Up and Down in an open editor (after the window's own
// validation of TxtEdit). Each key but Esc first gives the grid the focus,
// whose GotFocus writes the editor's text into the cell; Esc hides the
// editor first, so the typed text is dropped. Other keys change nothing.
// Called by the editors' KeyDown.
void EditKeyCode(ui::FlexGrid& MsFlexGrid, ui::TextBox& Edt, int& KeyCode, int Shift);

// Typing in an open editor: "," and "." become the decimal separator, and a
// second separator is refused (KeyAscii 0). Called by the editors' KeyPress.
void FiltraTeclaEditor(const ui::FlexGrid& MsFlexGrid, const ui::TextBox& Edt, int& KeyAscii);
