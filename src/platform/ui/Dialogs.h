#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

// The dialog seam: every message box, input box, file dialog, calendar and
// modal window of the program goes through these calls. In the program they
// show real Qt dialogs; under a test script (ui::DialogScript) they are
// answered by the script and recorded.
namespace ui {

// VB MsgBox codes.
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The answers a message box of these codes offers, in the order of its
// buttons (vbOKOnly: vbOK; vbYesNo: vbYes, vbNo; ...).
std::vector<int> MsgBoxAnswers(int buttons);

// Title defaults to the application's title when empty.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});
// Returns "" when cancelled, as VB's InputBox.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

// File dialogs take VB filter strings: "Text (*.txt)|*.txt|All|*.*".
// filterIndex is 1-based as in the common dialog. They return the chosen
// path, or "" when cancelled.
QString OpenFileDialog(const QString& title, const QString& filter, const QString& initialDir = {},
                       int filterIndex = 1);
// The save dialog asks before a chosen file that exists is replaced only
// when confirmOverwrite is set (the common dialog's overwrite-prompt flag).
QString SaveFileDialog(const QString& title, const QString& filter, const QString& initialDir = {},
                       const QString& fileName = {}, int filterIndex = 1, bool confirmOverwrite = false);

// A folder chosen (the dialog lists folders only and its button reads
// "Seleccionar"): returns its path, or "" when cancelled.
QString FolderDialog(const QString& title, const QString& initialDir = {});

// The calendar: returns the picked date, or an invalid QDate when cancelled.
QDate PickDate(const QDate& initial, const QString& title = {});

// Any modal window: shows the window modally and returns when it is hidden
// or closed (VB's Show vbModal). The window keeps its owner; the caller
// reads whatever the window left in its public state.
void ShowModal(QWidget& window);

// How many message boxes, input boxes, file dialogs, calendars and modal
// windows have been shown (or answered by a script) so far: a caller tells
// by the count whether some code it ran opened one.
int DialogsShown();

// Under the offscreen platform nobody can answer a real dialog: one shown
// without a script is closed after this many milliseconds (10 s unless
// changed) and reported by throwing ui::UnexpectedDialog with its prompt, so
// a test that forgot its script fails at once instead of hanging.
int UnansweredDialogTimeout();
void setUnansweredDialogTimeout(int milliseconds);

// The Qt filter string of a VB filter ("desc|pattern|..." -> "desc (pattern)"
// lines joined by ";;"); patterns separated by ';' become blanks.
QString QtFilter(const QString& vbFilter);

} // namespace ui
