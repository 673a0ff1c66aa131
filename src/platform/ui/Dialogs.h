#pragma once

#include <QString>
#include <functional>

class QWidget;

// The dialog seam: every message box, input box, file dialog, calendar and
// modal window of the program goes through these calls. In the program they
// show real Qt dialogs; under a test script (ui::DialogScript) they are
// answered by the script and recorded.
namespace ui {

// VB MsgBox codes.
enum MsgBoxStyle {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Title defaults to the application's title when empty.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});
// Returns "" when cancelled, as VB's InputBox.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

} // namespace ui
