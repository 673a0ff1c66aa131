/*
 * Keeps every live DialogScript in a static list so the dialog seam can ask the newest one for
 * answers, and implements the script's queue. The builder calls append answers tagged with a
 * dialog kind. take() records each shown dialog, checks that the front answer fits it and hands
 * that answer over. A dialog that does not fit is added to unexpected() and thrown as
 * UnexpectedDialog.
 */
#include "platform/ui/DialogScript.h"

#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ui {

namespace {
// Scripts alive, newest last; the newest answers.
std::vector<DialogScript*>& scripts()
{
    // A function-local static, so the list exists before any script is constructed, whatever the
    // order of static initialisation.
    static std::vector<DialogScript*> alive;
    return alive;
}
} // namespace

QString dialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::MsgBox: return QStringLiteral("message box");
    case DialogKind::InputBox: return QStringLiteral("input box");
    case DialogKind::OpenFile: return QStringLiteral("open file dialog");
    case DialogKind::SaveFile: return QStringLiteral("save file dialog");
    case DialogKind::Calendar: return QStringLiteral("calendar");
    case DialogKind::Modal: return QStringLiteral("modal window");
    case DialogKind::Folder: return QStringLiteral("folder dialog");
    }
    // Reached only for a value outside the enumerators; it yields an empty name.
    return {};
}

// The message reads, for example: unexpected message box "Delete?" (Clients): the script has no
// answer left.
UnexpectedDialog::UnexpectedDialog(ShownDialog shown, const QString& why)
    : std::runtime_error(QStringLiteral("unexpected %1 \"%2\" (%3): %4")
                             .arg(dialogKindName(shown.kind), shown.prompt, shown.title, why)
                             .toStdString()),
      dialog_(std::move(shown))
{
}

DialogScript::DialogScript()
{
    scripts().push_back(this);
}

DialogScript::~DialogScript()
{
    // Removes this script wherever it sits, so a script destroyed out of nesting order leaves the
    // others in place.
    std::erase(scripts(), this);
}

DialogScript* DialogScript::active()
{
    return scripts().empty() ? nullptr : scripts().back();
}

DialogScript& DialogScript::answer(int msgBoxResult)
{
    queue_.push_back({DialogKind::MsgBox, msgBoxResult, {}, {}, {}});
    return *this;
}

DialogScript& DialogScript::text(const QString& typed)
{
    queue_.push_back({DialogKind::InputBox, 0, typed, {}, {}});
    return *this;
}

DialogScript& DialogScript::path(const QString& chosen)
{
    // One answer serves any file or folder dialog; the kind is checked loosely below.
    queue_.push_back({DialogKind::OpenFile, 0, chosen, {}, {}});
    return *this;
}

DialogScript& DialogScript::date(const QDate& picked)
{
    queue_.push_back({DialogKind::Calendar, 0, {}, picked, {}});
    return *this;
}

DialogScript& DialogScript::window(WindowWork work)
{
    queue_.push_back({DialogKind::Modal, 0, {}, {}, std::move(work)});
    return *this;
}

DialogScript& DialogScript::answerEveryMessage(Operator op)
{
    operator_ = std::move(op);
    return *this;
}

DialogScript::Answer DialogScript::take(const ShownDialog& shown)
{
    // Recorded before any check, so shown() also lists the dialog that is about to fail.
    shown_.push_back(shown);
    auto fail = [&](const QString& why) {
        unexpected_.push_back(shown.prompt);
        throw UnexpectedDialog(shown, why);
    };
    // The operator is asked only for message boxes, and only when nothing is queued; its answer
    // then goes through the same button check below.
    if (queue_.empty() && operator_ && shown.kind == DialogKind::MsgBox)
        queue_.push_back({DialogKind::MsgBox, operator_(shown), {}, {}, {}});
    if (queue_.empty())
        fail(QStringLiteral("the script has no answer left"));
    const DialogKind expected = queue_.front().kind;
    const bool fileDialog
        = shown.kind == DialogKind::OpenFile || shown.kind == DialogKind::SaveFile || shown.kind == DialogKind::Folder;
    // Any file or folder dialog accepts an answer queued by path(), which is always tagged
    // OpenFile.
    const bool matches = expected == shown.kind || (fileDialog && expected == DialogKind::OpenFile);
    if (!matches)
        fail(QStringLiteral("the script's next answer is for a ") + dialogKindName(expected));
    if (shown.kind == DialogKind::MsgBox) {
        // An answer the box has no button for could never come from a person.
        const std::vector<int> offered = MsgBoxAnswers(shown.buttons);
        // For example, answer(vbCancel) meeting a vbYesNo box finds only vbYes and vbNo offered,
        // and fails.
        if (std::find(offered.begin(), offered.end(), queue_.front().code) == offered.end())
            fail(QStringLiteral("the box has no button for the script's answer %1").arg(queue_.front().code));
    }
    Answer next = std::move(queue_.front());
    queue_.pop_front();
    return next;
}

} // namespace ui
