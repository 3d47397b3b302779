/*
 * Tests Timer against the controllable platform clock, whose millisecond counter PlatformControl
 * sets and advances. The fixture creates the global kernel service before each test and deletes it
 * after, since Timer reads the clock through it. Elapsed time is in seconds since start: stop
 * freezes it, a new start resets it, and it stays correct when the 32-bit counter wraps.
 */
#include "widget/Src/Base/Timer.h"
#include "widget/Src/Palvic/KvWidgetServices.h"

#include "platform/KernelMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

class TimerTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // Timer::start asserts that gKernelMPI exists, as the death test below shows, so it must
        // be created before any timer starts. TearDown sets it back to null so that later tests
        // begin without it.
        gKernelMPI = new Zendrak::Ostral::CKernelMPI();
    }
    void TearDown() override
    {
        delete gKernelMPI;
        gKernelMPI = nullptr;
        DeviceTest::TearDown();
    }
};

TEST_F(TimerTest, NeverStartedTimerReadsZero)
{
    PlatformControl::SetClock(5000);
    Timer timer;
    // A timer that was never started reports 0 whatever the clock reads.
    EXPECT_EQ(0.0f, timer.getElapsedTime());
}

TEST_F(TimerTest, RunsStopsAndRestartsFromZero)
{
    PlatformControl::SetClock(1000);
    Timer timer;
    timer.start();
    PlatformControl::AdvanceClock(250);
    EXPECT_FLOAT_EQ(0.25f, timer.getElapsedTime());

    timer.stop();
    PlatformControl::AdvanceClock(1000);
    EXPECT_FLOAT_EQ(0.25f, timer.getElapsedTime());
    timer.stop();  // already stopped: the stop time stays
    EXPECT_FLOAT_EQ(0.25f, timer.getElapsedTime());

    timer.start();
    EXPECT_EQ(0.0f, timer.getElapsedTime());
    PlatformControl::AdvanceClock(40);
    EXPECT_FLOAT_EQ(0.04f, timer.getElapsedTime());
    // The absolute time is the raw clock in milliseconds: 1000 + 250 + 1000 + 40 = 2290.
    EXPECT_FLOAT_EQ(2290.0f, Timer::getAbsoluteTime());
}

TEST_F(TimerTest, SurvivesTheClockWrapping)
{
    PlatformControl::SetClock(0xFFFFFFF0u);
    Timer timer;
    timer.start();
    PlatformControl::AdvanceClock(0x30);
    // 0xFFFFFFF0 + 0x30 wraps to 0x20. The unsigned difference 0x20 - 0xFFFFFFF0 is still 0x30 =
    // 48 ms, which is 0.048 s.
    EXPECT_FLOAT_EQ(0.048f, timer.getElapsedTime());
}

// A plain TEST, not TimerTest, so no kernel service is created and start hits the assertion.
TEST(TimerDeathTest, WithoutTheShellsKernelServiceStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Timer timer;
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            timer.start();
        },
        "Assertion failed: gKernelMPI");
}

}  // namespace
