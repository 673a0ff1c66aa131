/*
 * Implements VB's label. The caption is stored as given and shown with its ampersands resolved. A
 * caption without a border or word wrap that does not fit widens the label. The widening runs
 * after every caption change and after each resize, font change or show; a flag stops its own
 * resize from starting it again.
 */
#include "platform/ui/Label.h"

#include <QEvent>
#include <algorithm>

namespace ui {

// A single & is dropped and && yields one &, e.g. "Save && E&xit" shows "Save & Exit"; a lone & at
// the end is dropped too.
QString captionText(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                shown += caption[++i];
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

Label::Label(QWidget* parent, const QString& caption) : QLabel(parent), Control(static_cast<QWidget&>(*this))
{
    setTextFormat(Qt::PlainText);
    // This calls the VB overload, so a new label starts left- and top-aligned.
    setAlignment(0);
    setCaption(caption);
    watch(*this);
    setClickOnMouseUp(true);
}

void Label::setCaption(const QString& caption)
{
    caption_ = caption;
    setText(captionText(caption));
    showWholeCaption();
}

bool Label::event(QEvent* e)
{
    // The base class handles the event first, so the new size or font is in place before the fit
    // is measured.
    const bool handled = QLabel::event(e);
    if (e->type() == QEvent::Resize || e->type() == QEvent::FontChange || e->type() == QEvent::Show)
        showWholeCaption();
    return handled;
}

void Label::showWholeCaption()
{
    // Nothing is done with word wrap or a border, for an empty text, without a parent, or while a
    // fit is already resizing the label.
    if (fitting_ || wordWrap() || frameShape() != QFrame::NoFrame || text().isEmpty() || !parentWidget())
        return;
    int needed = 0;
    for (const QString& line : text().split(QLatin1Char('\n')))
        needed = std::max(needed, fontMetrics().horizontalAdvance(line));
    // The width needed is the widest line plus the margin on both sides and any positive indent.
    needed += 2 * margin() + std::max(0, indent());
    const int missing = needed - contentsRect().width();
    if (missing <= 0)
        return;
    fitting_ = true;
    QRect g = geometry();
    // With 10 pixels missing on a centred label, each side moves out 5; with 7 missing, the left
    // moves 3 and the right 4.
    if (alignment_ == 1) {
        g.setLeft(g.left() - missing);
    } else if (alignment_ == 2) {
        g.setLeft(g.left() - missing / 2);
        g.setRight(g.right() + (missing - missing / 2));
    } else {
        g.setRight(g.right() + missing);
    }
    setGeometry(g);
    fitting_ = false;
}

void Label::setAlignment(int alignment)
{
    alignment_ = alignment;
    const Qt::Alignment a = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    QLabel::setAlignment(a | Qt::AlignTop);
}

void Label::setBackStyle(int style)
{
    backStyle_ = style;
    // BackStyle 0 leaves the background unfilled, so the parent shows through.
    setAutoFillBackground(style != 0);
}

void Label::setBorderStyle(int style)
{
    setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::Box);
}

} // namespace ui
