/*
 * Wraps one Qt editor chosen when made: a QLineEdit for a single line or a QPlainTextEdit for
 * several, so exactly one of line_ and multi_ is set and each method branches on line_. Both
 * editors' change signals go to textChanged(), which enforces MaxLength on multi-line text, keeps
 * the line edit's limit in step and raises onChange only when the text differs from last_.
 * MaxLength works two ways: the line edit uses QLineEdit's own limit through allowLength, while
 * the multi-line box is cut back after each change. PasswordChar is drawn by swapping in a proxy
 * style on the line edit.
 */
#include "platform/ui/TextBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QTextBlock>
#include <QTextCursor>

namespace ui {

namespace {

// The application's style, except that a password box masks each character
// with the box's own PasswordChar (Qt would draw its bullet).
class PasswordStyle : public QProxyStyle {
public:
    // Parented to the line edit, so the style is deleted with it.
    PasswordStyle(QChar mask, QObject* owner) : mask_(mask) { setParent(owner); }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // The mask character's code is returned as the hint value.
        if (hint == SH_LineEdit_PasswordCharacter)
            return mask_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar mask_;
};

} // namespace

TextBox::TextBox(QWidget* parent, bool multiLine) : QWidget(parent), Control(static_cast<QWidget&>(*this))
{
    QWidget* editor = nullptr;
    if (multiLine) {
        multi_ = new QPlainTextEdit(this);
        multi_->setTabChangesFocus(true);
        QObject::connect(multi_, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
        editor = multi_;
    } else {
        line_ = new QLineEdit(this);
        QObject::connect(line_, &QLineEdit::textChanged, this, [this] { textChanged(); });
        editor = line_;
    }
    // Focus given to the TextBox passes on to the inner editor.
    setFocusProxy(editor);
    setFocusPolicy(Qt::StrongFocus);
    watch(*editor);
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    (line_ ? static_cast<QWidget*>(line_) : multi_)->setGeometry(rect());
}

QString TextBox::Text() const
{
    return line_ ? line_->text() : multi_->toPlainText();
}

void TextBox::setText(const QString& text)
{
    // Only the multi-line box cuts a text set from code to MaxLength.
    const QString limited = maxLength_ > 0 && !line_ ? text.left(maxLength_) : text;
    if (line_) {
        // MaxLength limits typing only, as in a Windows edit box: a text
        // set from code stays whole.
        allowLength(text.size());
        line_->setText(limited);
        line_->setCursorPosition(0); // VB leaves the caret at the start
    } else if (limited != multi_->toPlainText()) {
        multi_->setPlainText(limited);
    }
}

void TextBox::textChanged()
{
    // setPlainText below emits textChanged again synchronously; that nested call, now within the
    // limit, does the rest and raises onChange, so this call just returns. Example: MaxLength 5, a
    // paste making "abcdefg" with the caret at 7 leaves "abcde" with the caret at 5.
    if (multi_ && maxLength_ > 0 && multi_->toPlainText().size() > maxLength_) {
        // Typing past MaxLength is refused, as in a single-line box.
        QTextCursor cursor = multi_->textCursor();
        // setPlainText replaces the whole document, so the caret is saved and restored, clamped to
        // the new length.
        const int position = cursor.position();
        multi_->setPlainText(multi_->toPlainText().left(maxLength_));
        cursor = multi_->textCursor();
        cursor.setPosition(std::min(position, maxLength_));
        multi_->setTextCursor(cursor);
        return;
    }
    const QString now = Text();
    // Once a longer text set from code is shortened, typing cannot make it
    // longer again than it is (or than MaxLength).
    if (line_)
        allowLength(now.size());
    // onChange runs only when the text differs from the last value seen.
    if (now == last_)
        return;
    last_ = now;
    if (onChange)
        onChange();
}

void TextBox::setPasswordChar(const QString& c)
{
    // Only the first character is kept; an empty string turns masking off.
    passwordChar_ = c.left(1);
    if (!line_)
        return; // VB ignores PasswordChar on a multi-line box
    if (passwordChar_.isEmpty()) {
        line_->setEchoMode(QLineEdit::Normal);
        return;
    }
    // The mask character comes from the style; the previous mask style goes
    // once the new one is in place.
    QStyle* previous = line_->style();
    line_->setStyle(new PasswordStyle(passwordChar_.front(), line_));
    // Only a previous mask style is deleted, never the application's own; deletion is deferred
    // until after the new style is installed.
    if (dynamic_cast<PasswordStyle*>(previous) != nullptr)
        previous->deleteLater();
    line_->setEchoMode(QLineEdit::Password);
}

void TextBox::setMaxLength(int length)
{
    // A negative length becomes 0, meaning no limit.
    maxLength_ = std::max(0, length);
    if (line_)
        allowLength(static_cast<int>(line_->text().size()));
}

void TextBox::allowLength(qsizetype held)
{
    // With no MaxLength the line edit is capped at 32767; a longer held text raises the cap to its
    // own length.
    const int limit = maxLength_ > 0 ? maxLength_ : 32767;
    line_->setMaxLength(std::max(limit, static_cast<int>(held)));
}

bool TextBox::Locked() const
{
    return line_ ? line_->isReadOnly() : multi_->isReadOnly();
}

void TextBox::setLocked(bool locked)
{
    if (line_)
        line_->setReadOnly(locked);
    else
        multi_->setReadOnly(locked);
}

void TextBox::setAlignment(int alignment)
{
    alignment_ = alignment;
    // Note 1 is right and 2 centre here; the multi-line box only stores the value.
    const Qt::Alignment a = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    if (line_)
        line_->setAlignment(a | Qt::AlignVCenter);
}

int TextBox::SelStart() const
{
    // With a selection this is its start, otherwise the caret.
    if (line_)
        return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    return multi_->textCursor().selectionStart();
}

void TextBox::setSelStart(int start)
{
    const int clamped = std::clamp(start, 0, static_cast<int>(Text().size()));
    if (line_) {
        line_->deselect();
        line_->setCursorPosition(clamped);
    } else {
        QTextCursor cursor = multi_->textCursor();
        cursor.setPosition(clamped);
        multi_->setTextCursor(cursor);
    }
}

int TextBox::SelLength() const
{
    if (line_)
        return line_->hasSelectedText() ? static_cast<int>(line_->selectedText().size()) : 0;
    const QTextCursor cursor = multi_->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TextBox::setSelLength(int length)
{
    // The selection is anchored at SelStart and its end clamped to the text: 10 characters,
    // SelStart 8, length 5 gives end 10 and selects 2.
    const int start = SelStart();
    const int end = std::clamp(start + std::max(0, length), 0, static_cast<int>(Text().size()));
    if (line_) {
        line_->setSelection(start, end - start);
    } else {
        QTextCursor cursor = multi_->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        multi_->setTextCursor(cursor);
    }
}

QString TextBox::SelText() const
{
    if (line_)
        return line_->selectedText();
    // QTextCursor separates lines with U+2029, turned back into newlines.
    return multi_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void TextBox::setSelText(const QString& text)
{
    if (line_)
        line_->insert(text);
    else
        multi_->insertPlainText(text);
}

} // namespace ui
