/*
 * Tests the event service's listener registry. Messages injected through PlatformControl must
 * reach only listeners registered for their type. Registrations outlive any single CEventMPI
 * object, and null listeners are refused. Listeners may unregister during a notification, and
 * destroyed listeners are never called. PlatformControl::Reset drops every registration and ends
 * the thread that first delivery starts. RecordingListener collects what each listener receives.
 */
#include "platform/EventMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/platform/RecordingListener.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Zendrak::Ostral;
using platformtest::RecordingListener;
using EventMPI = testsupport::DeviceTest;

TEST_F(EventMPI, DeliversEachMessageOnlyToListenersOfItsType)
{
    RecordingListener touch({kAllTouchEvents});
    RecordingListener buttons({kAllButtonEvents});
    RecordingListener orientation({kOrientationChanged});
    CEventMPI events;
    for (RecordingListener* listener : {&touch, &buttons, &orientation}) {
        ASSERT_EQ(kNoErr, events.RegisterEventListener(listener, 0));
    }

    PlatformControl::InjectTouch(1, 2, 3);
    PlatformControl::SetButtons(0x10);
    PlatformControl::InjectAcceleration(0, 0, -1);  // data, not an orientation change
    PlatformControl::SetAccelerometerOrientation(2);

    // Each listener must see exactly one message, so the acceleration sample must not count as an
    // orientation change.
    ASSERT_EQ(1u, touch.Messages().size());
    EXPECT_EQ(kTouchStateChanged, touch.Messages()[0].type);
    ASSERT_EQ(1u, buttons.Messages().size());
    EXPECT_EQ(kButtonStateChanged, buttons.Messages()[0].type);
    ASSERT_EQ(1u, orientation.Messages().size());
    EXPECT_EQ(kOrientationChanged, orientation.Messages()[0].type);
    EXPECT_EQ(2, orientation.Messages()[0].orientation);
}

TEST_F(EventMPI, RegistrationOutlivesTheServiceObjectAndCountsOnce)
{
    RecordingListener listener({kAllTouchEvents});
    // Each temporary CEventMPI is gone by the end of its statement, yet the registration stays,
    // and registering the same listener twice still yields one message per touch.
    EXPECT_EQ(kNoErr, CEventMPI().RegisterEventListener(&listener, 0));
    EXPECT_EQ(kNoErr, CEventMPI().RegisterEventListener(&listener, 0));
    PlatformControl::InjectTouch(1, 0, 0);
    EXPECT_EQ(1u, listener.Messages().size());

    EXPECT_EQ(kNoErr, CEventMPI().UnregisterEventListener(&listener));
    PlatformControl::InjectTouch(0, 0, 0);
    EXPECT_EQ(1u, listener.Messages().size());
}

TEST_F(EventMPI, RefusesANullListener)
{
    CEventMPI events;
    EXPECT_EQ(kErr, events.RegisterEventListener(nullptr, 0));
    EXPECT_EQ(kErr, events.UnregisterEventListener(nullptr));
}

TEST_F(EventMPI, ListenerMayUnregisterItselfAndOthersWhileNotified)
{
    RecordingListener first({kAllTouchEvents});
    RecordingListener second({kAllTouchEvents});
    CEventMPI events;
    events.RegisterEventListener(&first, 0);
    events.RegisterEventListener(&second, 0);
    // The callback runs while first is being notified, so second must miss even this touch, and
    // the later touch reaches neither listener.
    first.OnNotify([&] {
        CEventMPI().UnregisterEventListener(&first);
        CEventMPI().UnregisterEventListener(&second);
    });

    PlatformControl::InjectTouch(1, 0, 0);
    PlatformControl::InjectTouch(0, 0, 0);

    EXPECT_EQ(1u, first.Messages().size());
    EXPECT_EQ(0u, second.Messages().size());
}

TEST_F(EventMPI, DestroyedListenerIsNeverCalled)
{
    auto gone = std::make_unique<RecordingListener>(std::initializer_list<tEventType>{kAllTouchEvents});
    RecordingListener stays({kAllTouchEvents});
    CEventMPI events;
    events.RegisterEventListener(gone.get(), 0);
    events.RegisterEventListener(&stays, 0);
    // The listener is freed while still registered, and delivery must skip it rather than call it.
    gone.reset();

    PlatformControl::InjectTouch(1, 0, 0);
    EXPECT_EQ(1u, stays.Messages().size());
}

TEST_F(EventMPI, ResetDropsListenersAndEndsTheEventThread)
{
    int const before = platformtest::CountThreads();
    RecordingListener listener({kAllTouchEvents});
    CEventMPI().RegisterEventListener(&listener, 0);
    PlatformControl::InjectTouch(1, 0, 0);
    EXPECT_EQ(before + 1, platformtest::CountThreads());

    PlatformControl::Reset();
    // After Reset the thread count must fall back to before, and a later touch must neither reach
    // the dropped listener nor start the thread again.
    EXPECT_EQ(before, platformtest::CountThreadsSettled(before));
    PlatformControl::InjectTouch(0, 0, 0);
    EXPECT_EQ(1u, listener.Messages().size());
    EXPECT_EQ(before, platformtest::CountThreadsSettled(before));
}

}  // namespace
