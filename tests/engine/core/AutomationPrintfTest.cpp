/*
 * Tests that AutomationPrintf formats like printf and sends one debug line, from module 0x400 at
 * level 4, ending in a newline.
 */
#include "engine/core/AutomationPrintf.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AutomationPrintf = testsupport::DeviceTest;

TEST_F(AutomationPrintf, AddsExactlyOneMissingNewline)
{
    struct LineCase {
        std::string text;
        std::string expected;
    };
    // For example, 300 characters come out as 255 plus a newline. Text already ending in a newline
    // is left alone, and "%" inside the argument is printed as it is.
    LineCase const cases[] = {
        {"hello", "hello\n"},
        {"hello\n", "hello\n"},
        {"two\n\n", "two\n\n"},
        {"", "\n"},
        {std::string(300, 'x'), std::string(255, 'x') + "\n"},  // cut to the 256-byte buffer first
        {std::string(255, 'y'), std::string(255, 'y') + "\n"},
        {std::string(254, 'z') + "\n", std::string(254, 'z') + "\n"},
        {"100% of %s and %d", "100% of %s and %d\n"},  // printed once, not formatted again
    };
    for (LineCase const& c : cases) {
        SCOPED_TRACE(c.text);
        PlatformControl::ClearDebugLines();
        ka::AutomationPrintf("%s", c.text.c_str());
        EXPECT_EQ(std::vector<std::string>{c.expected}, PlatformControl::GetDebugLines());
        std::vector<PlatformControl::DebugSource> const sources = PlatformControl::GetDebugSources();
        ASSERT_EQ(1u, sources.size());
        EXPECT_EQ(0x400, sources[0].module);
        EXPECT_EQ(4u, sources[0].level);
    }
}

TEST_F(AutomationPrintf, FormatsLikePrintf)
{
    ka::AutomationPrintf("%s has %d%% of %u", "Feet", 50, 7u);
    EXPECT_EQ(std::vector<std::string>{"Feet has 50% of 7\n"}, PlatformControl::GetDebugLines());
}

}  // namespace
