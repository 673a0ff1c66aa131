#pragma once

class QKeyEvent;

// VB key codes of the keys the look-up dialogs handle, and the shift mask
// (1 Shift, 2 Ctrl, 4 Alt).
namespace lookup {

enum TeclaVb {
    vbKeyBack = 8, vbKeyReturn = 13, vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34,
    vbKeyUp = 38, vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46, vbKeyF5 = 116, vbKeyF12 = 123,
};

// The VB key code of a key event; 0 for keys without one here.
int codigoTecla(const QKeyEvent& e);
int estadoShift(const QKeyEvent& e);

} // namespace lookup
