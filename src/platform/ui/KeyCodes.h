#pragma once

#include <Qt>

class QKeyEvent;

// VB key codes (KeyDown/KeyUp KeyCode), shift and mouse-button masks.
namespace ui {

enum VbKey {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyPause = 19,
    vbKeyCapital = 20,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,
    vbKey9 = 57,
    vbKeyA = 65,
    vbKeyZ = 90,
    vbKeyNumpad0 = 96,
    vbKeyNumpad9 = 105,
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,
    vbKeyF2,
    vbKeyF3,
    vbKeyF4,
    vbKeyF5,
    vbKeyF6,
    vbKeyF7,
    vbKeyF8,
    vbKeyF9,
    vbKeyF10,
    vbKeyF11,
    vbKeyF12 = 123,
};

enum VbShift { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum VbButton { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// The VB key code of a Qt key (0 when VB has none).
int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
int vbKeyCode(const QKeyEvent& event);
// The Qt key of a VB key code (for simulating keys in tests and programs).
Qt::Key qtKey(int vbKeyCode);
int shiftMask(Qt::KeyboardModifiers modifiers);
int buttonMask(Qt::MouseButtons buttons);
// KeyAscii of a key press: the character typed, or 8/13/27 for Backspace,
// Enter and Esc; 0 when the key types nothing.
int keyAscii(const QKeyEvent& event);

} // namespace ui
