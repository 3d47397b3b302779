/*
 * Tests the report KA_ASSERT writes through its default handler, and a recorder installed in its
 * place. CheckPositive stores the line of its assertion so the reported line number can be
 * checked.
 */
#include "engine/core/Assert.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Assert = testsupport::DeviceTest;

int s_iAssertLine = 0;

int CheckPositive(int value)
{
    // __LINE__ + 1 is the KA_ASSERT line, so the two lines must stay adjacent.
    s_iAssertLine = __LINE__ + 1;
    KA_ASSERT(value > 0);
    // Returns 1 for non-positive input, which shows execution went on past the failed assertion.
    return value > 0 ? value : 1;
}

TEST_F(Assert, DefaultHandlerPrintsTheReportAndContinues)
{
    EXPECT_EQ(1, CheckPositive(-4));
    std::vector<std::string> const lines = PlatformControl::GetDebugLines();
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("ERROR: Assertion failed. Please report this message to a programmer.\n", lines[0]);
    EXPECT_EQ("Expression: value > 0\n", lines[1]);
    EXPECT_EQ("Function: CheckPositive\n", lines[2]);
    EXPECT_NE(std::string::npos, lines[3].find("AssertTest.cpp"));
    EXPECT_EQ("Line: " + std::to_string(s_iAssertLine) + "\n", lines[4]);
}

TEST_F(Assert, InstalledHandlerReplacesTheDefaultUntilRemoved)
{
    {
        testsupport::AssertRecorder recorder;
        CheckPositive(0);
        CheckPositive(3);
        EXPECT_EQ(std::vector<std::string>{"value > 0"}, recorder.Failures());
        EXPECT_TRUE(PlatformControl::GetDebugLines().empty());
    }
    // Once the recorder is destroyed, the default handler prints its five lines again.
    CheckPositive(0);
    EXPECT_EQ(5u, PlatformControl::GetDebugLines().size());
}

}  // namespace
