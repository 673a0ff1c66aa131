/*
 * Drives widgets with synthetic key and mouse events sent through QTest to the top-level QWindow,
 * so the window system's routing picks the widget that receives them. Every entry point first goes
 * through activate, either directly or through handleOf, which shows the window and waits until it
 * is active. The key functions then check that the focus lies in the given control. The mouse
 * functions turn the control's point into window coordinates.
 */
#include "support/RealInput.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

QWindow* handleOf(QWidget& w)
{
    // The window is activated before its handle is taken, because windowHandle is null until the
    // window has been shown.
    activate(w);
    return w.window()->windowHandle();
}

QPoint inWindow(QWidget& target, QPoint at)
{
    // A null point stands for the centre, so a caller cannot aim at (0,0) itself. For a 100 x 30
    // control the centre is (49,14).
    const QPoint local = at.isNull() ? target.rect().center() : at;
    return target.mapTo(target.window(), local);
}

Qt::Key keyOf(QChar c)
{
    // Qt::Key_A to Key_Z and Key_0 to Key_9 share their Unicode values, so a letter maps to its
    // key in either case. Unlisted characters give Key_unknown, while the event's text still
    // carries the character.
    const char16_t u = c.toUpper().unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return static_cast<Qt::Key>(u);
    switch (u) {
    case ' ': return Qt::Key_Space;
    case '/': return Qt::Key_Slash;
    case '.': return Qt::Key_Period;
    case ',': return Qt::Key_Comma;
    case '-': return Qt::Key_Minus;
    case ':': return Qt::Key_Colon;
    case '\'': return Qt::Key_Apostrophe;
    default: return Qt::Key_unknown;
    }
}

// A control given as the target of keys must hold the focus.
void expectFocusIn(QWidget& w)
{
    // A window given as the target accepts whichever widget holds its focus.
    if (w.isWindow())
        return;
    QWidget* focus = focusedIn(w);
    EXPECT_TRUE(focus == &w || (focus != nullptr && w.isAncestorOf(focus)))
        << "keys for " << w.objectName().toStdString() << " (" << w.metaObject()->className() << ") reach "
        << (focus ? focus->metaObject()->className() : "no widget");
}

} // namespace

void activate(QWidget& w)
{
    QWidget* window = w.window();
    if (!window->isVisible())
        window->show();
    if (window->isActiveWindow())
        return;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 60000)) << "the window could not be activated";
}

QWidget* focusedIn(QWidget& w)
{
    return w.window()->focusWidget();
}

void pressKey(QWidget& w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWindow* window = handleOf(w);
    expectFocusIn(w);
    QTest::keyClick(window, key, modifiers);
}

void typeText(QWidget& w, const QString& text)
{
    // A typed key may close and delete the window. The guarded pointer then ends the loop instead
    // of sending events to a deleted window.
    QPointer<QWidget> alive(w.window());
    activate(w);
    expectFocusIn(w);
    for (const QChar c : text) {
        if (!alive)
            return;
        const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        // Each character activates the window again through handleOf, since a key typed earlier
        // may have moved activation elsewhere.
        QTest::sendKeyEvent(QTest::Click, handleOf(*alive), keyOf(c), QString(c), shift);
    }
}

void click(QWidget& target, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers)
{
    QWindow* window = handleOf(target);
    QTest::mouseClick(window, button, modifiers, inWindow(target, at));
}

void doubleClick(QWidget& target, QPoint at)
{
    QWindow* window = handleOf(target);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, inWindow(target, at));
}

void pressMouse(QWidget& target, Qt::MouseButton button, QPoint at)
{
    QWindow* window = handleOf(target);
    QTest::mousePress(window, button, Qt::NoModifier, inWindow(target, at));
}

void releaseMouse(QWidget& target, Qt::MouseButton button, QPoint at)
{
    QWindow* window = handleOf(target);
    QTest::mouseRelease(window, button, Qt::NoModifier, inWindow(target, at));
}

void moveMouse(QWidget& target, QPoint at)
{
    QWindow* window = handleOf(target);
    QTest::mouseMove(window, inWindow(target, at));
}

void clickMenuBar(QMenuBar& bar, QAction& item)
{
    activate(bar);
    // actionGeometry is empty for an item that the bar does not show, and the test fails then
    // instead of clicking at an empty spot.
    const QRect where = bar.actionGeometry(&item);
    ASSERT_FALSE(where.isEmpty()) << "the menu bar does not show " << item.text().toStdString();
    click(bar, Qt::LeftButton, where.center());
}

void clickToolBar(QToolBar& bar, QAction& button)
{
    // widgetForAction returns null when the action is not on this bar.
    QWidget* widget = bar.widgetForAction(&button);
    ASSERT_NE(widget, nullptr) << "the tool bar does not show " << button.text().toStdString();
    click(*widget);
}

} // namespace testsupport
