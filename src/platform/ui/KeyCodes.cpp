/*
 * Translates Qt key and modifier values into VB's KeyCode, Shift and Button numbers and back, and
 * works out KeyAscii from a key press. Digits, letters, keypad digits and function keys map by
 * arithmetic on ranges that are contiguous on both sides. The remaining keys go through one shared
 * table, which is read in both directions.
 */
#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>

namespace ui {

namespace {

// One Qt key and its VB key code; several Qt keys may share a VB code.
struct KeyPair {
    int qt;
    int vb;
};

// The table is searched front to back in both directions. Where two Qt keys give one VB code
// (Tab/Backtab, Return/Enter, Plus/Equal), qtKey returns the first one listed. The punctuation
// rows carry VB codes as plain numbers.
constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, vbKeyBack},
    {Qt::Key_Tab, vbKeyTab},
    {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Return, vbKeyReturn},
    {Qt::Key_Enter, vbKeyReturn},
    {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl},
    {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Pause, vbKeyPause},
    {Qt::Key_CapsLock, vbKeyCapital},
    {Qt::Key_Escape, vbKeyEscape},
    {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp},
    {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd},
    {Qt::Key_Home, vbKeyHome},
    {Qt::Key_Left, vbKeyLeft},
    {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight},
    {Qt::Key_Down, vbKeyDown},
    {Qt::Key_Insert, vbKeyInsert},
    {Qt::Key_Delete, vbKeyDelete},
    {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Plus, 187},
    {Qt::Key_Equal, 187},
};

} // namespace

int vbKeyCode(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Qt's digit values equal VB's codes, so main-row digits pass through unchanged. A keypad
    // digit moves into the Numpad range, e.g. keypad 3 gives vbKeyNumpad0 + 3 = 99.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? vbKeyNumpad0 + (key - Qt::Key_0) : key;
    // Keypad operators are checked before the table, so keypad Plus gives vbKeyAdd while main-row
    // Plus falls through to the table's 187.
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk: return vbKeyMultiply;
        case Qt::Key_Plus: return vbKeyAdd;
        case Qt::Key_Minus: return vbKeySubtract;
        case Qt::Key_Period:
        case Qt::Key_Comma: return vbKeyDecimal;
        case Qt::Key_Slash: return vbKeyDivide;
        default: break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    // F1..F12 are contiguous in both, e.g. F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return vbKeyF1 + (key - Qt::Key_F1);
    for (const auto& pair : kNamedKeys)
        if (pair.qt == key)
            return pair.vb;
    // Any other key, such as F13 or a Meta key, has no VB code.
    return 0;
}

int vbKeyCode(const QKeyEvent& event)
{
    return vbKeyCode(event.key(), event.modifiers());
}

Qt::Key qtKey(int code)
{
    // Keypad codes map back to the plain digit keys without the keypad modifier, so vbKeyNumpad3
    // becomes Qt::Key_3.
    if ((code >= vbKey0 && code <= vbKey9) || (code >= vbKeyA && code <= vbKeyZ))
        return static_cast<Qt::Key>(code);
    if (code >= vbKeyNumpad0 && code <= vbKeyNumpad9)
        return static_cast<Qt::Key>(Qt::Key_0 + (code - vbKeyNumpad0));
    if (code >= vbKeyF1 && code <= vbKeyF12)
        return static_cast<Qt::Key>(Qt::Key_F1 + (code - vbKeyF1));
    for (const auto& pair : kNamedKeys)
        if (pair.vb == code)
            return static_cast<Qt::Key>(pair.qt);
    return Qt::Key_unknown;
}

int shiftMask(Qt::KeyboardModifiers modifiers)
{
    // The flags combine into VB's bits, e.g. Shift+Ctrl gives 1 | 2 = 3; any other modifier is
    // ignored.
    int mask = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        mask |= vbShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier))
        mask |= vbCtrlMask;
    if (modifiers.testFlag(Qt::AltModifier))
        mask |= vbAltMask;
    return mask;
}

int buttonMask(Qt::MouseButtons buttons)
{
    // Left and right held together give 1 | 2 = 3; any other button adds nothing.
    int mask = 0;
    if (buttons.testFlag(Qt::LeftButton))
        mask |= vbLeftButton;
    if (buttons.testFlag(Qt::RightButton))
        mask |= vbRightButton;
    if (buttons.testFlag(Qt::MiddleButton))
        mask |= vbMiddleButton;
    return mask;
}

int keyAscii(const QKeyEvent& event)
{
    // These three keys are decided by key rather than by text, so they report VB's codes whatever
    // text the event carries.
    switch (event.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    // Only the first UTF-16 code unit of the text is reported.
    const char16_t c = text.at(0).unicode();
    // Control characters other than the three above type nothing in a text box,
    // except Ctrl+letter which VB reports as 1..26.
    if (c < 32 && !event.modifiers().testFlag(Qt::ControlModifier))
        return 0;
    return c;
}

} // namespace ui
