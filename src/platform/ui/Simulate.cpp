/*
 * Fakes VB-style keyboard and mouse input by building Qt events and delivering them at once with
 * QCoreApplication::sendEvent. When the widget is a Control, keys go to its keyTarget(). Each
 * press/release pair checks through a QPointer that the target still exists after the first event,
 * since a handler may delete it.
 */
#include "platform/ui/Simulate.h"

#include "platform/ui/Control.h"
#include "platform/ui/KeyCodes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

Qt::KeyboardModifiers modifiersOf(int shift)
{
    Qt::KeyboardModifiers m;
    if (shift & vbShiftMask)
        m |= Qt::ShiftModifier;
    if (shift & vbCtrlMask)
        m |= Qt::ControlModifier;
    if (shift & vbAltMask)
        m |= Qt::AltModifier;
    return m;
}

// dynamic_cast finds the Control base of a widget that is also a Control; any other widget gets
// the keys itself.
QWidget& keyTargetOf(QWidget& widget)
{
    if (auto* control = dynamic_cast<Control*>(&widget))
        return control->keyTarget();
    return widget;
}

void sendKey(QWidget& to, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWidget& target = keyTargetOf(to);
    QPointer<QWidget> alive(&target);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&target, &press);
    // The press handler may destroy the target; the release is then skipped.
    if (!alive)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&target, &release);
}

Qt::MouseButton qtButton(int button)
{
    switch (button) {
    case vbRightButton: return Qt::RightButton;
    case vbMiddleButton: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

// The local and window positions are the same point, and the global one comes from mapToGlobal. No
// modifiers are set.
void sendMouse(QWidget& target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
{
    const QPointF local(at);
    const QPointF global(target.mapToGlobal(at));
    QMouseEvent event(type, local, local, global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

} // namespace

void PressKey(QWidget& target, int vbKeyCode, int shift)
{
    const Qt::Key key = qtKey(vbKeyCode);
    const Qt::KeyboardModifiers modifiers = modifiersOf(shift);
    QString text;
    // Letters carry text only without Ctrl or Alt: the key code itself with Shift, or that code
    // plus 32 for the lower-case character.
    if (vbKeyCode >= vbKeyA && vbKeyCode <= vbKeyZ && !(shift & (vbCtrlMask | vbAltMask)))
        text = QChar((shift & vbShiftMask) ? vbKeyCode : vbKeyCode + 32);
    else if (vbKeyCode >= vbKey0 && vbKeyCode <= vbKey9)
        text = QChar(vbKeyCode);
    else if (vbKeyCode >= vbKeyNumpad0 && vbKeyCode <= vbKeyNumpad9)
        text = QChar(vbKey0 + vbKeyCode - vbKeyNumpad0);
    else if (vbKeyCode == vbKeySpace)
        text = QStringLiteral(" ");
    else if (vbKeyCode == vbKeyReturn)
        text = QStringLiteral("\r");
    else if (vbKeyCode == vbKeyEscape)
        text = QChar(27);
    else if (vbKeyCode == vbKeyBack)
        text = QChar(8);
    Qt::KeyboardModifiers withPad = modifiers;
    // Codes from vbKeyNumpad0 through vbKeyDivide are marked as keypad keys. For example, Numpad3
    // sends text vbKey0+3, which is "3".
    if (vbKeyCode >= vbKeyNumpad0 && vbKeyCode <= vbKeyDivide)
        withPad |= Qt::KeypadModifier;
    sendKey(target, key, withPad, text);
}

void TypeText(QWidget& target, const QString& text)
{
    QPointer<QWidget> alive(&target);
    for (const QChar c : text) {
        if (!alive)
            return;
        // Letters and digits use the upper-case code as the Qt key. Other characters outside the
        // listed ones are sent as Key_unknown but still carry their text.
        const char16_t u = c.toUpper().unicode();
        int key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers;
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            key = u;
        else if (u == ' ')
            key = Qt::Key_Space;
        else if (u == '/')
            key = Qt::Key_Slash;
        else if (u == '.')
            key = Qt::Key_Period;
        else if (u == ',')
            key = Qt::Key_Comma;
        else if (u == '-')
            key = Qt::Key_Minus;
        // Only upper-case letters add Shift. "aB" sends A unshifted with text "a", then B shifted
        // with text "B".
        if (c.isUpper())
            modifiers |= Qt::ShiftModifier;
        sendKey(target, key, modifiers, QString(c));
    }
}

void ClickMouse(QWidget& target, int button, int x, int y)
{
    const Qt::MouseButton b = qtButton(button);
    // The release is sent only if the press left the widget alive.
    QPointer<QWidget> alive(&target);
    sendMouse(target, QEvent::MouseButtonPress, b, b, {x, y});
    if (alive)
        sendMouse(target, QEvent::MouseButtonRelease, b, Qt::NoButton, {x, y});
}

void DoubleClickMouse(QWidget& target, int x, int y)
{
    QPointer<QWidget> alive(&target);
    // Follows Qt's order for a real double click: press, release, double-click, release, stopping
    // once the target is gone.
    ClickMouse(target, vbLeftButton, x, y);
    if (alive)
        sendMouse(target, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, {x, y});
    if (alive)
        sendMouse(target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {x, y});
}

void MoveMouse(QWidget& target, int x, int y)
{
    // A plain move with no button held.
    sendMouse(target, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {x, y});
}

} // namespace ui
