/*
 * Records each file-backed database that SQLite opens, through an automatic extension registered
 * once, and checks that record when each test ends: a test that passed while files were opened is
 * named on stderr, and the run is marked as failed. The SQLite hook and the gtest listener share
 * the list of opened files and the failed flag, both guarded by one mutex.
 */
#include "support/EmbeddedWatch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

namespace {

std::mutex openedLock;
std::vector<std::string> opened; // files opened since the last test ended (its suite's set-up included)
bool failed = false;

int recordOpen(sqlite3* db, const char** /*error*/, const sqlite3_api_routines* /*api*/)
{
    const char* file = sqlite3_db_filename(db, "main");
    if (file != nullptr && *file != '\0') { // in-memory and temporary databases are no database of the test
        const std::lock_guard<std::mutex> hold(openedLock);
        opened.emplace_back(file);
    }
    return SQLITE_OK;
}

class Watch : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        const std::lock_guard<std::mutex> hold(openedLock);
        // Emptying the list at every test end ties each open to the test during which it happened.
        // Skipped and failed tests keep their own result; only a passing one is flagged.
        const std::vector<std::string> files = std::exchange(opened, {});
        if (files.empty() || test.result()->Skipped() || test.result()->Failed())
            return;
        failed = true;
        std::fprintf(stderr,
                     "%s.%s passed on the server run with a database of the embedded engine (%s): "
                     "put it on the test server, or skip it there with SKIP_ON_SERVER\n",
                     test.test_suite_name(), test.name(), files.front().c_str());
    }
};

} // namespace

void watchEmbeddedOpensOnServerRun()
{
    // An automatic extension runs for every connection opened after it is registered, so this must
    // be called before any test opens a database.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&recordOpen));
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watch); // owned by gtest
}

bool embeddedOpenedOnServerRun()
{
    const std::lock_guard<std::mutex> hold(openedLock);
    return failed;
}

} // namespace testsupport
