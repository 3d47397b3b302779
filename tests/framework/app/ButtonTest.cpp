/*
 * Tests a Button that wraps a TileAnimation registered in an AnimationEngine. Setting a state by
 * name plays the sequence of that name from frame 0, and the enabled, active and triggered flags
 * depend on which name was set. Prompt shows the "Prompt" look for one call without changing the
 * state. Hit testing uses the "Hotspot0" rectangle of the sequence being shown, placed so that the
 * "Origin" point sits at the button's position, and visibility and locking can be made to block
 * hits. The engine advances the frames. Button::Update only reports whether the sequence has
 * ended.
 */
#include "framework/app/Button.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimation.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ka::Fixed;
using kafw::Button;

// The button's hot spot in animation pixels, and its origin: with the anchor
// on "Origin" the button at (100, 50) covers (90, 45) to (130, 55).
testsupport::AnimRect const kHotspot = {0, 0, 40, 10};
// The hot spot minus this origin, placed at (100, 50), covers x 90 to 130 and y 45 to 55.
testsupport::AnimPoint const kOrigin = {10, 5};
// "Select" has a larger hot spot, to show that the hit area follows the look.
testsupport::AnimRect const kSelectHotspot = {-10, -10, 50, 20};

// Raw(1) is the smallest Fixed step, used to probe just beyond each edge.
Fixed Raw(std::int32_t raw)
{
    return Fixed::FromRaw(raw);
}

ka::Vector2 Point(Fixed x, Fixed y)
{
    return ka::Vector2(x, y);
}

// A button animation of the menu looks, two frames each (12 frames a second),
// with "Hotspot0" and "Origin" on every frame.
class ButtonTest : public animfolder::AnimFolderTest {
protected:
    void SetUp() override
    {
        AnimFolderTest::SetUp();
        std::vector<testsupport::AnimSequence> sequences;
        for (char const* name : {"Inactive", "Active", "Select", "Trigger", "Activate", "Prompt"}) {
            testsupport::AnimSequence sequence = animfolder::Sequence(name, 2);
            // Only "Select" gets the larger hot spot.
            animfolder::AddRect(sequence, "Hotspot0", std::string(name) == "Select" ? kSelectHotspot : kHotspot);
            // The anchor point is given on both frames, so it holds whichever frame is shown.
            sequence.points.push_back({ka::HashString("Origin"), {kOrigin, kOrigin}});
            sequences.push_back(sequence);
        }
        m_pData = Add("MenuButton", animfolder::Description(sequences));
        // The button registers its animation in m_Engine at depth 3.
        m_pButton.reset(new Button(m_pData, m_Engine, ka::Vector3(Fixed(100), Fixed(50), Fixed(3))));
    }
    void TearDown() override
    {
        // The button is destroyed first, so it leaves the engine before the animation files are
        // torn down.
        m_pButton.reset();
        AnimFolderTest::TearDown();
    }

    std::uint32_t ShownSequence() const { return m_pButton->GetAnimation()->m_uCurrentSequenceHash; }
    std::uint16_t ShownFrame() const { return m_pButton->GetAnimation()->GetCurrentFrame(); }
    // Lets the engine run a frame of the animation (83 ms at 12 frames a second).
    void AdvanceAFrame() { m_Engine.Update(100); }

    ka::TileAnimData* m_pData = nullptr;
    ka::AnimationEngine m_Engine;
    std::unique_ptr<Button> m_pButton;
};

TEST_F(ButtonTest, ANewButtonIsDisabledUnlockedWithoutStateAndInItsEngine)
{
    EXPECT_FALSE(m_pButton->IsEnabled());
    EXPECT_FALSE(m_pButton->IsActive());
    EXPECT_FALSE(m_pButton->IsTriggered());
    EXPECT_FALSE(m_pButton->IsLocked());
    EXPECT_STREQ("", m_pButton->GetState());
    // The default id is 0.
    EXPECT_EQ(0, m_pButton->m_iId);
    EXPECT_TRUE(m_pButton->IsVisible());
    EXPECT_TRUE(m_Engine.HasAnimation(m_pButton->GetAnimation()));
    EXPECT_EQ(Fixed(3), m_pButton->GetPosition().z);
    EXPECT_EQ(ka::HashString("Origin"), m_pButton->GetAnimation()->GetAnchorHash());

    // Destroying the button empties the engine.
    m_pButton.reset();
    EXPECT_TRUE(m_Engine.GetAnimations().empty()) << "the button takes its animation out of the engine";
}

TEST_F(ButtonTest, StatesComeOnlyFromCallsAndPlayTheirSequenceFromFrameZero)
{
    struct Case {
        char const* call;
        char const* state;
        bool enabled;
        bool active;
        bool triggered;
    } const cases[] = {
        {"Enable", "Active", true, true, false},
        {"Select", "Select", true, false, false},  // still enabled, no longer active
        {"Trigger()", "Select", true, false, false},  // Trigger changes nothing
        {"Trigger", "Trigger", true, false, true},
        {"Disable", "Inactive", false, false, false},
        {"Activate", "Activate", false, false, false},
        {"Flash", "Flash", false, false, false},  // a name without a sequence is still recorded
        {"active", "active", false, false, false},  // exact bytes only
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.call);
        // Each case starts one frame in, so a frame of 0 afterwards proves the sequence restarted.
        AdvanceAFrame();
        std::string const call = c.call;
        if (call == "Enable") {
            // "Enable" sets the state to "Active", and SetState("Select") keeps enabled but clears
            // active.
            m_pButton->Enable();
        } else if (call == "Disable") {
            m_pButton->Disable();
        } else if (call == "Trigger()") {
            m_pButton->Trigger();
        } else {
            m_pButton->SetState(call);
        }
        EXPECT_STREQ(c.state, m_pButton->GetState());
        EXPECT_EQ(c.enabled, m_pButton->IsEnabled());
        EXPECT_EQ(c.active, m_pButton->IsActive());
        EXPECT_EQ(c.triggered, m_pButton->IsTriggered());
        if (call != "Trigger()") {
            EXPECT_EQ(ka::HashString(c.state), ShownSequence());
            EXPECT_EQ(0u, ShownFrame());
        }
    }
}

TEST_F(ButtonTest, SettingTheSameStateAgainRestartsItsSequence)
{
    m_pButton->SetState("Active");
    AdvanceAFrame();
    ASSERT_EQ(1u, ShownFrame());
    // This uses the std::string overload. Setting the same name again still restarts at frame 0.
    m_pButton->SetState(std::string("Active"));
    EXPECT_EQ(0u, ShownFrame());
}

TEST_F(ButtonTest, PromptShowsThePromptLookWithoutChangingTheState)
{
    m_pButton->Enable();
    // The first Prompt shows the prompt look, and the second replays the current state from frame
    // 0.
    m_pButton->Prompt();
    EXPECT_EQ(ka::HashString("Prompt"), ShownSequence());
    EXPECT_STREQ("Active", m_pButton->GetState());
    EXPECT_TRUE(m_pButton->IsActive());

    AdvanceAFrame();
    m_pButton->Prompt();
    EXPECT_EQ(ka::HashString("Active"), ShownSequence()) << "a second Prompt replays the state";
    EXPECT_EQ(0u, ShownFrame());
    EXPECT_STREQ("Active", m_pButton->GetState());

    // With "Prompt" as the state, Prompt replays it from frame 0.
    m_pButton->SetState("Prompt");
    AdvanceAFrame();
    ASSERT_EQ(1u, ShownFrame());
    m_pButton->Prompt();
    EXPECT_EQ(ka::HashString("Prompt"), ShownSequence());
    EXPECT_EQ(0u, ShownFrame());
    EXPECT_STREQ("Prompt", m_pButton->GetState());
}

TEST_F(ButtonTest, HitTestIncludesTheHotspotsEdgesAndNothingBeyond)
{
    m_pButton->Enable();
    Fixed const left(90);
    Fixed const top(45);
    Fixed const right(130);
    Fixed const bottom(55);
    Fixed const midX(110);
    Fixed const midY(50);
    Fixed const unit = Raw(1);
    struct Case {
        char const* name;
        ka::Vector2 point;
        bool hit;
    } const cases[] = {
        {"left edge", Point(left, midY), true},
        {"right edge", Point(right, midY), true},
        {"top edge", Point(midX, top), true},
        {"bottom edge", Point(midX, bottom), true},
        {"top-left corner", Point(left, top), true},
        {"bottom-right corner", Point(right, bottom), true},
        {"left of it", Point(left - unit, midY), false},
        {"right of it", Point(right + unit, midY), false},
        {"above it", Point(midX, top - unit), false},
        {"below it", Point(midX, bottom + unit), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // All four edges and corners count as hits, and one raw unit outside any edge misses.
        EXPECT_EQ(c.hit, m_pButton->HitTest(c.point, true, true));
    }

    // The hot spot is the one of the look shown.
    ka::Vector2 const belowActive = Point(midX, bottom + Fixed(5));
    // y 60 lies below the Active hot spot, which ends at 55, but inside Select's, which spans y 35
    // to 65.
    EXPECT_FALSE(m_pButton->HitTest(belowActive, true, true));
    m_pButton->SetState("Select");
    EXPECT_TRUE(m_pButton->HitTest(belowActive, true, true));
}

TEST_F(ButtonTest, HiddenAndLockedButtonsAreHitOnlyWhenTheFlagsAllow)
{
    ka::Vector2 const inside = Point(Fixed(110), Fixed(50));
    struct Case {
        bool visible;
        bool locked;
        bool visibleOnly;
        bool respectLock;
        bool hit;
    } const cases[] = {
        {true, false, true, true, true},    {false, false, true, true, false}, {false, false, false, true, true},
        {true, true, true, true, false},    {true, true, true, false, true},   {false, true, false, false, true},
        {false, true, true, false, false},  {false, true, false, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "visible " << c.visible << ", locked " << c.locked << ", visibleOnly "
                                        << c.visibleOnly << ", respectLock " << c.respectLock);
        m_pButton->SetVisible(c.visible);
        m_pButton->SetLocked(c.locked);
        // SetVisible shows or hides the wrapped animation.
        EXPECT_EQ(c.visible, m_pButton->GetAnimation()->IsVisible());
        EXPECT_EQ(c.locked, m_pButton->IsLocked());
        EXPECT_EQ(c.hit, m_pButton->HitTest(inside, c.visibleOnly, c.respectLock));
    }
    EXPECT_STREQ("", m_pButton->GetState()) << "locking and hiding change no state";
}

TEST_F(ButtonTest, MovingInXAndYKeepsTheDepth)
{
    // A two-component position keeps the depth the constructor set.
    m_pButton->SetPosition(ka::Vector2(Fixed(10), Fixed(20)));
    EXPECT_EQ(ka::Vector3(Fixed(10), Fixed(20), Fixed(3)), m_pButton->GetPosition()) << "the constructor's depth";

    m_pButton->SetDepth(Fixed(7));
    m_pButton->SetPosition(Fixed(30), Fixed(40));
    EXPECT_EQ(ka::Vector3(Fixed(30), Fixed(40), Fixed(7)), m_pButton->GetPosition());
    m_pButton->SetPosition(ka::Vector2(Fixed(50), Fixed(60)));
    EXPECT_EQ(ka::Vector3(Fixed(50), Fixed(60), Fixed(7)), m_pButton->GetPosition());

    m_pButton->SetPosition(ka::Vector3(Fixed(1), Fixed(2), Fixed(9)));
    EXPECT_EQ(ka::Vector3(Fixed(1), Fixed(2), Fixed(9)), m_pButton->GetPosition());
    // The hot spot moves with the button.
    m_pButton->Enable();
    // At (1, 2) the hot spot starts at (1 − 10, 2 − 5) = (−9, −3), so this point is its top-left
    // corner.
    EXPECT_TRUE(m_pButton->HitTest(Point(Fixed(-9), Fixed(-3)), true, true));
}

TEST_F(ButtonTest, UpdateReportsTheEndOfTheSequenceAndChangesNothing)
{
    m_pButton->SetState("Trigger");
    // Even 1000 ms passed to Update leaves the frame at 0, and the two-frame sequence reports its
    // end within three engine frames.
    EXPECT_FALSE(m_pButton->Update(1000));
    EXPECT_EQ(0u, ShownFrame()) << "the engine advances the animation, not the button";
    for (int i = 0; i < 3 && !m_pButton->Update(0); ++i) {
        AdvanceAFrame();
    }
    EXPECT_TRUE(m_pButton->Update(0));
    EXPECT_STREQ("Trigger", m_pButton->GetState());
}

}  // namespace
