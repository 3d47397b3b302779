/*
 * Checks that a stop watch adds each frame's delta and counts frames only while it is running and
 * not paused, and that Start zeroes the elapsed time but keeps the frame count. With the host
 * clock flag set, Update adds the milliseconds the host clock moved instead of the frame's delta,
 * and Start keeps the elapsed time and continues from the host's time.
 */
#include "engine/core/StopWatch.h"

#include "engine/core/GameHost.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

using StopWatchWithHost = testsupport::DeviceTest;

TEST(StopWatch, CountsFramesAndDeltasWhileRunningAndNotPaused)
{
    ka::StopWatch watch;
    EXPECT_TRUE(watch.m_bRunning);
    EXPECT_FALSE(watch.m_bPaused);
    EXPECT_FALSE(watch.m_bUseHostClock);

    watch.Update(50);
    watch.Update(30);
    EXPECT_EQ(80u, watch.m_uElapsedMs);
    EXPECT_EQ(2u, watch.m_uFrameCount);

    // Neither a paused update nor a stopped update counts: both leave 80 ms and 2 frames.
    watch.m_bPaused = true;
    watch.Update(50);
    watch.m_bPaused = false;
    watch.m_bRunning = false;
    watch.Update(50);
    EXPECT_EQ(80u, watch.m_uElapsedMs);
    EXPECT_EQ(2u, watch.m_uFrameCount);

    watch.Start();  // restarts the time, not the frame count
    EXPECT_TRUE(watch.m_bRunning);
    EXPECT_EQ(0u, watch.m_uElapsedMs);
    EXPECT_EQ(2u, watch.m_uFrameCount);
}

TEST_F(StopWatchWithHost, HostClockAddsTheHostsOwnMilliseconds)
{
    ka::GameHost::Create();
    PlatformControl::AdvanceClock(400);
    ka::StopWatch watch;
    watch.m_bUseHostClock = true;
    watch.m_uElapsedMs = 1000;
    watch.Start();  // continues from the host's time now
    EXPECT_EQ(1000u, watch.m_uElapsedMs);

    PlatformControl::AdvanceClock(70);
    // The 5 ms delta is ignored and the 70 ms the host clock moved since Start is added: 1000 + 70
    // = 1070.
    watch.Update(5);
    EXPECT_EQ(1070u, watch.m_uElapsedMs);
    PlatformControl::AdvanceClock(30);
    watch.Update(5);
    EXPECT_EQ(1100u, watch.m_uElapsedMs);
    EXPECT_EQ(2u, watch.m_uFrameCount);
    ka::GameHost::Destroy();

    watch.Update(5);  // no clock to read: the frame's delta counts
    EXPECT_EQ(1105u, watch.m_uElapsedMs);
}

}  // namespace
