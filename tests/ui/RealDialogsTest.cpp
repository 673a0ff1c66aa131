#include "platform/ui/CommandButton.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "Printers.h"

namespace {

// Works the real dialog the code under test opens: polls for the visible
// dialog of type D and hands it to the function, which must close it. The
// poll gives up (closing every dialog) after two seconds, so a test never
// waits for a person.
template <class D>
void whenShown(std::function<void(D&)> work)
{
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, work] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<D*>(w); dialog && dialog->isVisible()) {
                timer->deleteLater();
                work(*dialog);
                return;
            }
        }
        if (++*tries > 200) {
            timer->deleteLater();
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
    whenShown<QMessageBox>([&](QMessageBox& box) {
        buttons = static_cast<int>(box.buttons().size());
        noIsDefault = box.defaultButton() == box.button(QMessageBox::No);
        EXPECT_EQ(box.windowTitle(), "Atención!");
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        box.button(QMessageBox::No)->click();
    });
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
    EXPECT_EQ(filters, (QStringList{"Texto (*.txt)", "Todos (*.*)"})) << "a description showing its pattern gets it once";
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
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setFocus();
            QTest::keyClicks(name, "NP.txt");
            whenShown<QMessageBox>([&](QMessageBox& question) {
                asked = true;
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
    ui::setUnansweredDialogTimeout(30);
    ui::Form form("frmSinGuion", 3000, 1500);
    form.setMDIChild(false);
    const std::pair<QString, std::function<void()>> cases[] = {
        {"Confirma la baja de este registro?", [] { ui::MsgBox("Confirma la baja de este registro?", ui::vbYesNo); }},
        {"Nombre", [] { ui::InputBox("Nombre", "Alta"); }},
        {"Importar", [] { ui::OpenFileDialog("Importar", "Texto|*.txt"); }},
        {"frmSinGuion", [&form] { form.Show(ui::vbModal); }},
    };
    for (const auto& [prompt, show] : cases) {
        try {
            show();
            ADD_FAILURE() << prompt.toStdString() << ": an unanswered dialog must fail";
        } catch (const ui::UnexpectedDialog& e) {
            EXPECT_EQ(e.dialog().prompt, prompt);
        }
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ui::setUnansweredDialogTimeout(before);
}

} // namespace
