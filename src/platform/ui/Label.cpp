#include "platform/ui/Label.h"

namespace ui {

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
    setAlignment(0);
    setCaption(caption);
    watch(*this);
    setClickOnMouseUp(true);
}

void Label::setCaption(const QString& caption)
{
    caption_ = caption;
    setText(captionText(caption));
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
    setAutoFillBackground(style != 0);
}

void Label::setBorderStyle(int style) { setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::Box); }

} // namespace ui
