/*
 * Tests that CDebugMPI output reaches PlatformControl's debug capture, formatted and filtered by
 * level, with each line's module and level recorded beside it.
 */
#include "platform/DebugMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DebugMPI = testsupport::DeviceTest;

TEST_F(DebugMPI, CapturesFormattedLinesAtOrBelowItsLevel)
{
    Zendrak::Ostral::CDebugMPI debug(0x400);
    debug.SetDebugLevel(2);
    debug.DebugOut(2, "value %d of %s\n", 7, "eight");
    // Level 3 is above the set level 2, so this line is dropped.
    debug.DebugOut(3, "too chatty\n");
    auto const lines = PlatformControl::GetDebugLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("value 7 of eight\n", lines[0]);
    auto const sources = PlatformControl::GetDebugSources();
    ASSERT_EQ(1u, sources.size());
    EXPECT_EQ(0x400, sources[0].module);
    EXPECT_EQ(2u, sources[0].level);
    PlatformControl::ClearDebugLines();
    // Clearing the lines clears the recorded sources as well.
    EXPECT_TRUE(PlatformControl::GetDebugSources().empty());
}

TEST_F(DebugMPI, KeepsLongLinesWhole)
{
    Zendrak::Ostral::CDebugMPI debug(0x400);
    std::string const text(5000, 'x');
    // Level 4 is captured without SetDebugLevel, and "%s" keeps the 5000-character text from being
    // read as a format.
    debug.DebugOut(4, "%s", text.c_str());
    auto const lines = PlatformControl::GetDebugLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(text, lines[0]);
}

}  // namespace
