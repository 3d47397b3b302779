/*
 * Tests host::FrameClock against the platform's manual clock. Each test builds a clock with a
 * frame length in milliseconds, calls Start, runs frames through the fixture's Frame helper and
 * then reads PlatformControl::GetClock. The checks are: Start switches to the manual clock at 0;
 * each frame lasts its milliseconds unless the application slept longer; pacing holds when the
 * 32-bit clock wraps; and a length of 0 leaves the clock alone.
 */
#include "host/FrameClock.h"
#include "platform/KernelMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FrameClock : public testsupport::DeviceTest {
protected:
    // One frame in which the application sleeps sleepMs on the kernel clock.
    void Frame(host::FrameClock& clock, std::uint32_t sleepMs)
    {
        // BeginFrame and EndFrame bracket the sleep, so the clock sees how long the application's
        // own TaskSleep took within the frame.
        clock.BeginFrame();
        if (sleepMs != 0) {
            Zendrak::Ostral::CKernelMPI().TaskSleep(sleepMs);
        }
        clock.EndFrame();
    }
};

TEST_F(FrameClock, StartsAtZeroOnTheManualClock)
{
    // Turned off first, so the check below shows that Start itself switches to the manual clock.
    PlatformControl::UseManualClock(false);
    host::FrameClock clock(50);
    clock.Start();
    EXPECT_TRUE(PlatformControl::IsManualClock());
    EXPECT_EQ(0u, PlatformControl::GetClock());
}

TEST_F(FrameClock, EachFrameTakesItsMillisecondsUnlessTheApplicationSleptLonger)
{
    struct Case {
        char const* what;
        std::uint32_t frameMs;
        std::vector<std::uint32_t> sleeps;  // per frame
        std::vector<std::uint32_t> clocks;  // after each frame
    };
    // In the longer-sleep case, the first frame's sleep of 70 passes 50 and is kept (70), the
    // empty frame adds 50 (120), and the sleep of 120 lands at 240.
    Case const cases[] = {
        {"no sleep", 50, {0, 0, 0}, {50, 100, 150}},
        {"a shorter sleep is made up", 50, {20, 49, 0}, {50, 100, 150}},
        {"a sleep of the whole frame", 50, {50, 50}, {50, 100}},
        {"a longer sleep is kept, the next frame starts after it", 50, {70, 0, 120}, {70, 120, 240}},
        {"one-millisecond frames", 1, {0, 0}, {1, 2}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        host::FrameClock clock(c.frameMs);
        clock.Start();
        for (std::size_t i = 0; i < c.sleeps.size(); ++i) {
            Frame(clock, c.sleeps[i]);
            EXPECT_EQ(c.clocks[i], PlatformControl::GetClock()) << "after frame " << i;
        }
    }
}

TEST_F(FrameClock, KeepsPacingAcrossTheClockWrapping)
{
    host::FrameClock clock(50);
    clock.Start();
    PlatformControl::SetClock(0xFFFFFFF0u);
    Frame(clock, 0);
    // 0xFFFFFFF0 plus 50 wraps to 0x22: 16 to reach zero and then 34.
    EXPECT_EQ(0x22u, PlatformControl::GetClock());
    PlatformControl::SetClock(0xFFFFFFF0u);
    Frame(clock, 100);
    // 0xFFFFFFF0 plus the 100 slept gives 0x54 after the wrap, because the elapsed time is still
    // counted as 100.
    EXPECT_EQ(0x54u, PlatformControl::GetClock()) << "a sleep past the wrap is not taken for a short frame";
}

TEST_F(FrameClock, WithoutMillisecondsLeavesTheClockAlone)
{
    PlatformControl::SetClock(500);
    host::FrameClock clock(0);
    clock.Start();
    EXPECT_FALSE(clock.IsManual());
    Frame(clock, 0);
    Frame(clock, 0);
    EXPECT_EQ(500u, PlatformControl::GetClock());
}

}  // namespace
