#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QAction;
class QMenuBar;
class QToolBar;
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

// A key pressed and released in the window of `w`: the widget with the
// focus receives it. Given a control rather than a window, the call also
// checks that the focus is in that control, as the person typing expects.
void pressKey(QWidget& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Each character typed (press and release, with Shift for capitals), as
// pressKey delivers them.
void typeText(QWidget& w, const QString& text);

// A click, double click or move over `target`, at a point of `target` (its
// centre when none is given). The event enters at the window: whatever lies
// on top at that point receives it.
void click(QWidget& target, Qt::MouseButton button = Qt::LeftButton, QPoint at = {},
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClick(QWidget& target, QPoint at = {});
// A button held down, then let go (where the pointer is).
void pressMouse(QWidget& target, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
void releaseMouse(QWidget& target, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
void moveMouse(QWidget& target, QPoint at = {});

// A click on an item of a window's menu bar, where the bar shows it.
void clickMenuBar(QMenuBar& bar, QAction& item);
// A click on a button of a tool bar.
void clickToolBar(QToolBar& bar, QAction& button);

} // namespace testsupport
