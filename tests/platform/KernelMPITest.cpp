/*
 * Tests the kernel service's clock and mutex. Under the manual clock, time moves only through
 * SetClock, AdvanceClock or TaskSleep, and it wraps at 32 bits. The real clock must never go
 * backwards and can be pushed ahead with AdvanceRealClock. The mutex calls work on a pthread
 * mutex.
 */
#include "platform/KernelMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

using KernelMPI = testsupport::DeviceTest;

TEST_F(KernelMPI, ManualClockMovesOnlyWhenAdvancedOrSlept)
{
    Zendrak::Ostral::CKernelMPI kernel;
    PlatformControl::SetClock(1000);
    EXPECT_EQ(1000u, kernel.GetElapsedTimeAsMSecs());
    PlatformControl::AdvanceClock(17);
    EXPECT_EQ(1017u, kernel.GetElapsedTimeAsMSecs());
    // In manual mode TaskSleep advances the clock by its argument: 1017 + 50 = 1067.
    kernel.TaskSleep(50);
    EXPECT_EQ(1067u, kernel.GetElapsedTimeAsMSecs());
}

TEST_F(KernelMPI, ManualClockWrapsAt32Bits)
{
    Zendrak::Ostral::CKernelMPI kernel;
    PlatformControl::SetClock(0xfffffff0u);
    kernel.TaskSleep(0x20);
    // 0xfffffff0 + 0x20 is 0x100000010, and only its low 32 bits, 0x10, are kept.
    EXPECT_EQ(0x10u, kernel.GetElapsedTimeAsMSecs());
}

TEST_F(KernelMPI, RealClockIsMonotonicAndSleeps)
{
    PlatformControl::UseManualClock(false);
    Zendrak::Ostral::CKernelMPI kernel;
    std::uint32_t const before = kernel.GetElapsedTimeAsMSecs();
    kernel.TaskSleep(5);
    EXPECT_GE(kernel.GetElapsedTimeAsMSecs() - before, 5u);
}

TEST_F(KernelMPI, AdvancingTheRealClockMovesItAtOnceAndLeavesTheManualOne)
{
    Zendrak::Ostral::CKernelMPI kernel;
    PlatformControl::SetClock(1000);
    PlatformControl::AdvanceRealClock(60000);
    // Advancing the real clock must leave the manual reading at 1000.
    EXPECT_EQ(1000u, kernel.GetElapsedTimeAsMSecs());
    PlatformControl::UseManualClock(false);
    std::uint32_t const before = kernel.GetElapsedTimeAsMSecs();
    PlatformControl::AdvanceRealClock(60000);
    EXPECT_GE(kernel.GetElapsedTimeAsMSecs() - before, 60000u);
}

TEST_F(KernelMPI, MutexLocksAndUnlocks)
{
    Zendrak::Ostral::CKernelMPI kernel;
    Zendrak::Ostral::tMutex mutex;
    ASSERT_EQ(Zendrak::Ostral::kNoErr, kernel.InitMutex(mutex));
    EXPECT_EQ(Zendrak::Ostral::kNoErr, kernel.LockMutex(mutex));
    // trylock failing shows that LockMutex really holds the lock.
    EXPECT_NE(0, pthread_mutex_trylock(&mutex));
    EXPECT_EQ(Zendrak::Ostral::kNoErr, kernel.UnlockMutex(mutex));
    EXPECT_EQ(Zendrak::Ostral::kNoErr, kernel.DeInitMutex(mutex));
}

}  // namespace
