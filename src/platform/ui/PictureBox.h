#pragma once

#include "platform/ui/Control.h"

#include <QPixmap>
#include <QWidget>

namespace ui {

// VB PictureBox: a container that also keeps a drawing (as AutoRedraw):
// Cls, Line (box and filled box), Print at CurrentX/CurrentY, in the
// picture's scale: twips unless setScale() gives another (for progress
// strips: setScale(0, 0, 100, 1) then Line(0, 0, percent, 1, colour, Filled)).
class PictureBox : public QWidget, public Control {
public:
    using Control::setEnabled; // VB's properties, not the widget's slots
    using Control::setVisible;

    enum LineKind { Plain, Box, FilledBox };

    explicit PictureBox(QWidget* parent);

    void Cls(); // clears the drawing to BackColor; CurrentX/Y to 0
    void Line(double x1, double y1, double x2, double y2, long vbColor, LineKind kind = Plain);
    void Print(const QString& text);
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }
    // Scale: the user coordinates of the left, top, right and bottom edges.
    void setScale(double left, double top, double right, double bottom);
    double ScaleWidth() const;
    double ScaleHeight() const;
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    bool setPicture(const QString& path);
    void setPicture(const QPixmap& picture);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    // The drawing as it is now (what the user sees under the children).
    QImage drawing() const { return canvas_.toImage(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointF toPixels(double x, double y) const;
    void ensureCanvas();
    QPixmap canvas_;
    QPixmap picture_;
    bool customScale_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleRight_ = 1, scaleBottom_ = 1;
    double currentX_ = 0, currentY_ = 0;
    int borderStyle_ = 1;
};

} // namespace ui
