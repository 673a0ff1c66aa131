/*
 * Tests the process-level helpers: the application folder, executable name and command line, the
 * launchers for documents and programs, sound playback, and rendering a form to a PNG file.
 * Launches are recorded only while a LaunchRecorder is in scope. The test with no recorder reaches
 * the real system, which is why it uses paths that cannot exist.
 */
#include "platform/ui/App.h"
#include "platform/ui/Launch.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Twips.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include "Printers.h"
#include "SampleForm.h"

namespace {

TEST(App, PathFollowsZeltoHomeElseTheExecutableFolder)
{
    testsupport::TempFolder home;
    // The trailing slash checks that Path cleans the value and returns it with native separators.
    qputenv("ZELTO_HOME", home.path().toUtf8() + "/");
    EXPECT_EQ(ui::App::Path(), QDir::toNativeSeparators(QDir::cleanPath(home.path())));
    qunsetenv("ZELTO_HOME");
    EXPECT_EQ(ui::App::Path(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(ui::App::EXEName(), "test_ui");

    ui::setCommand("@Server=sqlite @DbName=demo.db");
    EXPECT_EQ(ui::Command(), "@Server=sqlite @DbName=demo.db");
}

TEST(App, LaunchesAreRecordedUnderARecorder)
{
    ui::LaunchRecorder recorder;
    EXPECT_TRUE(ui::OpenDocument("/tmp/plano.pdf"));
    // Nothing runs under a recorder, but the command is still recorded. Shell returns the
    // recorder's taskNumber, so setting it to 0 below makes the next Shell return 0.
    EXPECT_EQ(ui::Shell("reportes.exe \"@Server=x y\""), 4242);
    recorder.taskNumber = 0;
    EXPECT_EQ(ui::Shell("nothing"), 0);
    EXPECT_EQ(recorder.opened, QStringList{"/tmp/plano.pdf"});
    EXPECT_EQ(recorder.started, (QStringList{"reportes.exe \"@Server=x y\"", "nothing"}));
}

TEST(App, ShellReturnsZeroWhenNothingStarts)
{
    // No recorder exists here, so each call really tries to start something, and each one fails.
    EXPECT_EQ(ui::Shell(""), 0);
    EXPECT_EQ(ui::Shell("/no/such/program-zelto --x"), 0);
    EXPECT_FALSE(ui::OpenDocument("/no/such/file.pdf"));
    EXPECT_FALSE(ui::PlaySound("/no/such/msclick.WAV"));
}

TEST(Screenshot, SampleFormWithEveryControlKindRendersToPng)
{
    SampleForm form;
    form.drawProgress(65);
    testsupport::TempFolder folder;
    const QString path = folder.file("ui-sample.png");
    ASSERT_TRUE(ui::SaveScreenshot(form, path));
    EXPECT_FALSE(form.isVisible()); // left as it was

    const QImage shot(path);
    ASSERT_FALSE(shot.isNull());
    // The image is measured in device pixels: the form's expected 12000 twips, converted to
    // logical pixels and multiplied by the image's device pixel ratio.
    EXPECT_EQ(shot.width(), ui::toPixelsX(12000) * shot.devicePixelRatio());
    // The progress strip is filled to 65%: blue near its left end, white past it.
    const QPoint strip = form.picProgreso->mapTo(&form, QPoint(0, 0));
    const int w = form.picProgreso->width();
    // The points at 10% and 90% of the strip's width, 3 pixels down, fall on either side of the
    // 65% fill boundary.
    EXPECT_EQ(shot.pixelColor(strip + QPoint(w * 10 / 100, 3)), QColor(0, 128, 255));
    EXPECT_EQ(shot.pixelColor(strip + QPoint(w * 90 / 100, 3)), QColor(Qt::white));

    // The README's picture is refreshed on request.
    if (qEnvironmentVariableIsSet("ZELTO_UPDATE_SCREENSHOTS")) {
        ASSERT_TRUE(ui::SaveScreenshot(form, testsupport::sourcePath("docs/ui-sample.png")));
    }
}

} // namespace
