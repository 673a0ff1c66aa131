#pragma once

#include <QRect>
#include <QStringList>

class QWidget;

// Texts a window shows cut or covered: every visible caption, label, button, group
// title, tab and column header whose text at the window's font is wider than
// the room its control has on screen (the part its parent leaves visible),
// buttons that overlap one another, and more than one horizontal scroll bar
// in one window, and labels whose text is drawn over a control or another
// label's text. Each finding names the window, the widget and the text.
QStringList TextosRecortados(const QWidget& ventana);

// The window's outer frame is not wholly inside the area (in the
// coordinates of its parent, or of the screen for a window): a finding, else
// empty.
QString FueraDelArea(const QWidget& ventana, const QRect& area);
