#include "platform/ui/PictureBox.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Twips.h"

#include <QPainter>

namespace ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), Control(static_cast<QWidget&>(*this))
{
    watch(*this);
    setClickOnMouseUp(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureBox::ensureCanvas()
{
    if (canvas_.size() == size())
        return;
    QPixmap grown(size().expandedTo(QSize(1, 1)));
    grown.fill(Qt::transparent);
    if (!canvas_.isNull()) {
        QPainter p(&grown);
        p.drawPixmap(0, 0, canvas_);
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
    canvas_ = QPixmap();
    ensureCanvas();
    currentX_ = customScale_ ? scaleLeft_ : 0;
    currentY_ = customScale_ ? scaleTop_ : 0;
    update();
}

void PictureBox::setScale(double left, double top, double right, double bottom)
{
    customScale_ = true;
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleRight_ = right;
    scaleBottom_ = bottom;
}

double PictureBox::ScaleWidth() const { return customScale_ ? scaleRight_ - scaleLeft_ : toTwipsX(width()); }
double PictureBox::ScaleHeight() const { return customScale_ ? scaleBottom_ - scaleTop_ : toTwipsY(height()); }

QPointF PictureBox::toPixels(double x, double y) const
{
    if (!customScale_)
        return {x / TwipsPerPixelX(), y / TwipsPerPixelY()};
    const double w = scaleRight_ - scaleLeft_;
    const double h = scaleBottom_ - scaleTop_;
    return {w == 0 ? 0 : (x - scaleLeft_) / w * width(), h == 0 ? 0 : (y - scaleTop_) / h * height()};
}

void PictureBox::Line(double x1, double y1, double x2, double y2, long vbColor, LineKind kind)
{
    ensureCanvas();
    QPainter p(&canvas_);
    const QColor color = toQColor(vbColor);
    const QPointF a = toPixels(x1, y1);
    const QPointF b = toPixels(x2, y2);
    if (kind == Plain) {
        p.setPen(color);
        p.drawLine(a, b);
    } else {
        const QRectF box = QRectF(a, b).normalized();
        if (kind == FilledBox)
            p.fillRect(box, color);
        else {
            p.setPen(color);
            p.drawRect(box);
        }
    }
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
    p.drawText(at + QPointF(0, metrics.ascent()), text);
    // The next Print starts on the next line, at the left edge.
    currentX_ = customScale_ ? scaleLeft_ : 0;
    currentY_ += TextHeight(text);
    update();
}

double PictureBox::TextWidth(const QString& text) const
{
    const double px = QFontMetricsF(font()).horizontalAdvance(text);
    if (!customScale_)
        return toTwipsX(px);
    return width() == 0 ? 0 : px / width() * (scaleRight_ - scaleLeft_);
}

double PictureBox::TextHeight(const QString&) const
{
    const double px = QFontMetricsF(font()).height();
    if (!customScale_)
        return toTwipsY(px);
    return height() == 0 ? 0 : px / height() * (scaleBottom_ - scaleTop_);
}

bool PictureBox::setPicture(const QString& path)
{
    QPixmap loaded;
    const bool ok = !path.isEmpty() && loaded.load(path);
    setPicture(ok ? loaded : QPixmap());
    return ok;
}

void PictureBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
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
    p.fillRect(rect(), BackColor() == -1 ? palette().color(QPalette::Window) : toQColor(BackColor()));
    if (!picture_.isNull())
        p.drawPixmap(0, 0, picture_);
    p.drawPixmap(0, 0, canvas_);
    if (borderStyle_ != 0) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace ui
