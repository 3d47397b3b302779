/*
 * Tests InputManager's per-frame input states. The fixture keeps a raw level for each button and
 * hands the whole array to SetCurButtonFlags on every press. Each Update turns those levels into
 * button states, a touch state and a new-press flag. The tests also cover orientation changes,
 * Reset, and the dropping of disabled or locked input.
 */
#include "widget/Src/BaseFramework/InputManager.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class InputManagerTest : public testsupport::DeviceTest {
protected:
    void Press(int index, bool down)
    {
        // The whole array is passed each time, so every other button keeps its current level.
        m_levels[index] = down ? 1 : 0;
        m_input.SetCurButtonFlags(m_levels);
    }

    // Zero-initialised, so every button starts released.
    std::uint8_t m_levels[InputManager::kButtonCount] = {};
    InputManager m_input;
};

TEST_F(InputManagerTest, ButtonStatesFollowLevelsFrameByFrame)
{
    struct Step {
        bool down;
        std::int32_t state;
        std::uint8_t newPress;
    };
    // Button 5's codes, as the steps show them: 1 while up, 8 on the update where it goes down
    // (with a new press), 2 while held, 4 on the update where it comes up, then 1 again.
    Step const steps[] = {
        {false, 1, 0}, {true, 8, 1}, {true, 2, 0}, {true, 2, 0}, {false, 4, 0}, {false, 1, 0}, {true, 8, 1},
    };
    int frame = 0;
    for (Step const& step : steps) {
        SCOPED_TRACE(frame++);
        Press(5, step.down);
        m_input.Update(0.02f);
        EXPECT_EQ(step.state, m_input.mButtonStates[5]);
        // Button 4 is never pressed and reads the released code 1 on every frame.
        EXPECT_EQ(1, m_input.mButtonStates[4]);
        EXPECT_EQ(step.newPress, m_input.mNewPress);
    }
}

TEST_F(InputManagerTest, TouchStatesFollowTheIncomingTouch)
{
    struct Step {
        bool down;
        std::int32_t state;
        std::uint8_t newPress;
    };
    // Touch codes: 0 while up, 1 on the first touched update (with a new press), 3 while held, 2
    // on the update it lifts, then 0.
    Step const steps[] = {
        {false, 0, 0}, {true, 1, 1}, {true, 3, 0}, {true, 3, 0}, {false, 2, 0}, {false, 0, 0},
    };
    int frame = 0;
    for (Step const& step : steps) {
        SCOPED_TRACE(frame++);
        // frame has already been incremented inside SCOPED_TRACE, so y is 301 on the first step.
        // The checks use the same value, which shows the position is copied on every update.
        m_input.SetIncomingTouch(-3, 300 + frame, step.down);
        m_input.Update(0.02f);
        EXPECT_EQ(step.state, m_input.mTouchState);
        EXPECT_EQ(step.newPress, m_input.mNewPress);
        EXPECT_EQ(-3, m_input.mCurTouch.x);
        EXPECT_EQ(300 + frame, m_input.mCurTouch.y);
    }
}

TEST_F(InputManagerTest, APressBetweenTwoUpdatesIsNotSeen)
{
    // Only the level at Update time counts. Going down and up before the update leaves the
    // released code and no new press.
    Press(0, true);
    Press(0, false);
    m_input.Update(0.02f);
    EXPECT_EQ(1, m_input.mButtonStates[0]);
    EXPECT_EQ(0, m_input.mNewPress);
}

TEST_F(InputManagerTest, OrientationChangeIsClearedByTheNextUpdateButKept)
{
    m_input.SetOrientation(2);
    // SetOrientation raises the changed flag immediately, without waiting for an update.
    EXPECT_EQ(1, m_input.mOrientationChanged);
    m_input.Update(0.02f);
    EXPECT_EQ(0, m_input.mOrientationChanged);
    EXPECT_EQ(2, m_input.mOrientation);
}

TEST_F(InputManagerTest, ResetReadsTheDevicesOrientationAndClearsInput)
{
    PlatformControl::SetAccelerometerOrientation(3);
    Press(2, true);
    m_input.SetIncomingTouch(1, 1, true);
    m_input.Update(0.02f);
    m_input.Reset();
    // Reset reads the accelerometer orientation, 3, and sets button and touch states to 0 rather
    // than the released code 1.
    EXPECT_EQ(3, m_input.mOrientation);
    EXPECT_EQ(0, m_input.mButtonStates[2]);
    EXPECT_EQ(0, m_input.mTouchState);
    m_input.Update(0.02f);  // the raw flags went too
    EXPECT_EQ(1, m_input.mButtonStates[2]);
    EXPECT_EQ(0, m_input.mTouchState);

    InputManager fresh;
    // A new manager reads the orientation when it is constructed and fills its key-code table,
    // which has 0 at index 16.
    EXPECT_EQ(3, fresh.mOrientation);
    EXPECT_EQ('W', fresh.mKeyCodes[0]);
    EXPECT_EQ('O', fresh.mKeyCodes[15]);
    EXPECT_EQ(0, fresh.mKeyCodes[16]);
}

TEST_F(InputManagerTest, DisabledOrLockedInputIsDiscarded)
{
    m_input.mDisabled = 1;
    Press(1, true);
    m_input.Update(0.02f);
    // While input is disabled, the press never reaches the button states.
    EXPECT_EQ(0, m_input.mButtonStates[1]);
    m_input.mDisabled = 0;

    m_input.mInputLockTime = 5.0f;
    Press(1, true);
    m_input.Update(0.02f);
    EXPECT_EQ(0, m_input.mButtonStates[1]);
    EXPECT_EQ(0.0f, m_input.mInputLockTime);  // Reset ends a lock after one update
    Press(1, true);
    m_input.Update(0.02f);
    // Button 1's level stayed down throughout, yet it shows the first-press code 8 on the first
    // update that is no longer locked.
    EXPECT_EQ(8, m_input.mButtonStates[1]);
}

}  // namespace
