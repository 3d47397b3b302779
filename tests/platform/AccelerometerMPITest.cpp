/*
 * Checks the accelerometer interface through the platform control calls: injected readings and
 * orientation changes reach a registered listener, unregistering stops them, and rate and mode are
 * shared by every instance until a reset.
 */
#include "platform/AccelerometerMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/platform/RecordingListener.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

using namespace Zendrak::Ostral;
using platformtest::RecordingListener;
using AccelerometerMPI = testsupport::DeviceTest;

TEST_F(AccelerometerMPI, ReadingsReachAListenerOnThePlatformThread)
{
    RecordingListener listener({kAllAccelerometerEvents});
    CAccelerometerMPI accelerometer;
    ASSERT_EQ(kNoErr, accelerometer.RegisterEventListener(&listener));

    // The set clock becomes the reading's time stamp, checked below as 4321.
    PlatformControl::SetClock(4321);
    PlatformControl::InjectAcceleration(1, -2, 3);

    std::vector<platformtest::Received> const messages = listener.Messages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(kAccelerometerDataChanged, messages[0].type);
    // The listener runs on a thread other than the test's own.
    EXPECT_NE(std::this_thread::get_id(), messages[0].thread);
    EXPECT_EQ(1, messages[0].acceleration.accelX);
    EXPECT_EQ(-2, messages[0].acceleration.accelY);
    EXPECT_EQ(3, messages[0].acceleration.accelZ);
    EXPECT_EQ(4321, messages[0].acceleration.time);
}

TEST_F(AccelerometerMPI, UnregisteringStopsTheReadings)
{
    RecordingListener listener({kAllAccelerometerEvents});
    CAccelerometerMPI accelerometer;
    accelerometer.RegisterEventListener(&listener);
    // One reading arrives while registered; the second, after unregistering, must add nothing to
    // the one message.
    PlatformControl::InjectAcceleration(0, 0, -1);
    ASSERT_EQ(kNoErr, accelerometer.UnregisterEventListener(&listener));
    PlatformControl::InjectAcceleration(0, 0, -1);
    EXPECT_EQ(1u, listener.Messages().size());
}

TEST_F(AccelerometerMPI, OrientationChangesAreReportedOnce)
{
    RecordingListener listener({kAllAccelerometerEvents});
    CAccelerometerMPI accelerometer;
    accelerometer.RegisterEventListener(&listener);
    EXPECT_EQ(0, accelerometer.GetOrientation());

    // The repeated 3 reports nothing new, and 4 is refused, so exactly one message is left.
    PlatformControl::SetAccelerometerOrientation(3);
    PlatformControl::SetAccelerometerOrientation(3);
    PlatformControl::SetAccelerometerOrientation(4);  // not an orientation: ignored

    ASSERT_EQ(1u, listener.Messages().size());
    EXPECT_EQ(kOrientationChanged, listener.Messages()[0].type);
    EXPECT_EQ(3, listener.Messages()[0].orientation);
    EXPECT_EQ(3, accelerometer.GetOrientation());
    // A fresh instance sees orientation 3 as well, so the orientation is held by the device, not
    // the object.
    EXPECT_EQ(3, CAccelerometerMPI().GetOrientation());
}

TEST_F(AccelerometerMPI, RateAndModeBelongToTheDevice)
{
    CAccelerometerMPI first;
    EXPECT_EQ(20u, first.GetAccelerometerRate());
    EXPECT_EQ(kNoErr, first.SetAccelerometerRate(3));
    EXPECT_EQ(kNoErr, first.SetAccelerometerMode(3));
    CAccelerometerMPI second;
    // The second instance reads the values set through the first.
    EXPECT_EQ(3u, second.GetAccelerometerRate());
    EXPECT_EQ(3u, second.GetAccelerometerMode());

    // Reset brings back the defaults, rate 20 and mode 0, even for an instance made before it.
    PlatformControl::Reset();
    EXPECT_EQ(20u, second.GetAccelerometerRate());
    EXPECT_EQ(0u, second.GetAccelerometerMode());
}

}  // namespace
