/*
 * Tests CButtonMPI against button masks set through PlatformControl. Each test checks either the
 * state word GetButtonState2 returns, or the change messages a registered listener receives. A
 * listener gets one message per actual change of the mask, delivered off the test's thread, and
 * stops getting them once unregistered.
 */
#include "platform/ButtonMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/platform/RecordingListener.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

using namespace Zendrak::Ostral;
using platformtest::RecordingListener;
using ButtonMPI = testsupport::DeviceTest;

TEST_F(ButtonMPI, StateWordIsTheMaskDownNow)
{
    CButtonMPI buttons;
    EXPECT_EQ(0u, buttons.GetButtonState2().buttonState);
    PlatformControl::SetButtons(0x10 | 0x100);
    // The state word is exactly the mask last set: 0x10 | 0x100 reads back as 0x110.
    EXPECT_EQ(0x110u, buttons.GetButtonState2().buttonState);
    PlatformControl::SetButtons(0);
    // A freshly made CButtonMPI sees the same mask, so the state is shared across instances.
    EXPECT_EQ(0u, CButtonMPI().GetButtonState2().buttonState);
}

TEST_F(ButtonMPI, ListenersGetEachChangeOnThePlatformThread)
{
    RecordingListener listener({kAllButtonEvents});
    CButtonMPI buttons;
    ASSERT_EQ(kNoErr, buttons.RegisterEventListener(&listener));

    PlatformControl::SetButtons(0x1);
    // Setting the same mask again sends no message, so four sets give only three messages.
    PlatformControl::SetButtons(0x1);  // no change, no message
    PlatformControl::SetButtons(0x10001);
    PlatformControl::SetButtons(0);

    std::vector<platformtest::Received> const messages = listener.Messages();
    ASSERT_EQ(3u, messages.size());
    struct {
        std::uint32_t state;
        std::uint32_t transition;
    } const expected[] = {{0x1, 0x1}, {0x10001, 0x10000}, {0, 0x10001}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kButtonStateChanged, messages[i].type);
        EXPECT_EQ(expected[i].state, messages[i].button.buttonState);
        EXPECT_EQ(expected[i].transition, messages[i].button.buttonTransition);
        // Each message is delivered on a thread other than the test's own.
        EXPECT_NE(std::this_thread::get_id(), messages[i].thread);
    }

    EXPECT_EQ(kNoErr, buttons.UnregisterEventListener(&listener));
    PlatformControl::SetButtons(0x2);
    // After UnregisterEventListener, the 0x2 change adds nothing to the three recorded messages.
    EXPECT_EQ(3u, listener.Messages().size());
}

TEST_F(ButtonMPI, ResetReleasesEveryButton)
{
    PlatformControl::SetButtons(0x20);
    PlatformControl::Reset();
    // Reset drops the mask, so a new instance reads 0.
    EXPECT_EQ(0u, CButtonMPI().GetButtonState2().buttonState);
}

}  // namespace
