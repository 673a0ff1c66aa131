#include "support/EmbeddedWatch.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

namespace {

// The server run of a test program without a server skips every test.
class NeedsTheTestServer : public ::testing::Environment {
public:
    void SetUp() override { GTEST_SKIP() << testsupport::kNoTestServer; }
};

// The X run of a test program without an X display of its own skips every test.
class NeedsAnXDisplay : public ::testing::Environment {
public:
    void SetUp() override
    {
        GTEST_SKIP() << "no X display was handed to this test (scripts/test starts them and "
                        "hands one to each test through ctest's resource \"display\")";
    }
};

// ctest gives the display allotted to this process as
// CTEST_RESOURCE_GROUP_0_DISPLAY="id:NN,slots:1": the test runs on :NN, alone.
QByteArray allottedDisplay()
{
    const QByteArray group = qgetenv("CTEST_RESOURCE_GROUP_0_DISPLAY");
    for (const QByteArray& part : group.split(',')) {
        if (part.startsWith("id:") && part.size() > 3)
            return ':' + part.mid(3);
    }
    return {};
}

// The X run (ZELTO_TEST_X11) takes its display from ctest; without one it
// falls back to offscreen and reports so, rather than share a desktop's
// display with other test processes.
bool chooseDisplay()
{
    if (qEnvironmentVariableIsEmpty("ZELTO_TEST_X11"))
        return true;
    const QByteArray display = allottedDisplay();
    if (display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return false;
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

} // namespace

// Every test program runs with one QApplication, headless unless told otherwise,
// so widget tests and plain tests share the same main.
int main(int argc, char** argv)
{
    const bool hasDisplay = chooseDisplay();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!hasDisplay)
        ::testing::AddGlobalTestEnvironment(new NeedsAnXDisplay); // owned by gtest
    if (testsupport::serverEngineRequested() && !testsupport::onServer())
        ::testing::AddGlobalTestEnvironment(new NeedsTheTestServer); // owned by gtest
    if (testsupport::onServer())
        testsupport::watchEmbeddedOpensOnServerRun();
    const int result = RUN_ALL_TESTS();
    return testsupport::embeddedOpenedOnServerRun() ? 1 : result;
}
