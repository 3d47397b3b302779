/*
 * Drives the soft home and hint buttons with synthetic touches on screen 0 and checks what the
 * window reports. SetUp writes an anim folder for each button, then builds the window from those
 * folder names. Press and Release each push one touch with id 0 and call HandleInput once,
 * returning whether the window took it. Looks reads both buttons' current looks. TearDown clears
 * the screen's touch state, so a touch left down by one test does not carry into the next.
 */
#include "framework/app/TovelinSoftButtons.h"

#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/ScreenManager.h"
#include "framework/app/Button.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"
#include "tests/framework/app/TouchSamples.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// Home's hot spot runs from its corner to x 200, hint's from x 120 to its
// corner, so the two overlap between 120 and 200; both 40 high.
class TovelinSoftButtonsTest : public gltest::ScreenGLTest {
protected:
    void SetUp() override
    {
        ScreenGLTest::SetUp();
        // Paired with Destroy in TearDown, which runs only after the buttons have been released.
        ka::PathRegistry::Create();
        std::string const folder = m_device.TitlePath() + "/AnimData";
        ASSERT_TRUE(testsupport::MakeFolders(folder));
        WriteButton(folder, "SoftHome", {0, 0, 200, 40});
        WriteButton(folder, "SoftHint", {-200, 0, 0, 40});
        // The names passed here are those of the two anim folders written just above.
        m_pButtons.reset(new game::TovelinSoftButtons("SoftHome", "SoftHint"));
    }
    void TearDown() override
    {
        m_pButtons.reset();
        ka::ScreenManager::Get()->ResetTouchState();
        ka::PathRegistry::Destroy();
        ScreenGLTest::TearDown();
    }
    // Each button gets the four looks Inactive, Active, Highlight and Trigger, one frame each.
    // Every look carries the same hot spot and an Origin point at 0,0, so changing a button's look
    // never moves its touch area.
    static void WriteButton(std::string const& folder, char const* name, testsupport::AnimRect hotspot)
    {
        std::vector<testsupport::AnimSequence> sequences;
        for (char const* look : {"Inactive", "Active", "Highlight", "Trigger"}) {
            testsupport::AnimSequence sequence = animfolder::Sequence(look, 1);
            animfolder::AddRect(sequence, "Hotspot0", hotspot);
            sequence.points.push_back({ka::HashString("Origin"), {{0, 0}}});
            sequences.push_back(sequence);
        }
        ASSERT_TRUE(testsupport::WriteAnimFiles(folder, name, animfolder::Description(sequences)));
    }
    // A touch going down at (x, y) this frame; the window's answer.
    bool Press(int x, int y)
    {
        apptest::Touch(0, true, x, y);
        return m_pButtons->HandleInput();
    }
    bool Release(int x, int y)
    {
        apptest::Touch(0, false, x, y);
        return m_pButtons->HandleInput();
    }
    // Home's look comes first, then the hint's, joined by a slash, for example "Active/Highlight".
    std::string Looks() const
    {
        return std::string(m_pButtons->GetHomeButton()->GetState()) + "/" + m_pButtons->GetHintButton()->GetState();
    }

    std::unique_ptr<game::TovelinSoftButtons> m_pButtons;
};

// The hint button sits at x 320, so its hot spot from -200 to 0 covers screen x 120 to 320.
TEST_F(TovelinSoftButtonsTest, ButtonsSitInTheTopCornersActive)
{
    EXPECT_EQ(ka::Vector3(Fixed(0), Fixed(0), Fixed(1)), m_pButtons->GetHomeButton()->GetPosition());
    EXPECT_EQ(ka::Vector3(Fixed(320), Fixed(0), Fixed(1)), m_pButtons->GetHintButton()->GetPosition());
    EXPECT_EQ("Active/Active", Looks());
    EXPECT_TRUE(m_pButtons->GetHomeButton()->IsEnabled());
    EXPECT_TRUE(m_pButtons->GetVisible());
    EXPECT_FALSE(m_pButtons->GetLocked());
}

TEST_F(TovelinSoftButtonsTest, PressMarksTheButtonUnderIt)
{
    // taken is what HandleInput returns for the press; home and hint are the pressed flags
    // expected after it.
    struct Case {
        char const* what;
        int x;
        bool hideHome;
        bool taken;
        bool home;
        bool hint;
    } const cases[] = {
        {"home only", 40, false, true, true, false},
        {"hint only", 300, false, true, false, true},
        {"both hot spots: home first", 160, false, true, true, false},
        {"both, home hidden", 160, true, true, false, true},
        {"home hidden", 40, true, false, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no touch and no pressed button. The press below is then a new
        // touch going down, not a continuation of the previous case's touch, and no earlier flag
        // survives into it.
        ka::ScreenManager::Get()->ResetTouchState();
        m_pButtons->Untrigger();
        m_pButtons->SetHomeButtonVisible(!c.hideHome);
        EXPECT_EQ(c.taken, Press(c.x, 20));
        EXPECT_EQ(c.home, m_pButtons->IsHomePressed());
        EXPECT_EQ(c.hint, m_pButtons->IsHintPressed());
        // Held on: not a new press, nothing more happens.
        apptest::Touch(0, true, c.x, 20);
        EXPECT_FALSE(m_pButtons->HandleInput());
        EXPECT_EQ(c.home, m_pButtons->IsHomePressed());
    }
    ka::ScreenManager::Get()->ResetTouchState();
    // Shows the home button again after the last case hid it. y 100 lies below the 40-high hot
    // spots, so neither button takes the press.
    m_pButtons->SetButtonsVisible(true);
    EXPECT_FALSE(Press(160, 100)) << "below both";
}

TEST_F(TovelinSoftButtonsTest, ReleaseAnywhereReturnsBothToActive)
{
    ASSERT_TRUE(Press(40, 20));
    m_pButtons->HighlightHintButton();
    EXPECT_EQ("Active/Highlight", Looks());
    // The release is outside both hot spots, yet it still clears the highlight and home's pressed
    // flag. It is reported as not taken.
    EXPECT_FALSE(Release(200, 200));
    EXPECT_EQ("Active/Active", Looks());
    EXPECT_FALSE(m_pButtons->IsHomePressed());
}

TEST_F(TovelinSoftButtonsTest, LockedIgnoresPressAndRelease)
{
    m_pButtons->HighlightHomeButton();
    m_pButtons->SetLocked(true);
    EXPECT_FALSE(Press(40, 20));
    EXPECT_FALSE(m_pButtons->IsHomePressed());
    // While locked, the release does not reset the looks either, so the highlight set before
    // locking survives.
    EXPECT_FALSE(Release(40, 20));
    EXPECT_EQ("Highlight/Active", Looks());
}

TEST_F(TovelinSoftButtonsTest, OwnerSetsTheLooks)
{
    ASSERT_TRUE(Press(300, 20));
    // Triggering the hint clears its pressed flag. From here on, the looks are only what the
    // owner's calls set.
    m_pButtons->TriggerHintButton();
    EXPECT_FALSE(m_pButtons->IsHintPressed());
    m_pButtons->HighlightHomeButton();
    EXPECT_EQ("Highlight/Trigger", Looks());
    m_pButtons->UnHighlightHomeButton();
    m_pButtons->TriggerHomeButton();
    EXPECT_EQ("Trigger/Trigger", Looks());
    // Un-highlighting also returns a triggered button to Active.
    m_pButtons->UnHighlightHintButton();
    EXPECT_EQ("Trigger/Active", Looks());
    m_pButtons->SetButtonsVisible(false);
    EXPECT_FALSE(m_pButtons->GetHomeButton()->IsVisible());
    EXPECT_FALSE(m_pButtons->GetHintButton()->IsVisible());
}

}  // namespace
