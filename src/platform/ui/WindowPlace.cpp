#include "platform/ui/WindowPlace.h"

#include "platform/ui/Form.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {
// Title bar and borders of a window that has not been shown yet.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;
} // namespace

QRect frameOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    return frame.contains(window.geometry()) ? frame : window.geometry();
}

QRect mainArea()
{
    if (const QMdiArea* area = mdiArea(); area && area->window() && area->window()->isVisible())
        return frameOf(*area->window());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void placeOnMainArea(QWidget& window, QSize wanted, QSize minimum)
{
    const QRect area = mainArea();
    const QRect frame = frameOf(window);
    const bool framed = window.isVisible() && frame != window.geometry();
    const int frameW = framed ? frame.width() - window.width() : kFrameWidth;
    const int frameH = framed ? frame.height() - window.height() : kFrameHeight;
    const int maxW = std::max(1, area.width() - frameW);
    const int maxH = std::max(1, area.height() - frameH);
    const int w = std::clamp(std::max(wanted.width(), minimum.width()), 1, maxW);
    const int h = std::clamp(std::max(wanted.height(), minimum.height()), 1, maxH);
    window.resize(w, h);
    const int left = area.left() + (area.width() - (w + frameW)) / 2;
    const int top = area.top() + (area.height() - (h + frameH)) / 2;
    window.move(std::max(area.left(), left), std::max(area.top(), top));
}

} // namespace ui
