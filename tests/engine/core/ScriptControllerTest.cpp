#include "engine/core/ScriptController.h"

#include "tests/engine/core/FakeInputScreen.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

std::uint32_t const kAll = 0xFFFFFFFFu;

// Screen 0 held at orientation 2 without capability 5: a turned update maps
// raw 0x4 to 0x2 and raw 0x1 to 0x4, so turned and unturned bits differ.
class ScriptControllerTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_screen.SetOrientation(2);
    }

    testsupport::FakeInputScreen m_screen;
};

TEST_F(ScriptControllerTest, WithoutPassThroughOnlyScriptedButtonsCountUnturned)
{
    ka::ScriptController controller(false);
    ka::ControllerState real = {0x20, 0};

    controller.SetButtonPressed(0x10 | 0x4, true);
    controller.Update(real);
    // Both the controller's own masks and the script masks saw the press.
    EXPECT_EQ(0x14u, controller.Controller::GetTriggeredButtons(kAll));
    EXPECT_EQ(0x14u, controller.GetTriggeredButtons(0));  // the script part ignores the mask

    controller.Update(real);
    EXPECT_EQ(0u, controller.GetTriggeredButtons(kAll));
    EXPECT_EQ(0x14u, controller.GetHeldButtons(0));

    controller.SetButtonPressed(0x10, false);
    controller.Update(real);
    EXPECT_EQ(0x10u, controller.GetReleasedButtons(0));
    EXPECT_EQ(0x4u, controller.GetHeldButtons(kAll));
    EXPECT_EQ(0x20u, real.m_uButtons);
}

TEST_F(ScriptControllerTest, WithPassThroughRealAndScriptedMergeAndTheStateComesBack)
{
    ka::ScriptController controller(true);
    ka::ControllerState real = {0x20 | 0x4, 0x7};
    controller.SetState({0, 0x100});
    controller.SetButtonPressed(0x1, true);

    controller.Update(real);
    // The controller's part is turned (0x4 -> 0x2, 0x1 -> 0x4); the script part is not (0x1).
    EXPECT_EQ(0x26u, controller.Controller::GetTriggeredButtons(kAll));
    EXPECT_EQ(0x27u, controller.GetTriggeredButtons(kAll));
    EXPECT_EQ(0x1u, controller.GetTriggeredButtons(0));
    EXPECT_EQ(0x24u, real.m_uButtons);
    EXPECT_EQ(0x7u, real.m_uExtra);
}

TEST_F(ScriptControllerTest, ClearKeepsTheRealPartUnlessPassingThrough)
{
    for (bool const passThrough : {false, true}) {
        SCOPED_TRACE(passThrough);
        ka::ScriptController controller(passThrough);
        ka::ControllerState real = {0x20, 0};
        controller.SetButtonPressed(0x10, true);
        controller.Update(real);
        ASSERT_NE(0u, controller.GetTriggeredButtons(0x10));

        controller.Clear();
        EXPECT_EQ(0u, controller.GetTriggeredButtons(0) & 0x10u) << "script masks cleared";
        EXPECT_EQ(passThrough ? 0u : 0x10u, controller.Controller::GetTriggeredButtons(kAll));
        // The scripted buttons are let go as well.
        controller.Update(real);
        EXPECT_EQ(0u, controller.GetHeldButtons(0x10));
    }
}

TEST_F(ScriptControllerTest, SetStateUpdatesOnTheGivenButtons)
{
    ka::ScriptController controller(false);
    controller.SetState({0x200, 0});
    EXPECT_EQ(0x200u, controller.GetTriggeredButtons(kAll));
    controller.SetState({0, 0});
    EXPECT_EQ(0x200u, controller.GetReleasedButtons(kAll));
}

}  // namespace
