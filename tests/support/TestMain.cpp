#include "support/EmbeddedWatch.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

// The server run of a test program without a server skips every test.
class NeedsTheTestServer : public ::testing::Environment {
public:
    void SetUp() override { GTEST_SKIP() << testsupport::kNoTestServer; }
};

} // namespace

// Every test program runs with one QApplication, headless unless told otherwise,
// so widget tests and plain tests share the same main.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (testsupport::serverEngineRequested() && !testsupport::onServer())
        ::testing::AddGlobalTestEnvironment(new NeedsTheTestServer); // owned by gtest
    if (testsupport::onServer())
        testsupport::watchEmbeddedOpensOnServerRun();
    const int result = RUN_ALL_TESTS();
    return testsupport::embeddedOpenedOnServerRun() ? 1 : result;
}
