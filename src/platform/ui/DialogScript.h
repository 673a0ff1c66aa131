#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

class QWidget;

// Test script of the dialog seam (see Dialogs.h). While a DialogScript
// exists, every message box, input box, file dialog, calendar and modal
// window is answered from its queue, in order, and recorded: a test asserts
// the exact prompt, title and buttons that were shown, and no test ever
// waits for a person.
//
//   ui::DialogScript script;
//   script.answer(ui::vbYes).text("Ana").window([](QWidget& w) { ... });
//   form.cmdGrabar_Click();
//   EXPECT_EQ(script.shown().at(0).prompt, "Confirma la baja de este registro?");
//
// A dialog the script does not expect (queue empty, the next answer is of
// another kind, or a message box has no button for the answer) throws ui::UnexpectedDialog carrying its prompt, and is also
// listed in unexpected() in case a caller swallowed the exception.
// Scripts nest: the newest one answers until it is destroyed.
namespace ui {

enum class DialogKind { MsgBox, InputBox, OpenFile, SaveFile, Calendar, Modal, Folder };

QString dialogKindName(DialogKind kind);

// One dialog as it was shown.
struct ShownDialog {
    DialogKind kind = DialogKind::MsgBox;
    QString prompt;                // message or input prompt; a modal window's object name
    QString title;                 // the effective title (application name when none was given)
    int buttons = 0;               // MsgBox: buttons + icon + default-button codes
    QString defaultText;           // InputBox default; save dialog's file name; dialog's start folder
    QString filter;                // file dialogs: the VB filter string
    QDate date;                    // calendar: the start date
    bool confirmOverwrite = false; // save dialog: asks before replacing a file
};

class UnexpectedDialog : public std::runtime_error {
public:
    explicit UnexpectedDialog(ShownDialog shown, const QString& why);
    const ShownDialog& dialog() const noexcept { return dialog_; }

private:
    ShownDialog dialog_;
};

class DialogScript {
public:
    using WindowWork = std::function<void(QWidget&)>;

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Queue answers, in the order the dialogs will appear.
    DialogScript& answer(int msgBoxResult);    // a message box: vbOK .. vbNo
    DialogScript& text(const QString& typed);  // an input box ("" = cancelled)
    DialogScript& path(const QString& chosen); // an open or save dialog ("" = cancelled)
    DialogScript& date(const QDate& picked);   // the calendar (invalid = cancelled)
    // A modal window: the function works it (types, clicks) while it is shown;
    // when the function returns the window is hidden if it is still visible.
    DialogScript& window(WindowWork work);
    template <class W>
    DialogScript& windowOf(std::function<void(W&)> work)
    {
        return window([work = std::move(work)](QWidget& w) { work(dynamic_cast<W&>(w)); });
    }

    // A message box that finds the queue empty is answered by this function
    // (it must return one of the box's buttons) instead of failing: for a
    // program run by a script for a long time, whose dialogs come when they
    // come, as an operator who always answers the same way.
    using Operator = std::function<int(const ShownDialog&)>;
    DialogScript& answerEveryMessage(Operator op);

    const std::vector<ShownDialog>& shown() const { return shown_; }
    std::size_t pending() const { return queue_.size(); }
    const QStringList& unexpected() const { return unexpected_; }

    // Used by the seam: the script answering now, or null.
    static DialogScript* active();

    struct Answer {
        DialogKind kind;
        int code = 0;
        QString text;
        QDate date;
        WindowWork work;
    };
    // Records the dialog and takes the next answer, which must be of its kind.
    Answer take(const ShownDialog& shown);

private:
    std::deque<Answer> queue_;
    Operator operator_;
    std::vector<ShownDialog> shown_;
    QStringList unexpected_;
};

} // namespace ui
