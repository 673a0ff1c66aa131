#pragma once

#include "platform/ui/Control.h"

#include <QLabel>

namespace ui {

// VB Label: Caption ("&" marks a mnemonic, "&&" a literal ampersand),
// Alignment 0 left / 1 right / 2 centre, BackStyle 0 transparent / 1 opaque,
// BorderStyle 0 none / 1 single, WordWrap. Click on a left click.
class Label : public QLabel, public Control {
public:
    using Control::setEnabled; // VB's properties, not the widget's slots
    using Control::setVisible;

    explicit Label(QWidget* parent, const QString& caption = {});

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment);
    int BackStyle() const { return backStyle_; }
    void setBackStyle(int style);
    int BorderStyle() const { return frameShape() == QFrame::NoFrame ? 0 : 1; }
    void setBorderStyle(int style);
    bool WordWrap() const { return wordWrap(); }
    void setWordWrap(bool on) { QLabel::setWordWrap(on); }

private:
    QString caption_;
    int alignment_ = 0;
    int backStyle_ = 1;
};

// The shown text of a VB caption: "&" dropped, "&&" kept as one "&".
QString captionText(const QString& caption);

} // namespace ui
