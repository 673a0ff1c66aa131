#pragma once

#include <QString>

class QWidget;

// Input as a user gives it, delivered synchronously to a widget (for tests
// and for code that plays keys, as VB's SendKeys). Events pass through the
// controls' VB event handling exactly as real input does.
namespace ui {

// A control given as target gets the keys on its key target (the inner
// editor of a text box).
// Presses and releases a key given by its VB key code (vbKeyReturn, vbKeyF2,
// vbKeyA...), with the VB shift mask. Letters type their character.
void PressKey(QWidget& target, int vbKeyCode, int shift = 0);
// Types each character of the text (its KeyDown, KeyPress, KeyUp).
void TypeText(QWidget& target, const QString& text);
// A mouse press and release (and a click) at a point in pixels of the widget;
// button is VB's (1 left, 2 right, 4 middle).
void ClickMouse(QWidget& target, int button = 1, int x = 1, int y = 1);
void DoubleClickMouse(QWidget& target, int x = 1, int y = 1);
void MoveMouse(QWidget& target, int x, int y);

} // namespace ui
