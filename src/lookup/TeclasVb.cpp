/*
 * Translates a Qt key event into the VB key code and Shift mask that the look-up dialogs' KeyDown
 * handlers take.
 */
#include "lookup/TeclasVb.h"

#include <QKeyEvent>

namespace lookup {

int codigoTecla(const QKeyEvent& e)
{
    const int k = e.key();
    const bool teclado = e.modifiers().testFlag(Qt::KeypadModifier);
    // Qt's digit and letter keys already carry VB's codes. Keypad digits move to 96 plus the
    // digit; for example, keypad 7 gives 103.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return teclado ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k;
    // F1 gives 112, so F5 gives 116 and F12 gives 123, which match vbKeyF5 and vbKeyF12.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16)
        return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    // These operator keys yield 0 when they are off the keypad.
    case Qt::Key_Asterisk: return teclado ? 106 : 0;
    case Qt::Key_Plus: return teclado ? 107 : 0;
    case Qt::Key_Minus: return teclado ? 109 : 0;
    case Qt::Key_Slash: return teclado ? 111 : 0;
    default: return 0;
    }
}

// The flags add up; for example, Ctrl+Shift gives 3.
int estadoShift(const QKeyEvent& e)
{
    int s = 0;
    if (e.modifiers().testFlag(Qt::ShiftModifier))
        s |= 1;
    if (e.modifiers().testFlag(Qt::ControlModifier))
        s |= 2;
    if (e.modifiers().testFlag(Qt::AltModifier))
        s |= 4;
    return s;
}

} // namespace lookup
