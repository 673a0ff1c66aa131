#pragma once

#include "platform/ui/Control.h"

#include <QGroupBox>

namespace ui {

// VB Frame: a captioned container; BorderStyle 0 hides the border.
class Frame : public QGroupBox, public Control {
public:
    using Control::setEnabled; // VB's properties, not the widget's slots
    using Control::setVisible;

    explicit Frame(QWidget* parent, const QString& caption = {});
    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
    int BorderStyle() const { return isFlat() ? 0 : 1; }
    void setBorderStyle(int style) { setFlat(style == 0); }
};

} // namespace ui
