/*
 * Checks that a registered touch queue collects injected touch samples in injection order, hands
 * each over once through GetQueue, stamps them from the platform clock, and collects nothing once
 * unregistered. The fixture registers the queue as an event listener in SetUp after the device
 * base is ready, and unregisters it in TearDown before the base tears down.
 */
#include "platform/EventMPI.h"
#include "platform/control/PlatformControl.h"
#include "platform/TouchEventQueue.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace Zendrak::Ostral;

class TouchEventQueue : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        testsupport::DeviceTest::SetUp();
        ASSERT_EQ(kNoErr, CEventMPI().RegisterEventListener(&m_queue, 0));
    }
    void TearDown() override
    {
        CEventMPI().UnregisterEventListener(&m_queue);
        testsupport::DeviceTest::TearDown();
    }

    CTouchEventQueue m_queue;
};

TEST_F(TouchEventQueue, SamplesFromAnotherThreadComeOutInOrderEachOnce)
{
    const int kSamples = 2000;
    std::atomic<bool> done(false);
    // The feeder encodes each index in its sample: x is the index, y its high byte, and pen
    // alternates 50 and 0, so sample 300 arrives as x 300, y 1, pen 50.
    std::thread feeder([&] {
        for (int i = 0; i < kSamples; ++i) {
            PlatformControl::InjectTouch(static_cast<std::uint16_t>(i % 2 == 0 ? 50 : 0),
                                         static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i >> 8));
        }
        done = true;
    });

    std::vector<tTouchData> seen;
    for (;;) {
        // Each InjectTouch returns after delivery: once done is seen, one more
        // drain takes the last samples.
        bool const finished = done;
        // Each call returns the samples gathered since the previous call, so the batches joined
        // end to end must give every sample exactly once.
        std::vector<tTouchData>& batch = m_queue.GetQueue();
        seen.insert(seen.end(), batch.begin(), batch.end());
        if (finished) {
            break;
        }
        std::this_thread::yield();
    }
    feeder.join();
    EXPECT_TRUE(m_queue.GetQueue().empty());

    ASSERT_EQ(static_cast<std::size_t>(kSamples), seen.size());
    for (int i = 0; i < kSamples; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i, seen[static_cast<std::size_t>(i)].x);
        EXPECT_EQ(i >> 8, seen[static_cast<std::size_t>(i)].y);
        EXPECT_EQ(i % 2 == 0 ? 50 : 0, seen[static_cast<std::size_t>(i)].pen);
    }
}

TEST_F(TouchEventQueue, HandsOverNothingTwice)
{
    PlatformControl::InjectTouch(100, 10, 20);
    std::vector<tTouchData>& first = m_queue.GetQueue();
    ASSERT_EQ(1u, first.size());
    first.erase(first.begin());  // the reader may erase what it was given

    PlatformControl::InjectTouch(0, 11, 21);
    std::vector<tTouchData>& second = m_queue.GetQueue();
    ASSERT_EQ(1u, second.size());
    EXPECT_EQ(0, second[0].pen);
    EXPECT_EQ(11, second[0].x);
    // A third call straight after the second finds nothing, so a batch is not handed over again.
    EXPECT_TRUE(m_queue.GetQueue().empty());
}

TEST_F(TouchEventQueue, StampsSamplesWithThePlatformClock)
{
    PlatformControl::SetClock(12345);
    PlatformControl::InjectTouch(1, 0, 0);
    std::vector<tTouchData> const& samples = m_queue.GetQueue();
    ASSERT_EQ(1u, samples.size());
    // The clock is set in milliseconds: 12345 splits into 12 whole seconds and 345 ms, reported as
    // 345000 microseconds.
    EXPECT_EQ(12u, samples[0].timeSeconds);
    EXPECT_EQ(345000u, samples[0].timeMicroseconds);
}

TEST_F(TouchEventQueue, UnregisteredQueueGathersNothing)
{
    CEventMPI().UnregisterEventListener(&m_queue);
    PlatformControl::InjectTouch(1, 5, 5);
    EXPECT_TRUE(m_queue.GetQueue().empty());
}

}  // namespace
