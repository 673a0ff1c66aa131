/*
 * Drives the real Qt dialogs that the ui layer opens (message and input boxes, file and folder
 * dialogs, modal forms) from a timer that finds the visible dialog and answers it, then checks
 * what the blocking call returned. whenShown must be called before the blocking call, because its
 * poll only runs inside that call's event loop. The last test takes the other path: under the
 * offscreen platform, with no one answering, each dialog is closed after the set timeout and an
 * UnexpectedDialog carrying its prompt is thrown.
 */
#include "platform/ui/CommandButton.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

#include "Printers.h"

namespace {

// Works the real dialog the code under test opens: polls for the visible
// dialog of type D and hands it to the function, which must close it. The
// poll gives up (closing every dialog) after a minute, so a test never
// waits for a person, however slowly a loaded machine shows the dialog.
template <class D>
void whenShown(std::function<void(D&)> work)
{
    // The timer is parented to qApp so it outlives the caller's frame. Each path that ends the
    // poll calls deleteLater on it.
    auto* timer = new QTimer(qApp);
    // The counter is held by shared_ptr because the lambda is copied into the connection. At 10 ms
    // a tick, 6000 tries come to a minute.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, work] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Only a visible dialog counts: one that exists but is not shown yet is passed over
            // until a later tick.
            if (auto* dialog = qobject_cast<D*>(w); dialog && dialog->isVisible()) {
                timer->deleteLater();
                work(*dialog);
                return;
            }
        }
        if (++*tries > 6000) {
            timer->deleteLater();
            // Rejecting every visible dialog lets the blocked call return, so the failure is
            // reported instead of the test hanging.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* any = qobject_cast<QDialog*>(w); any && any->isVisible())
                    any->reject();
            ADD_FAILURE() << "the dialog never showed";
        }
    });
    timer->start(10);
}

TEST(RealDialogs, MessageBoxButtonsDefaultAndAnswer)
{
    int buttons = 0;
    bool noIsDefault = false;
    // Records what the box showed and then answers No. The EXPECTs on the captured values run
    // after MsgBox returns.
    whenShown<QMessageBox>([&](QMessageBox& box) {
        buttons = static_cast<int>(box.buttons().size());
        noIsDefault = box.defaultButton() == box.button(QMessageBox::No);
        EXPECT_EQ(box.windowTitle(), "Atención!");
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        box.button(QMessageBox::No)->click();
    });
    // The style adds up flags: Yes and No buttons, a warning icon, and the second button as the
    // default.
    const int answer = ui::MsgBox("Confirma la baja de este registro?",
                                  ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, "Atención!");
    EXPECT_EQ(answer, ui::vbNo);
    EXPECT_EQ(buttons, 2);
    EXPECT_TRUE(noIsDefault);

    // Esc on OK/Cancel answers Cancel; on Abort/Retry/Ignore the clicked button counts.
    whenShown<QMessageBox>([](QMessageBox& box) { box.reject(); });
    EXPECT_EQ(ui::MsgBox("x", ui::vbOKCancel), ui::vbCancel);
    whenShown<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Retry)->click(); });
    EXPECT_EQ(ui::MsgBox("x", ui::vbAbortRetryIgnore + ui::vbCritical), ui::vbRetry);
}

TEST(RealDialogs, InputBoxTextOrEmptyWhenCancelled)
{
    // The third argument reaches the dialog as its starting text. Accepting returns the edited
    // text; rejecting returns an empty string even though a default was given.
    whenShown<QInputDialog>([](QInputDialog& dialog) {
        EXPECT_EQ(dialog.textValue(), "previo");
        dialog.setTextValue("nuevo");
        dialog.accept();
    });
    EXPECT_EQ(ui::InputBox("Nombre", "Alta", "previo"), "nuevo");
    whenShown<QInputDialog>([](QInputDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(ui::InputBox("Nombre", "Alta", "previo"), "");
}

TEST(RealDialogs, OpenFileDialogTakesVbFilters)
{
    testsupport::TempFolder folder;
    const QString file = folder.write("Empresa.txt", "x");
    QStringList filters;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        dialog.selectFile(file);
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(ui::OpenFileDialog("Importar", "Texto (*.txt)|*.txt|Todos|*.*", folder.path(), 1), file);
    EXPECT_EQ(filters, (QStringList{"Texto (*.txt)", "Todos (*.*)"}))
        << "a description showing its pattern gets it once";
}

// A save dialog asks before replacing an existing file only when told to:
// the name of an existing file typed and Enter either returns at once or
// brings up the question.
TEST(RealDialogs, SaveDialogAsksBeforeReplacingOnlyWithTheOverwriteFlag)
{
    testsupport::TempFolder folder;
    const QString file = folder.write("NP.txt", "x");
    for (const bool flag : {false, true}) {
        ui::CommonDialog cd;
        cd.setInitDir(folder.path());
        cd.setFilter("Texto (*.txt)|*.txt");
        cd.setFlags(flag ? ui::CommonDialog::cdlOFNOverwritePrompt : 0);
        bool asked = false;
        // Types the name of the existing file and presses Enter. The nested poll for the replace
        // question is set up before Enter, because Enter may block inside that question's loop.
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setFocus();
            QTest::keyClicks(name, "NP.txt");
            whenShown<QMessageBox>([&](QMessageBox& question) {
                asked = true;
                // Clicks Yes if the question has that button, otherwise accepts it.
                question.button(QMessageBox::Yes) ? question.button(QMessageBox::Yes)->click() : question.accept();
            });
            QTest::keyClick(name, Qt::Key_Return);
        });
        cd.ShowSave();
        EXPECT_EQ(cd.FileName(), file) << "flag " << flag;
        EXPECT_EQ(asked, flag) << "flag " << flag;
        // Let a question poll that found nothing give up quietly.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* any = qobject_cast<QDialog*>(w); any && any->isVisible())
                any->reject();
    }
}

// The file and folder dialogs speak Spanish whatever the locale (here the C
// locale): labels, buttons, column headers, the kind of each entry and dates
// without English month names; the folder dialog's button reads
// "Seleccionar".
TEST(RealDialogs, FileAndFolderDialogsSpeakSpanishUnderTheCLocale)
{
    // The current default locale is kept and restored at the end, so later tests run under it
    // again.
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    testsupport::TempFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("Sub"));
    QFile file(folder.path() + "/a.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    const QStringList english
        = {"Folder", "Look in:", "File name:", "Files of type:", "Open", "&Open", "Save", "&Save",
           "Cancel", "&Cancel",  "Choose",     "&Choose",        "Name", "Size",  "Type", "Date Modified"};
    struct Case {
        const char* accept;
        std::function<QString()> show;
        bool files;
    };
    // Each case gives the expected text of the accept button, a call that opens the dialog, and
    // whether files are listed; the folder dialog lists only Sub.
    const Case cases[] = {
        {"Abrir", [&] { return ui::OpenFileDialog("Importar", "Texto (*.txt)|*.txt", folder.path()); }, true},
        {"Guardar", [&] { return ui::SaveFileDialog("Exportar", "Texto (*.txt)|*.txt", folder.path()); }, true},
        {"Seleccionar", [&] { return ui::FolderDialog("Carpeta", folder.path()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accept);
        QString accept;
        QString folderKind;
        QString fileKind;
        QString modified;
        QStringList headers;
        QStringList texts;
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            auto* view = dialog.findChild<QTreeView*>("treeView");
            auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
            if (view != nullptr && buttons != nullptr) {
                const QAbstractItemModel& model = *view->model();
                auto row = [&](const QString& name) {
                    for (int r = 0; r < model.rowCount(view->rootIndex()); ++r)
                        if (model.index(r, 0, view->rootIndex()).data().toString() == name)
                            return r;
                    return -1;
                };
                // The file model fills its rows asynchronously, so the test waits up to a minute
                // for Sub and, where files are listed, for a.txt.
                const bool listed
                    = QTest::qWaitFor([&] { return row("Sub") >= 0 && (!c.files || row("a.txt") >= 0); }, 60000);
                EXPECT_TRUE(listed) << "the folder's entries never showed";
                if (const int r = row("Sub"); r >= 0) {
                    // Columns 2 and 3 of the tree view hold the entry's type and its modification
                    // date.
                    folderKind = model.index(r, 2, view->rootIndex()).data().toString();
                    modified = model.index(r, 3, view->rootIndex()).data().toString();
                }
                if (const int r = row("a.txt"); r >= 0)
                    fileKind = model.index(r, 2, view->rootIndex()).data().toString();
                for (int k = 0; k < 4; ++k)
                    headers << model.headerData(k, Qt::Horizontal).toString();
                for (QAbstractButton* b : buttons->buttons())
                    if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                        accept = b->text();
                // Every label, button text and tooltip is gathered, so that none of them may be
                // one of the English strings listed above.
                for (const QLabel* l : dialog.findChildren<QLabel*>())
                    texts << l->text();
                for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
                    texts << b->text() << b->toolTip();
            }
            // Rejecting makes each dialog call return an empty string, which the first EXPECT
            // below checks.
            dialog.reject();
        });
        EXPECT_EQ(c.show(), QString());
        EXPECT_EQ(accept, c.accept);
        EXPECT_EQ(folderKind, "Carpeta");
        EXPECT_EQ(fileKind, c.files ? "Archivo TXT" : "");
        // The date must be two digits, a slash, two digits, a slash, four digits, then hours and
        // minutes, so no month name can appear.
        EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(modified).hasMatch())
            << modified.toStdString();
        EXPECT_EQ(headers, (QStringList{"Nombre", "Tamaño", "Tipo", "Fecha de modificación"}));
        for (const QString& t : texts)
            EXPECT_FALSE(english.contains(t)) << t.toStdString();
    }
    QLocale::setDefault(before);
}

TEST(RealDialogs, ModalFormRunsUntilHidden)
{
    ui::Form form("frmLogin", 3000, 1500);
    form.setMDIChild(false);
    auto* ok = new ui::CommandButton(&form, "&Aceptar");
    bool pressed = false;
    ok->onClick = [&] {
        pressed = true;
        form.Hide(); // a modal form ends by hiding (or unloading)
    };
    bool wasModal = false;
    // The single shot fires inside the event loop that Show(vbModal) runs, while the form is the
    // active modal widget.
    QTimer::singleShot(20, &form, [&] {
        wasModal = QApplication::activeModalWidget() == &form;
        ok->Press();
    });
    form.Show(ui::vbModal);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowModality(), Qt::NonModal); // restored for a later modeless show
}

TEST(RealDialogs, DialogNobodyCanAnswerIsClosedAndReportedWithItsPrompt)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "on a display a person can answer the dialog: only the offscreen platform closes it";
    const int before = ui::UnansweredDialogTimeout();
    // Shortens the wait before an unanswered dialog is closed; the previous value is restored at
    // the end.
    ui::setUnansweredDialogTimeout(30);
    ui::Form form("frmSinGuion", 3000, 1500);
    form.setMDIChild(false);
    // Each case pairs the prompt the exception must carry with a call that opens a dialog; a modal
    // form's prompt is its name.
    const std::pair<QString, std::function<void()>> cases[] = {
        {"Confirma la baja de este registro?", [] { ui::MsgBox("Confirma la baja de este registro?", ui::vbYesNo); }},
        {"Nombre", [] { ui::InputBox("Nombre", "Alta"); }},
        {"Importar", [] { ui::OpenFileDialog("Importar", "Texto|*.txt"); }},
        {"frmSinGuion", [&form] { form.Show(ui::vbModal); }},
    };
    for (const auto& [prompt, show] : cases) {
        try {
            show();
            // Reaching this line means the call returned normally, which counts as a failure here.
            ADD_FAILURE() << prompt.toStdString() << ": an unanswered dialog must fail";
        } catch (const ui::UnexpectedDialog& e) {
            EXPECT_EQ(e.dialog().prompt, prompt);
        }
    }
    // After its show fails, the form is hidden and no modal widget remains.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ui::setUnansweredDialogTimeout(before);
}

} // namespace
