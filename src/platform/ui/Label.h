#pragma once

#include "platform/ui/Control.h"

#include <QLabel>

namespace ui {

// VB Label: Caption ("&" marks a mnemonic, "&&" a literal ampersand),
// Alignment 0 left / 1 right / 2 centre, BackStyle 0 transparent / 1 opaque,
// BorderStyle 0 none / 1 single, WordWrap. Click on a left click.
//
// A caption (a label without a border) that is wider than the label at the
// font it is drawn with widens the label, to the right when left-aligned, to
// the left when right-aligned, on both sides when centred: the designed sizes
// came from another font, and a caption is never shown cut. Labels with a
// border show values and keep their size.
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

protected:
    bool event(QEvent* e) override;

private:
    void showWholeCaption();

    QString caption_;
    bool fitting_ = false;
    int alignment_ = 0;
    int backStyle_ = 1;
};

// The shown text of a VB caption: "&" dropped, "&&" kept as one "&".
QString captionText(const QString& caption);

} // namespace ui
