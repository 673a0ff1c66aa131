#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace testsupport {

// The colour that a picture of `window`, as written to a file, shows at a
// point of `control`: by default just inside its frame at its top right
// corner, where a left-aligned box shows its background and no text.
inline QColor colourIn(const QImage& picture, QWidget& window, QWidget& control, QPoint at = {})
{
    if (at.isNull())
        at = QPoint(control.width() - 5, 4);
    return picture.pixelColor(control.mapTo(&window, at));
}

} // namespace testsupport

namespace testsupport {

// Whether a picture of `window`, as written to a file, shows `control` as
// the control draws itself now (inside its frame, whose corners may show
// what lies behind it): its text, colours and state.
inline bool showsAsItself(const QImage& picture, QWidget& window, QWidget& control)
{
    const QRect inner = control.rect().adjusted(3, 3, -3, -3);
    const QImage own = control.grab(inner).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = picture.copy(QRect(control.mapTo(&window, inner.topLeft()), inner.size()))
                             .convertToFormat(QImage::Format_RGB32);
    return !own.isNull() && own == shown;
}

} // namespace testsupport
