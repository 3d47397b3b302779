/*
 * Checks that the display service reports the screen size set through PlatformControl for screens
 * 0 and 1, that the stats record keeps height before width in memory, and that invalidating screen
 * -1 with a null rectangle returns kNoErr.
 */
#include "platform/DisplayMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using DisplayMPI = testsupport::DeviceTest;

TEST_F(DisplayMPI, ScreenStatsReportTheConfiguredSizeHeightFirst)
{
    struct Case {
        std::uint16_t width;
        std::uint16_t height;
    };
    Case const cases[] = {{320, 240}, {480, 272}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        PlatformControl::SetScreenSize(c.width, c.height);
        Zendrak::Ostral::CDisplayMPI display;
        for (Zendrak::Ostral::tDisplayScreen screen : {0u, 1u}) {
            Zendrak::Ostral::tDisplayScreenStats const* stats = display.GetScreenStats(screen);
            ASSERT_NE(nullptr, stats);
            EXPECT_EQ(c.width, stats->width);
            EXPECT_EQ(c.height, stats->height);
            // Callers read the record as two 16-bit words: height, then width.
            std::uint16_t words[2];
            // The first four bytes pin down the field order, which the member names alone cannot:
            // for 480x272, words[0] must be 272 and words[1] must be 480.
            std::memcpy(words, stats, sizeof words);
            EXPECT_EQ(c.height, words[0]);
            EXPECT_EQ(c.width, words[1]);
        }
    }
}

TEST_F(DisplayMPI, InvalidatingTheWholeScreenSucceeds)
{
    Zendrak::Ostral::CDisplayMPI display;
    // Screen -1 cast to tDisplayScreen, together with a null rectangle, is the whole-screen
    // request that must return kNoErr.
    EXPECT_EQ(Zendrak::Ostral::kNoErr, display.Invalidate(static_cast<Zendrak::Ostral::tDisplayScreen>(-1), nullptr));
}

}  // namespace
