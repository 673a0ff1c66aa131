#pragma once

#include "platform/ui/Control.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace ui {

// VB PictureBox: a container that also keeps a drawing (AutoRedraw on):
// Cls, Line (plain, box, filled box) under DrawMode, Print at
// CurrentX/CurrentY, TextWidth/TextHeight. Coordinates are in the box's
// scale: twips unless ScaleWidth/ScaleHeight (or Scale) give another, each
// axis on its own, as in VB. A progress strip:
//   pic.Cls(); pic.setScaleWidth(100); pic.setDrawMode(ui::vbNotXorPen);
//   pic.Print(...); pic.Line(0, 0, percent, pic.ScaleHeight(), colour, FilledBox);
class PictureBox : public QWidget, public Control {
public:
    using Control::setEnabled;
    using Control::setVisible;

    enum LineKind { Plain, Box, FilledBox };

    explicit PictureBox(QWidget* parent);

    void Cls(); // clears the drawing to BackColor (and Picture); CurrentX/Y to the scale's origin
    void Line(double x1, double y1, double x2, double y2, long vbColor, LineKind kind = Plain);
    void Print(const QString& text);
    void Refresh() { update(); }
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    // Scale: the user coordinates of the left, top, right and bottom edges.
    void setScale(double left, double top, double right, double bottom);
    void setScaleWidth(double width);   // horizontal scale only, from 0
    void setScaleHeight(double height); // vertical scale only, from 0
    double ScaleWidth() const;
    double ScaleHeight() const;
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // VB draw modes: 13 copy pen (default), 10 not-xor pen, 7 xor pen, 6 invert.
    int DrawMode() const { return drawMode_; }
    void setDrawMode(int mode) { drawMode_ = mode; }
    // The drawing is always kept; AutoRedraw is accepted as callers write it.
    bool AutoRedraw() const { return true; }
    void setAutoRedraw(bool) { }

    bool setPicture(const QString& path);
    void setPicture(const QPixmap& picture);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    void setBackColor(long vbColor) override;
    // The drawing as it is now (what the user sees under the children).
    QImage drawing() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointF toPixels(double x, double y) const;
    void ensureCanvas();
    void paintBackground(QImage& image) const;
    QImage canvas_;
    QPixmap picture_;
    bool customX_ = false, customY_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    double currentX_ = 0, currentY_ = 0;
    int borderStyle_ = 1;
    int drawMode_ = 13;
};

enum DrawModeValue { vbInvert = 6, vbXorPen = 7, vbNotXorPen = 10, vbCopyPen = 13 };

} // namespace ui
