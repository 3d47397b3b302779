#include "tests/support/FreshRun.h"

#include "tests/support/FileTree.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

namespace {

// In the new run: the test's verdict as the exit status. _Exit, because the
// test's fixture (threads, GL context) is still alive and its teardown is
// the first run's business.
[[noreturn]] void RunAndExit(std::function<void()> const& body)
{
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

}  // namespace

void ExpectInFreshRun(std::function<void()> const& body)
{
    std::string const folder = MakeTempFolder("kafresh");
    ASSERT_FALSE(folder.empty()) << "no temporary folder for the new run";
    {
        ScopedEnv const tmp("TMPDIR", folder);
        std::string const style = GTEST_FLAG_GET(death_test_style);
        // "fast" would fork this process, with what earlier tests left behind.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(RunAndExit(body), ::testing::ExitedWithCode(0), "") << "failed in a new run of the test program";
        GTEST_FLAG_SET(death_test_style, style);
    }
    RemoveTree(folder);
}

}  // namespace testsupport
