/*
 * Carries out each dialog call of the seam the same way. It counts the dialog and describes it in
 * a ShownDialog. When a DialogScript is active it returns that script's answer without showing
 * anything. Otherwise it builds the real Qt dialog, parented to the visible active window, runs it
 * modally and turns its result into the VB-style value. A NoOneToAnswer guard wraps every real
 * dialog so that, on the offscreen or minimal platform, the dialog is closed after the timeout and
 * reported as UnexpectedDialog.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/App.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FileDialogTexts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {

QString effectiveTitle(const QString& title)
{
    return title.isEmpty() ? App::Title() : title;
}

// The window a dialog belongs to: the active one while it is shown. A
// window already hidden (unloaded, waiting to be deleted) would take the
// dialog with it when it goes.
QWidget* ownerWindow()
{
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

struct ButtonSet {
    // Buttons are listed in VB order, which is also the order used for the default-button index
    // and by MsgBoxAnswers.
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons; // Qt button, VB answer
    int escapeAnswer = 0; // 0: Esc does nothing (Yes/No, Abort/Retry/Ignore)
};

ButtonSet buttonSet(int buttons)
{
    // The low three bits pick the button set. For 291 (vbYesNoCancel + vbQuestion +
    // vbDefaultButton2), 291 & 7 = 3 gives Yes, No, Cancel; codes 6 and 7 fall to OK only.
    switch (buttons & 7) {
    case vbOKCancel: return {{{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}, vbCancel};
    case vbAbortRetryIgnore:
        return {{{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}}, 0};
    case vbYesNoCancel:
        return {{{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}, vbCancel};
    case vbYesNo: return {{{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}, 0};
    case vbRetryCancel: return {{{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}, vbCancel};
    default: return {{{QMessageBox::Ok, vbOK}}, vbOK};
    }
}

QMessageBox::Icon iconOf(int buttons)
{
    // Bits 4 to 6 pick the icon: 291 & 0x70 = 32 is vbQuestion.
    switch (buttons & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Ends a modal loop when its window is hidden or closed for good.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) { }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            loop_.quit();
        // Hide only quits the loop; the base filter returns false, so the window still gets the
        // event.
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

int unansweredTimeout = 10000;
// Counts every dialog request, scripted or real, for DialogsShown().
int dialogsShown = 0;

// Closes a real dialog that nobody can see (offscreen platform) once the
// time is up; the caller then reports it as unexpected.
class NoOneToAnswer {
public:
    explicit NoOneToAnswer(std::function<void()> close)
    {
        // On a platform with a screen the timer never starts and check() never throws, so a person
        // can take as long as needed.
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
            return;
        timer_.setSingleShot(true);
        // The slot captures this, so each caller keeps the guard as a local object that outlives
        // the dialog's exec().
        QObject::connect(&timer_, &QTimer::timeout, [this, close = std::move(close)] {
            fired_ = true;
            close();
        });
        // A timeout of 0 still fires only once the dialog's own event loop runs, closing it
        // straight away.
        timer_.start(unansweredTimeout);
    }
    // Throws when the dialog had to be closed for want of an answer.
    void check(const ShownDialog& shown) const
    {
        if (fired_)
            throw UnexpectedDialog(shown, QStringLiteral("shown with no script where nobody can answer it"));
    }

private:
    QTimer timer_;
    bool fired_ = false;
};

} // namespace

int DialogsShown()
{
    return dialogsShown;
}
int UnansweredDialogTimeout()
{
    return unansweredTimeout;
}
void setUnansweredDialogTimeout(int milliseconds)
{
    // Negative values are clamped to 0.
    unansweredTimeout = std::max(0, milliseconds);
}

QString QtFilter(const QString& vbFilter)
{
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    QStringList lines;
    // Parts are taken in description/pattern pairs, and a trailing description with no pattern is
    // dropped: "Text (*.txt)|*.txt|All|*.*" gives "Text (*.txt);;All (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1].trimmed();
        // A pattern list such as "*.txt;*.log" becomes "*.txt *.log", the separator Qt expects.
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        pattern = pattern.simplified();
        // A description that already shows its pattern is not given it twice.
        const QString description = parts[i].trimmed();
        if (description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')')))
            lines << description;
        else
            lines << QStringLiteral("%1 (%2)").arg(description, pattern);
    }
    return lines.join(QStringLiteral(";;"));
}

std::vector<int> MsgBoxAnswers(int buttons)
{
    std::vector<int> answers;
    for (const auto& button : buttonSet(buttons).buttons)
        answers.push_back(button.second);
    return answers;
}

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    // Counted before the script is consulted, so answered and shown boxes count alike.
    ++dialogsShown;
    ShownDialog shown{DialogKind::MsgBox, prompt, effectiveTitle(title), buttons, {}, {}, {}, false};
    if (auto* script = DialogScript::active())
        return script->take(shown).code;

    const ButtonSet set = buttonSet(buttons);
    QMessageBox box(iconOf(buttons), shown.title, prompt, QMessageBox::NoButton, ownerWindow());
    std::vector<QAbstractButton*> made;
    for (const auto& [standard, answer] : set.buttons)
        made.push_back(box.addButton(standard));
    // Bits 8 and 9 give a zero-based index: 291 gives 1, so No is the default. An index past the
    // last button is ignored.
    const std::size_t defaultIndex = static_cast<std::size_t>((buttons & 0x300) >> 8);
    if (defaultIndex < made.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(made[defaultIndex]));
    // Esc maps to the button whose answer is escapeAnswer; Yes/No and Abort/Retry/Ignore have
    // none, so Esc does nothing there.
    for (std::size_t i = 0; i < made.size(); ++i)
        if (set.buttons[i].second == set.escapeAnswer)
            box.setEscapeButton(made[i]);
    const NoOneToAnswer guard([&box] { box.reject(); });
    box.exec();
    // Comes before clickedButton is read, so a box closed by the timer throws rather than
    // returning an answer.
    guard.check(shown);
    for (std::size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            return set.buttons[i].second;
    // No button was clicked (the box was closed another way): the escape answer, or the first
    // button's answer when there is none.
    return set.escapeAnswer != 0 ? set.escapeAnswer : set.buttons.front().second;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    ++dialogsShown;
    ShownDialog shown{DialogKind::InputBox, prompt, effectiveTitle(title), 0, defaultText, {}, {}, false};
    if (auto* script = DialogScript::active())
        return script->take(shown).text;
    QInputDialog dialog(ownerWindow());
    dialog.setWindowTitle(shown.title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    const NoOneToAnswer guard([&dialog] { dialog.reject(); });
    const bool ok = dialog.exec() == QDialog::Accepted;
    guard.check(shown);
    // Cancel and a closed dialog both give an empty string, the same value as an accepted empty
    // entry.
    return ok ? dialog.textValue() : QString();
}

namespace {

QString fileDialog(DialogKind kind, const QString& title, const QString& filter, const QString& initialDir,
                   const QString& fileName, int filterIndex, bool confirmOverwrite)
{
    ++dialogsShown;
    // The raw title goes into prompt and the filter index into buttons. defaultText holds the file
    // name when one is given, and the start folder otherwise.
    ShownDialog shown{kind,   title, effectiveTitle(title), filterIndex, fileName.isEmpty() ? initialDir : fileName,
                      filter, {},    confirmOverwrite};
    if (auto* script = DialogScript::active())
        return script->take(shown).text;
    QFileDialog dialog(ownerWindow(), shown.title, initialDir);
    const QString qtFilter = QtFilter(filter);
    if (!qtFilter.isEmpty()) {
        const QStringList filters = qtFilter.split(QStringLiteral(";;"));
        dialog.setNameFilters(filters);
        // filterIndex is 1-based; 0 or a value past the list leaves the filter selection as Qt set
        // it.
        if (filterIndex >= 1 && filterIndex <= filters.size())
            dialog.selectNameFilter(filters[filterIndex - 1]);
    }
    if (kind == DialogKind::SaveFile) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt confirms overwrites unless this option is set, so the option is turned on exactly
        // when no prompt is wanted.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
        speakSpanish(dialog, FileDialogMode::Save);
    } else if (kind == DialogKind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        speakSpanish(dialog, FileDialogMode::Folder);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        speakSpanish(dialog, FileDialogMode::Open);
    }
    const NoOneToAnswer guard([&dialog] { dialog.reject(); });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    guard.check(shown);
    // Empty on cancel, or when the dialog returned no file.
    if (!accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Only the first selected path is returned, with the platform's native separators.
    return QDir::toNativeSeparators(dialog.selectedFiles().front());
}

} // namespace

QString OpenFileDialog(const QString& title, const QString& filter, const QString& initialDir, int filterIndex)
{
    return fileDialog(DialogKind::OpenFile, title, filter, initialDir, {}, filterIndex, false);
}

QString SaveFileDialog(const QString& title, const QString& filter, const QString& initialDir, const QString& fileName,
                       int filterIndex, bool confirmOverwrite)
{
    return fileDialog(DialogKind::SaveFile, title, filter, initialDir, fileName, filterIndex, confirmOverwrite);
}

QString FolderDialog(const QString& title, const QString& initialDir)
{
    return fileDialog(DialogKind::Folder, title, {}, initialDir, {}, 0, false);
}

QDate PickDate(const QDate& initial, const QString& title)
{
    ++dialogsShown;
    ShownDialog shown{DialogKind::Calendar, {}, effectiveTitle(title), 0, {}, {}, initial, false};
    if (auto* script = DialogScript::active())
        return script->take(shown).date;
    QDialog dialog(ownerWindow());
    dialog.setWindowTitle(shown.title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* calendar = new QCalendarWidget(&dialog);
    // An invalid start date opens the calendar on today.
    calendar->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());
    layout->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a date (double-click or Enter) accepts the dialog, as OK does.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    const NoOneToAnswer guard([&dialog] { dialog.reject(); });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    guard.check(shown);
    if (!accepted)
        return {};
    return calendar->selectedDate();
}

void ShowModal(QWidget& window)
{
    ++dialogsShown;
    ShownDialog shown{
        DialogKind::Modal, window.objectName(), effectiveTitle(window.windowTitle()), 0, {}, {}, {}, false};
    if (auto* script = DialogScript::active()) {
        auto work = script->take(shown).work;
        // The work may delete the window, so it is hidden only if it still exists and is still
        // visible.
        QPointer<QWidget> guard(&window);
        window.show();
        if (work)
            work(window);
        if (guard && guard->isVisible())
            guard->hide();
        return;
    }
    QPointer<QWidget> guard(&window);
    // Hiding the window ends the wait below: through HideWatcher for a plain widget, or through
    // QDialog's own exec.
    const NoOneToAnswer unanswered([guard] {
        if (guard)
            guard->hide();
    });
    // A QDialog runs its own modal loop, so the watcher and the modality changes below are for
    // plain widgets only.
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        dialog->exec();
        unanswered.check(shown);
        return;
    }
    const Qt::WindowModality before = window.windowModality();
    QEventLoop loop;
    HideWatcher watcher(loop);
    window.installEventFilter(&watcher);
    // A window deleted while shown sends no Hide, so its destruction also ends the loop.
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The window's own modality is kept in before and restored afterwards, if the window still
    // exists.
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    // Control returns here once the window is hidden or destroyed.
    loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(before);
    }
    unanswered.check(shown);
}

} // namespace ui
