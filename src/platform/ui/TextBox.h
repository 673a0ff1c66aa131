#pragma once

#include "platform/ui/Control.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace ui {

// VB TextBox: single-line (a QLineEdit) or multi-line (a QPlainTextEdit),
// chosen when made, as VB's design-time MultiLine. Change is raised whenever
// the text changes, by typing or by setText.
class TextBox : public QWidget, public Control {
public:
    using Control::setEnabled; // VB's properties, not the widget's slots
    using Control::setVisible;

    explicit TextBox(QWidget* parent, bool multiLine = false);

    QString Text() const;
    void setText(const QString& text);
    bool MultiLine() const { return multi_ != nullptr; }

    QString PasswordChar() const { return passwordChar_; }
    void setPasswordChar(const QString& c);
    int MaxLength() const { return maxLength_; } // 0: no limit
    void setMaxLength(int length);
    bool Locked() const;
    void setLocked(bool locked);
    int Alignment() const { return alignment_; } // 0 left, 1 right, 2 centre
    void setAlignment(int alignment);

    int SelStart() const;
    void setSelStart(int start); // moves the caret, SelLength 0
    int SelLength() const;
    void setSelLength(int length); // selects from SelStart
    QString SelText() const;
    void setSelText(const QString& text); // replaces the selection

    Handler onChange;

    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* textEdit() const { return multi_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void textChanged();
    // Lets the single-line box hold `held` characters, and typing reach
    // MaxLength (or no limit).
    void allowLength(qsizetype held);
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    QString passwordChar_;
    QString last_;
    int maxLength_ = 0;
    int alignment_ = 0;
};

} // namespace ui
