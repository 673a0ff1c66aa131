#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

// Input as a person gives it. Everything enters through the window, as the
// window system delivers it: a key goes to the widget that has the focus in
// the window, a click or a move to the widget under the pointer. Focus,
// event filters, propagation to containers and modal blocking therefore work
// as they do for real input, and a fault in any of them shows in the test.
//
// Every call first shows the window of the widget given (when hidden) and
// makes it the active window, as a person's click on it would.
namespace testsupport {

// Shows and activates the window of `w`; fails the test when the window
// cannot be made active.
void activate(QWidget& w);
// The widget holding the keyboard focus in the window of `w` (null: none).
QWidget* focusedIn(QWidget& w);

// A key pressed and released in the window of `w`.
void pressKey(QWidget& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Each character typed in the window of `w` (press and release, with Shift
// for capitals).
void typeText(QWidget& w, const QString& text);

// A click, double click or move over `target`, at a point of `target` (its
// centre when none is given). The event enters at the window: whatever lies
// on top at that point receives it.
void click(QWidget& target, Qt::MouseButton button = Qt::LeftButton, QPoint at = {},
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClick(QWidget& target, QPoint at = {});
void moveMouse(QWidget& target, QPoint at = {});

} // namespace testsupport
