/*
 * Shows a picture in a label. Both setPicture overloads store the pixmap and call refresh, which
 * applies the Stretch setting before setting the pixmap. So Stretch and Picture can be set in
 * either order.
 */
#include "platform/ui/Image.h"

namespace ui {

Image::Image(QWidget* parent) : QLabel(parent), Control(static_cast<QWidget&>(*this))
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    watch(*this);
    setClickOnMouseUp(true);
    setFocusPolicy(Qt::NoFocus);
}

bool Image::setPicture(const QString& path)
{
    QPixmap loaded;
    // An empty path skips loading, so the picture is cleared and false is returned.
    const bool ok = !path.isEmpty() && loaded.load(path);
    setPicture(ok ? loaded : QPixmap());
    return ok;
}

void Image::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    refresh();
}

void Image::setStretch(bool on)
{
    stretch_ = on;
    refresh();
}

void Image::setBorderStyle(int style)
{
    borderStyle_ = style;
    setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::Box);
}

void Image::refresh()
{
    setScaledContents(stretch_);
    setPixmap(picture_);
}

} // namespace ui
