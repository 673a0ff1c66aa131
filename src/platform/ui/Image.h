#pragma once

#include "platform/ui/Control.h"

#include <QLabel>

namespace ui {

// VB Image: a picture from a file; Stretch scales it to the control,
// BorderStyle 0 none / 1 single line. Click on a left click.
class Image : public QLabel, public Control {
public:
    using Control::setEnabled; // VB's properties, not the widget's slots
    using Control::setVisible;

    explicit Image(QWidget* parent);

    // Loads the picture; a missing or unreadable file leaves it empty and
    // returns false (LoadPicture's error is the caller's to raise).
    bool setPicture(const QString& path);
    void setPicture(const QPixmap& picture);
    QPixmap Picture() const { return picture_; }
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

private:
    void refresh();
    QPixmap picture_;
    bool stretch_ = false;
    int borderStyle_ = 0;
};

} // namespace ui
