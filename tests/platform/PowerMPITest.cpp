/*
 * Checks that power state changes made through PlatformControl reach registered power listeners as
 * kPowerStateChanged messages, once per real change and on a thread other than the caller's. It
 * also checks that a requested registration failure affects only the next registration made
 * through any MPI, and that Reset clears the request and the power state.
 */
#include "platform/AccelerometerMPI.h"
#include "platform/ButtonMPI.h"
#include "platform/EventMPI.h"
#include "platform/PowerMPI.h"
#include "platform/VideoMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/platform/RecordingListener.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

using namespace Zendrak::Ostral;
using platformtest::RecordingListener;
using PowerMPI = testsupport::DeviceTest;

TEST_F(PowerMPI, PowerChangesReachPowerListenersOnTheEventThread)
{
    CPowerMPI power;
    CVideoMPI video;
    EXPECT_TRUE(power.IsValid());
    EXPECT_TRUE(video.IsValid());
    RecordingListener listener({kAllPowerEvents});
    // The power and video MPIs are alive while the listener is registered through CEventMPI.
    ASSERT_EQ(kNoErr, CEventMPI().RegisterEventListener(&listener, 0));
    EXPECT_EQ(kPowerNormal, PlatformControl::GetPowerState());

    PlatformControl::SetPowerState(kPowerLow);
    PlatformControl::SetPowerState(kPowerLow);  // no change, no message
    PlatformControl::SetPowerState(kPowerNormal);

    // The messages are read right after the calls, so the test expects delivery to have finished
    // by the time SetPowerState returns.
    std::vector<platformtest::Received> const received = listener.Messages();
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ(kPowerStateChanged, received[0].type);
    EXPECT_EQ(kPowerLow, received[0].power);
    EXPECT_EQ(kPowerNormal, received[1].power);
    // Delivery happens on an event thread, not on the thread that changed the state.
    EXPECT_NE(std::this_thread::get_id(), received[0].thread);

    PlatformControl::SetPowerState(kPowerLow);
    // Reset puts the power state back to normal.
    PlatformControl::Reset();
    EXPECT_EQ(kPowerNormal, PlatformControl::GetPowerState());
}

TEST_F(PowerMPI, ARequestedRegistrationFailureHitsOnlyTheNextRegistration)
{
    RecordingListener first({kAllTouchEvents});
    RecordingListener second({kAllButtonEvents});
    PlatformControl::FailNextListenerRegistration();
    // The failure hits whichever MPI registers next, here the button one.
    EXPECT_EQ(kErr, CButtonMPI().RegisterEventListener(&second));
    EXPECT_EQ(kNoErr, CEventMPI().RegisterEventListener(&first, 0));
    // After the one failed registration, a later one of the same listener through another MPI
    // succeeds.
    EXPECT_EQ(kNoErr, CAccelerometerMPI().RegisterEventListener(&second));

    PlatformControl::FailNextListenerRegistration();
    PlatformControl::Reset();  // forgets the request
    EXPECT_EQ(kNoErr, CButtonMPI().RegisterEventListener(&second));
}

}  // namespace
