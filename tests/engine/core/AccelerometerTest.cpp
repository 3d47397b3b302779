/*
 * Tests ka::Accelerometer, which turns platform acceleration messages into 16.16 fixed-point
 * readings, derives a screen orientation from them, and sends listeners any orientation changes
 * before each reading. Readings are injected through PlatformControl and reach the accelerometer
 * as data-changed messages. The stored state is turned into the frame of the fake screen's
 * orientation, while listeners get the device's axes. Further cases check the conversion between
 * update interval and the platform service's rate, and the state kept while a second thread feeds
 * readings as the main thread updates input and changes listeners.
 */
#include "engine/core/Accelerometer.h"

#include "engine/core/Input.h"
#include "platform/AccelerometerMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/core/FakeInputScreen.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using ka::Fixed;

// What the accelerometer sent, in order: orientation events as their
// orientation, readings as type 0 with their axes.
class RecordingListener : public ka::EventListener<ka::Accelerometer> {
public:
    // type is the event's m_uType; orientation is filled only for orientation events, and the raw
    // axes only for readings.
    struct Event {
        std::uint32_t type;
        std::uint32_t orientation;
        std::int32_t x, y, z;
    };

    // Any event that is not an orientation event is read as an AccelerometerState. The lock guards
    // the list because readings injected on another thread may call this listener there.
    void OnEventOccurred(ka::Accelerometer*, ka::EventData const* data) override
    {
        Event event = {data->m_uType, 0, 0, 0, 0};
        if (data->m_uType == ka::AccelerometerOrientationEvent::kEventType) {
            event.orientation = reinterpret_cast<ka::AccelerometerOrientationEvent const*>(data)->m_uOrientation;
        } else {
            ka::AccelerometerState const* state = reinterpret_cast<ka::AccelerometerState const*>(data);
            event.x = state->m_x.GetRaw();
            event.y = state->m_y.GetRaw();
            event.z = state->m_z.GetRaw();
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }

    // Swaps the list out under the lock, so each call returns only what arrived since the previous
    // call.
    std::vector<Event> Take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Event> taken;
        taken.swap(m_events);
        return taken;
    }

private:
    std::mutex m_mutex;
    std::vector<Event> m_events;
};

// Builds a state from raw 16.16 values, with z 0 unless given and every other field zeroed by the
// empty initialiser.
ka::AccelerometerState Reading(Fixed::RawType x, Fixed::RawType y, Fixed::RawType z = 0)
{
    ka::AccelerometerState state = {};
    state.m_x = Fixed::FromRaw(x);
    state.m_y = Fixed::FromRaw(y);
    state.m_z = Fixed::FromRaw(z);
    return state;
}

class AccelerometerTest : public testsupport::DeviceTest {
protected:
    testsupport::FakeInputScreen m_screen;
};

TEST_F(AccelerometerTest, StartsFlatAndHandlesOnlyDataChangedMessages)
{
    ka::Accelerometer accelerometer;
    RecordingListener listener;
    accelerometer.AddListener(&listener);
    EXPECT_TRUE(accelerometer.HasAccelerometer());
    // Before any reading, z is -0x10000, which is -1.0 in 16.16.
    EXPECT_EQ(-0x10000, accelerometer.GetState().m_z.GetRaw());

    // The platform's own orientation messages are not readings.
    PlatformControl::SetAccelerometerOrientation(2);
    Zendrak::Ostral::CAccelerometerMessage const orientationMessage(Zendrak::Ostral::kOrientationChanged, {3, 4, 5, 0, 0},
                                                                    1);
    // An orientation message is answered OK but not consumed, and it neither stores nor sends a
    // reading.
    EXPECT_EQ(Zendrak::Ostral::kEventStatusOK, accelerometer.Notify(orientationMessage));
    EXPECT_TRUE(listener.Take().empty());
    EXPECT_EQ(-0x10000, accelerometer.GetState().m_z.GetRaw());

    // A reading: whole units become 16.16, the time whole seconds.
    PlatformControl::SetClock(12999);
    PlatformControl::InjectAcceleration(0, -1, 7);
    ka::AccelerometerState const state = accelerometer.GetState();
    EXPECT_EQ(0, state.m_x.GetRaw());
    EXPECT_EQ(-0x10000, state.m_y.GetRaw());
    EXPECT_EQ(7 * 0x10000, state.m_z.GetRaw());
    EXPECT_EQ(12 * 0x10000, state.m_time.GetRaw());
    std::vector<RecordingListener::Event> const events = listener.Take();
    ASSERT_EQ(1u, events.size()) << "y = -1 at orientation 0 turns nothing";
    EXPECT_EQ(0u, events[0].type);
    EXPECT_EQ(7 * 0x10000, events[0].z);

    Zendrak::Ostral::CAccelerometerMessage const dataMessage(Zendrak::Ostral::kAccelerometerDataChanged, {1, 0, 0, 0, 0},
                                                             0);
    // A data-changed message is consumed.
    EXPECT_EQ(Zendrak::Ostral::kEventStatusOKConsumed, accelerometer.Notify(dataMessage));
}

TEST_F(AccelerometerTest, OrientationThresholdsAreTestedInOrder)
{
    struct {
        Fixed::RawType x, y;
        std::vector<std::uint32_t> events;  // orientations sent, in order
        std::uint32_t orientation;
    } const cases[] = {
        {0, -0x10000, {}, 0},
        {0x10000, 0, {2}, 2},
        {-0x10000, 0x10000, {3, 1}, 1},
        {0x8000, -0x8000, {}, 0},  // exactly half is not past it
        {-0x8001, 0, {1}, 1},
        {0, 0x8001, {3}, 3},
        {0x8001, -0x8001, {2}, 2},  // y already at orientation 0
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "x 0x" << c.x << " y 0x" << c.y);
        ka::Accelerometer accelerometer;
        RecordingListener listener;
        accelerometer.AddListener(&listener);
        // Each case starts from a new accelerometer at orientation 0. The thresholds lie half a
        // unit (0x8000) either side, and y is tested before x. For (-0x10000, 0x10000), y is past
        // +half and turns the device to 3, then x is past -half and turns it to 1: two events.
        accelerometer.FireAccelerometerEvent(Reading(c.x, c.y, 0x30000));

        std::vector<RecordingListener::Event> const events = listener.Take();
        ASSERT_EQ(c.events.size() + 1, events.size());
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(1u, events[i].type);
            EXPECT_EQ(c.events[i], events[i].orientation);
        }
        // The reading itself goes last, with the device's axes.
        EXPECT_EQ(0u, events.back().type);
        EXPECT_EQ(c.x, events.back().x);
        EXPECT_EQ(c.y, events.back().y);
        EXPECT_EQ(c.orientation, accelerometer.GetOrientation());

        // The same reading again changes nothing, unless it is past a y and an x
        // threshold: then it turns the device both ways every time.
        accelerometer.FireAccelerometerEvent(Reading(c.x, c.y, 0x30000));
        // Past both means the y test and the x test fire in turn on every reading. For (0x8001,
        // -0x8001) at orientation 2, y turns to 0 and x turns back to 2, so two orientation events
        // plus the reading make 3.
        bool const pastBoth = (c.x > 0x8000 || c.x < -0x8000) && (c.y > 0x8000 || c.y < -0x8000);
        EXPECT_EQ(pastBoth ? 3u : 1u, listener.Take().size());
        EXPECT_EQ(c.orientation, accelerometer.GetOrientation());
    }
}

TEST_F(AccelerometerTest, TheStoredReadingIsTurnedIntoTheScreensFrame)
{
    struct {
        std::uint32_t screen;
        std::int32_t x, y;
    } const cases[] = {{0, 2, 3}, {1, -3, 2}, {2, 3, -2}, {3, -2, -3}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.screen);
        m_screen.SetOrientation(c.screen);
        ka::Accelerometer accelerometer;
        RecordingListener listener;
        accelerometer.AddListener(&listener);
        PlatformControl::InjectAcceleration(2, 3, 5);
        ka::AccelerometerState const state = accelerometer.GetState();
        // The stored axes turn a quarter at a time with the screen: device (2, 3) becomes (2, 3),
        // (-3, 2), (3, -2) and (-2, -3) for screens 0 to 3, while z stays 5.
        EXPECT_EQ(c.x * 0x10000, state.m_x.GetRaw());
        EXPECT_EQ(c.y * 0x10000, state.m_y.GetRaw());
        EXPECT_EQ(5 * 0x10000, state.m_z.GetRaw());
        EXPECT_EQ(2 * 0x10000, listener.Take().back().x) << "listeners get the device's axes";
    }
}

TEST_F(AccelerometerTest, IntervalAndRateConvertBothWays)
{
    ka::Accelerometer accelerometer;
    Zendrak::Ostral::CAccelerometerMPI service;

    struct {
        std::uint32_t rate;
        Fixed::RawType interval;
    } const reads[] = {{20, 0xCCC}, {1, 0x10000}, {100, 0x28F}, {0, 0}};
    for (auto const& r : reads) {
        SCOPED_TRACE(r.rate);
        // The interval read back is 0x10000 divided by the rate, truncated. 65536 / 20 = 3276.8
        // gives 0xCCC, 65536 / 100 = 655.36 gives 0x28F, and rate 0 gives interval 0.
        service.SetAccelerometerRate(r.rate);
        EXPECT_EQ(r.interval, accelerometer.GetUpdateInterval().GetRaw());
    }

    struct {
        Fixed::RawType interval;
        std::uint32_t rate;
        char const* line;
    } const writes[] = {
        {0xCCC, 20, "Accelerometer SetUpdateInterval: 0.049988\n"},
        {0x10000, 1, "Accelerometer SetUpdateInterval: 1.000000\n"},
        {0x28F, 100, "Accelerometer SetUpdateInterval: 0.009995\n"},
        {0x20000, 0, "Accelerometer SetUpdateInterval: 2.000000\n"},
        {0, 0, "Accelerometer SetUpdateInterval: 0.000000\n"},
        {-0x10000, 0, "Accelerometer SetUpdateInterval: -1.000000\n"},
    };
    for (auto const& w : writes) {
        SCOPED_TRACE(w.line);
        // The rate is reset to 7 first, so a result of 0 shows that the rate was written rather
        // than left unchanged.
        service.SetAccelerometerRate(7);
        PlatformControl::ClearDebugLines();
        // Writing divides back and truncates: 65536 / 3276 = 20.005 gives 20, and 2.0 seconds
        // gives 0.5, so 0. Zero and negative intervals give 0. The debug line prints the interval
        // as a float with six decimals.
        accelerometer.SetUpdateInterval(Fixed::FromRaw(w.interval));
        EXPECT_EQ(w.rate, service.GetAccelerometerRate());
        EXPECT_EQ(std::vector<std::string>{w.line}, PlatformControl::GetDebugLines());
    }
}

TEST_F(AccelerometerTest, ReadingsFromAnotherThreadMeetTheMainThreadCleanly)
{
    // A listener that turns screen 0 on the platform's thread, as the screen does.
    class Turner : public ka::EventListener<ka::Accelerometer> {
    public:
        explicit Turner(testsupport::FakeInputScreen& screen) : m_screen(screen) {}
        void OnEventOccurred(ka::Accelerometer*, ka::EventData const* data) override
        {
            if (data->m_uType == ka::AccelerometerOrientationEvent::kEventType) {
                m_screen.SetOrientation(reinterpret_cast<ka::AccelerometerOrientationEvent const*>(data)->m_uOrientation);
            }
            ++m_iCalls;
        }
        // Atomic because the feeder thread increments it while the main thread runs.
        std::atomic<int> m_iCalls{0};

    private:
        testsupport::FakeInputScreen& m_screen;
    };

    ka::Input::Create(1);
    ka::Accelerometer& accelerometer = ka::Input::s_pInput->GetAccelerometer();
    Turner turner(m_screen);
    RecordingListener recorder;
    accelerometer.AddListener(&turner);

    std::atomic<bool> done{false};
    // Feeds 400 readings that cycle through four tilts, with z counting up from 0, so the last
    // stored z is 399.
    std::thread feeder([&done] {
        std::int32_t const readings[][2] = {{0, -1}, {2, 0}, {0, 2}, {-2, 0}};
        for (int i = 0; i < 400; ++i) {
            PlatformControl::InjectAcceleration(readings[i % 4][0], readings[i % 4][1], i);
        }
        done = true;
    });
    std::uint32_t frames = 0;
    // At least ten frames run even if the feeder finishes early. Each frame adds and removes the
    // recorder while readings may be arriving. z never drops below the starting -1.0, since every
    // injected z is 0 or more.
    while (!done || frames < 10) {
        ka::Input::s_pInput->Update(0);  // controllers read the screen's orientation
        accelerometer.AddListener(&recorder);
        EXPECT_LT(accelerometer.GetOrientation(), 4u);
        EXPECT_GE(accelerometer.GetState().m_z.GetRaw(), -0x10000);
        accelerometer.RemoveListener(&recorder);
        ++frames;
    }
    feeder.join();

    // At least one call per reading, and more where a reading turns the device.
    EXPECT_GE(turner.m_iCalls.load(), 400);
    EXPECT_EQ(399 * 0x10000, accelerometer.GetState().m_z.GetRaw());
    EXPECT_EQ(1u, accelerometer.GetOrientation()) << "the last reading (-2, 0)";
    EXPECT_EQ(1u, m_screen.GetOrientation());
    // Once removed, the recorder hears nothing more.
    recorder.Take();
    PlatformControl::InjectAcceleration(0, 0, 0);
    EXPECT_TRUE(recorder.Take().empty());
    accelerometer.RemoveListener(&turner);
    ka::Input::Destroy();
}

}  // namespace
