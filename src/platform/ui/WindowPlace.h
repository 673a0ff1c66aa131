#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where a window the program opens goes: over the main window (the window
// of the MDI area), or over the screen's free area when there is no main
// window, sized to what it has to show and never beyond that area.
namespace ui {

// The area a new window should stay inside, in screen pixels.
QRect mainArea();

// The window with its title bar and borders, as far as the window system has
// reported them: until the frame surrounds the window (a window manager
// frames a window some time after it is shown, and on X11 may report it
// late or not at all), the window's own rectangle.
QRect frameOf(const QWidget& window);

// Sizes the top-level window's client area to wanted, kept inside the main
// area (with room for the title bar and borders), at least minimum, and
// centres it on that area.
void placeOnMainArea(QWidget& window, QSize wanted, QSize minimum = {});

} // namespace ui
