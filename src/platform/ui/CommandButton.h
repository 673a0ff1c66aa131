#pragma once

#include "platform/ui/Control.h"

#include <QPushButton>

namespace ui {

// VB CommandButton. Default: Enter anywhere on the form (outside another
// button) presses it; Cancel: Esc presses it. Press() is VB's Value = True.
class CommandButton : public QPushButton, public Control {
public:
    using Control::setEnabled; // VB's properties, not the widget's slots
    using Control::setVisible;

    explicit CommandButton(QWidget* parent, const QString& caption = {});

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool Default() const { return default_; }
    void setDefault(bool on);
    bool Cancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }
    void Press(); // raises Click when enabled

private:
    QString caption_;
    bool default_ = false;
    bool cancel_ = false;
};

} // namespace ui
