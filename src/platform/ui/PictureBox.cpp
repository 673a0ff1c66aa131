/*
 * Keeps an opaque RGB32 canvas_ the size of the widget. Line, Print and Cls draw into it, and
 * paintEvent copies it to the screen, so the drawing lasts across repaints. ensureCanvas runs
 * before every use and rebuilds the canvas when the size changes: background first, then the old
 * drawing on top. User coordinates pass through toPixels, which works in twips on each axis until
 * setScale, setScaleWidth or setScaleHeight switches that axis to a custom scale. Cls, setPicture
 * and setBackColor repaint the background and reset CurrentX/Y.
 */
#include "platform/ui/PictureBox.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Twips.h"

#include <QPainter>

namespace ui {

namespace {

// Any other mode, including copy pen 13, draws normally over what is there.
QPainter::CompositionMode compositionOf(int drawMode)
{
    switch (drawMode) {
    case vbNotXorPen: return QPainter::RasterOp_NotSourceXorDestination;
    case vbXorPen: return QPainter::RasterOp_SourceXorDestination;
    case vbInvert: return QPainter::RasterOp_NotDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), Control(static_cast<QWidget&>(*this))
{
    watch(*this);
    setClickOnMouseUp(true);
}

void PictureBox::paintBackground(QImage& image) const
{
    // A BackColor of -1 takes the palette's window colour. The picture is drawn unscaled at the
    // top left.
    image.fill(BackColor() == -1 ? palette().color(QPalette::Window) : toQColor(BackColor()));
    if (!picture_.isNull()) {
        QPainter p(&image);
        p.drawPixmap(0, 0, picture_);
    }
}

void PictureBox::ensureCanvas()
{
    // A widget of zero size still gets a 1×1 canvas, so QPainter always has an image to draw on.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (canvas_.size() == wanted)
        return;
    // Opaque, so the raster draw modes combine with what is really shown.
    QImage grown(wanted, QImage::Format_RGB32);
    paintBackground(grown);
    // The old drawing keeps its top-left position; anything outside the new size is cropped, and
    // newly added area shows the background.
    if (!canvas_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, canvas_);
    }
    canvas_ = grown;
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ensureCanvas();
}

void PictureBox::Cls()
{
    ensureCanvas();
    paintBackground(canvas_);
    // The origin is scaleLeft_/scaleTop_ on a custom axis, otherwise 0 twips.
    currentX_ = customX_ ? scaleLeft_ : 0;
    currentY_ = customY_ ? scaleTop_ : 0;
    update();
}

void PictureBox::setScale(double left, double top, double right, double bottom)
{
    customX_ = customY_ = true;
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleWidth_ = right - left;
    scaleHeight_ = bottom - top;
}

void PictureBox::setScaleWidth(double w)
{
    customX_ = true;
    scaleLeft_ = 0;
    scaleWidth_ = w;
}

void PictureBox::setScaleHeight(double h)
{
    customY_ = true;
    scaleTop_ = 0;
    scaleHeight_ = h;
}

double PictureBox::ScaleWidth() const
{
    return customX_ ? scaleWidth_ : toTwipsX(width());
}
double PictureBox::ScaleHeight() const
{
    return customY_ ? scaleHeight_ : toTwipsY(height());
}

QPointF PictureBox::toPixels(double x, double y) const
{
    // Example: scaleWidth_ 100, scaleLeft_ 0, width 200 px, x 25 gives 25/100×200 = 50 px. A scale
    // width of zero maps every x to 0. Without a custom scale, twips are divided by
    // TwipsPerPixelX.
    const double px
        = customX_ ? (scaleWidth_ == 0 ? 0 : (x - scaleLeft_) / scaleWidth_ * width()) : x / TwipsPerPixelX();
    const double py
        = customY_ ? (scaleHeight_ == 0 ? 0 : (y - scaleTop_) / scaleHeight_ * height()) : y / TwipsPerPixelY();
    return {px, py};
}

void PictureBox::Line(double x1, double y1, double x2, double y2, long vbColor, LineKind kind)
{
    ensureCanvas();
    QPainter p(&canvas_);
    p.setCompositionMode(compositionOf(drawMode_));
    const QColor color = toQColor(vbColor);
    const QPointF a = toPixels(x1, y1);
    const QPointF b = toPixels(x2, y2);
    if (kind == Plain) {
        p.setPen(color);
        p.drawLine(a, b);
    } else {
        // Normalised, so a box given from bottom-right to top-left still covers the same area.
        const QRectF box = QRectF(a, b).normalized();
        if (kind == FilledBox) {
            p.fillRect(box, color);
        } else {
            p.setPen(color);
            p.drawRect(box);
        }
    }
    // CurrentX/Y end at the second point in user units, for every LineKind.
    currentX_ = x2;
    currentY_ = y2;
    update();
}

void PictureBox::Print(const QString& text)
{
    ensureCanvas();
    QPainter p(&canvas_);
    p.setFont(font());
    p.setPen(ForeColor() == -1 ? palette().color(QPalette::WindowText) : toQColor(ForeColor()));
    const QPointF at = toPixels(currentX_, currentY_);
    const QFontMetricsF metrics(font());
    // drawText places text on its baseline, so the ascent is added to put the top of the text at
    // CurrentY.
    p.drawText(at + QPointF(0, metrics.ascent()), text);
    // The next Print starts on the next line, at the left edge.
    currentY_ += TextHeight(text);
    currentX_ = customX_ ? scaleLeft_ : 0;
    update();
}

double PictureBox::TextWidth(const QString& text) const
{
    const double px = QFontMetricsF(font()).horizontalAdvance(text);
    if (!customX_)
        return toTwipsX(px);
    // Example: text 50 px wide, widget 200 px, scaleWidth_ 100 gives 25 units. A zero-width widget
    // gives 0.
    return width() == 0 ? 0 : px / width() * scaleWidth_;
}

double PictureBox::TextHeight(const QString&) const
{
    // The string is ignored; every text has the font's line height.
    const double px = QFontMetricsF(font()).height();
    if (!customY_)
        return toTwipsY(px);
    return height() == 0 ? 0 : px / height() * scaleHeight_;
}

bool PictureBox::setPicture(const QString& path)
{
    QPixmap loaded;
    // An empty path or an unreadable file clears the picture and returns false.
    const bool ok = !path.isEmpty() && loaded.load(path);
    setPicture(ok ? loaded : QPixmap());
    return ok;
}

void PictureBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    // Cls shows the new picture but also erases anything drawn so far.
    Cls();
}

void PictureBox::setBackColor(long vbColor)
{
    Control::setBackColor(vbColor);
    Cls();
}

void PictureBox::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    ensureCanvas();
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
    // Any nonzero style draws a one-pixel frame in the palette's Dark colour over the canvas.
    if (borderStyle_ != 0) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace ui
