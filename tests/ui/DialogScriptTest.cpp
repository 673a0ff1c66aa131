/*
 * Tests DialogScript. While a script exists, MsgBox, InputBox, the file dialogs, PickDate and
 * ShowModal take their answers from its queue instead of showing anything, and every dialog is
 * recorded in shown(). A dialog with no fitting answer throws UnexpectedDialog, which carries that
 * dialog, and a refused answer stays queued. A script created inside another answers until it is
 * destroyed. The conversion of VB file filters to Qt filters and CommonDialog's handling of cancel
 * are checked too.
 */
#include "platform/ui/DialogScript.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Dialogs.h"
#include "platform/variant/VbError.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "Printers.h"

namespace {

TEST(DialogScript, AnswersInOrderAndRecordsWhatWasShown)
{
    ui::DialogScript script;
    // Each dialog below takes the next queued answer, which must be of its kind.
    script.answer(ui::vbNo).text("Ana").path("/tmp/x.txt").date(QDate(2026, 12, 31));

    EXPECT_EQ(ui::MsgBox("Confirma la baja de este registro?", ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                         "Atención!"),
              ui::vbNo);
    EXPECT_EQ(ui::InputBox("Nombre", "Alta", "x"), "Ana");
    EXPECT_EQ(ui::OpenFileDialog("Abrir", "Texto (*.txt)|*.txt|Todos|*.*"), "/tmp/x.txt");
    EXPECT_EQ(ui::PickDate(QDate(2026, 1, 1)), QDate(2026, 12, 31));
    EXPECT_EQ(script.pending(), 0u);

    ASSERT_EQ(script.shown().size(), 4u);
    const auto& box = script.shown()[0];
    EXPECT_EQ(box.kind, ui::DialogKind::MsgBox);
    EXPECT_EQ(box.prompt, "Confirma la baja de este registro?");
    EXPECT_EQ(box.title, "Atención!");
    // The buttons field records the sum of the flags passed to MsgBox.
    EXPECT_EQ(box.buttons, 4 + 32 + 256);
    EXPECT_EQ(script.shown()[1].defaultText, "x");
    EXPECT_EQ(script.shown()[2].filter, "Texto (*.txt)|*.txt|Todos|*.*");
    EXPECT_EQ(script.shown()[3].date, QDate(2026, 1, 1));
}

TEST(DialogScript, UnexpectedDialogFailsWithItsPrompt)
{
    ui::DialogScript script;
    try {
        ui::MsgBox("Clave Duplicada");
        FAIL() << "a message box without an answer must not pass";
    } catch (const ui::UnexpectedDialog& e) {
        // e.dialog() holds the refused dialog, and what() also contains its prompt.
        EXPECT_EQ(e.dialog().prompt, "Clave Duplicada");
        EXPECT_NE(std::string(e.what()).find("Clave Duplicada"), std::string::npos);
    }
    // The wrong kind of answer is refused too, and the answer stays queued.
    script.text("abc");
    EXPECT_THROW(ui::MsgBox("Otro"), ui::UnexpectedDialog);
    // The refused text answer is still pending and serves the next InputBox.
    EXPECT_EQ(script.pending(), 1u);
    EXPECT_EQ(ui::InputBox("p"), "abc");
    // An answer the box has no button for is refused and stays queued.
    script.answer(ui::vbYes);
    // vbOKOnly and vbRetryCancel offer no Yes button, so vbYes waits for the vbYesNoCancel box.
    EXPECT_THROW(ui::MsgBox("Registro grabado", ui::vbOKOnly + ui::vbInformation), ui::UnexpectedDialog);
    EXPECT_THROW(ui::MsgBox("Reintenta?", ui::vbRetryCancel), ui::UnexpectedDialog);
    EXPECT_EQ(ui::MsgBox("Confirma?", ui::vbYesNoCancel), ui::vbYes);
    // unexpected() lists the prompt of every refused dialog, in order.
    EXPECT_EQ(script.unexpected(), (QStringList{"Clave Duplicada", "Otro", "Registro grabado", "Reintenta?"}));
}

// A standing operator answers the message boxes nothing was queued for,
// after the queued answers; other dialogs still need their answer.
TEST(DialogScript, AStandingOperatorAnswersMessagesLeftOver)
{
    ui::DialogScript script;
    script.answer(ui::vbNo).answerEveryMessage(
        [](const ui::ShownDialog& d) { return d.title == "Error" ? int(ui::vbRetry) : int(ui::vbOK); });
    EXPECT_EQ(ui::MsgBox("Uno", ui::vbYesNo, "Pregunta"), ui::vbNo);
    EXPECT_EQ(ui::MsgBox("Dos", ui::vbAbortRetryIgnore, "Error"), ui::vbRetry);
    EXPECT_EQ(ui::MsgBox("Tres", ui::vbOKOnly, "Aviso"), ui::vbOK);
    EXPECT_EQ(script.shown().size(), 3u);
    EXPECT_THROW(ui::InputBox("Nombre"), ui::UnexpectedDialog);
}

TEST(DialogScript, NestedScriptAnswersUntilDestroyed)
{
    ui::DialogScript outer;
    outer.answer(ui::vbOK);
    {
        ui::DialogScript inner;
        inner.answer(ui::vbCancel);
        EXPECT_EQ(ui::MsgBox("a", ui::vbOKCancel), ui::vbCancel);
    }
    EXPECT_EQ(ui::MsgBox("b", ui::vbOKCancel), ui::vbOK);
    // The box answered by the inner script is not in the outer script's record; only "b" is.
    EXPECT_EQ(outer.shown().size(), 1u);
}

TEST(DialogScript, ModalWindowIsWorkedByTheScriptAndEndsHidden)
{
    QWidget window;
    window.setObjectName("frmLogin");
    window.setWindowTitle("Conexión");
    auto* user = new QLineEdit(&window);
    auto* ok = new QPushButton("Aceptar", &window);
    QString typed;
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        typed = user->text();
        window.hide();
    });

    ui::DialogScript script;
    bool wasVisible = false;
    // The callback gets the window already shown and works it as a user would.
    script.window([&](QWidget& w) {
        wasVisible = w.isVisible();
        user->setText("admin");
        ok->click();
    });
    ui::ShowModal(window);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(typed, "admin");
    // For a window, prompt records the object name and title records the window title.
    EXPECT_EQ(script.shown().at(0).prompt, "frmLogin");
    EXPECT_EQ(script.shown().at(0).title, "Conexión");

    // A window the work leaves open is hidden so the caller goes on.
    script.window([](QWidget&) {});
    ui::ShowModal(window);
    EXPECT_FALSE(window.isVisible());
}

TEST(DialogSeam, VbFilterBecomesQtFilter)
{
    // The first name already holds its pattern and is kept as it is. The second gains its patterns
    // in parentheses, with ';' turned into spaces. Pairs are joined by ";;".
    EXPECT_EQ(ui::QtFilter("Texto (*.txt)|*.txt|Datos|*.csv;*.dat"), "Texto (*.txt);;Datos (*.csv *.dat)");
    EXPECT_EQ(ui::QtFilter(""), "");
}

} // namespace

namespace {

TEST(CommonDialog, CancelKeepsFileNameOrRaisesWhenAsked)
{
    ui::DialogScript script;
    // A chosen name followed by two empty paths, which count as a cancel.
    script.path("/datos/Empresa.txt").path("").path("");
    ui::CommonDialog cd;
    cd.ShowSave();
    EXPECT_EQ(cd.FileName(), "/datos/Empresa.txt");
    cd.ShowSave(); // cancelled: the last name stays
    EXPECT_EQ(cd.FileName(), "/datos/Empresa.txt");
    // With CancelError set, a cancel throws VbError 32755 instead of returning.
    cd.setCancelError(true);
    try {
        cd.ShowOpen();
        FAIL() << "a cancelled dialog with CancelError passed";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 32755);
    }
    EXPECT_EQ(script.shown().at(0).kind, ui::DialogKind::SaveFile);
    // Cancelled dialogs are recorded too, so entry 2 is the ShowOpen.
    EXPECT_EQ(script.shown().at(2).kind, ui::DialogKind::OpenFile);
}

} // namespace
