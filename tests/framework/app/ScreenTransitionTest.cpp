/*
 * Tests ScreenTransition's fades when it has no wipe model. The fixture pins the frame clock, so
 * every update passes an exact delta. UpdateAt drives one frame: it sets the clock, updates the
 * host, then hands the host's frame delta to the transition. The cases cover the type info and
 * starting state, a repeated Create and Destroy, the five counting updates before a fade moves,
 * and half-way and zero-length fades. Each draw check clears the frame to blue, draws the
 * transition and reads back pixels.
 */
#include "framework/app/ScreenTransition.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/ScreenManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using ka::Fixed;
using kafw::ScreenTransition;
using testsupport::Rgba;

// Black is what a fully covered screen reads, and blue is the colour DrawnColourIs clears to, so
// reading blue means the transition left the frame uncovered.
Rgba const kBlack{0, 0, 0, 255};
Rgba const kBlue{0, 0, 255, 255};

// Screen 0 (320 x 240), the frame clock on the stand-in's manual clock at
// 1000 ms and a transition without a wipe model.
class ScreenTransitionTest : public gltest::ScreenGLTest {
protected:
    void SetUp() override
    {
        ScreenGLTest::SetUp();
        // The clock is set before the host is created and first updated, so later UpdateAt offsets
        // are measured from a known 1000 ms base.
        PlatformControl::SetClock(1000);
        ka::GameHost::Create();
        ka::GameHost::s_pGameHost->Update();
        // An empty path gives a transition without a wipe model, so only the fader is exercised.
        ScreenTransition::Create("");
        m_pTransition = ScreenTransition::Get();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the transition goes before the host.
        ScreenTransition::Destroy();
        ka::GameHost::Destroy();
        ScreenGLTest::TearDown();
    }

    // One frame at start + ms: the clock, then the transition's update.
    void UpdateAt(std::uint32_t ms)
    {
        // The clock has to move before the host update, because the delta passed on the next line
        // is read from the host after that update; UpdateAt(100) after UpdateAt(0) passes 100.
        PlatformControl::SetClock(1000 + ms);
        ka::GameHost::s_pGameHost->Update();
        m_pTransition->Update(ka::GameHost::GetFrameDelta());
    }

    // Clears the frame to blue and draws the transition; the colour of three
    // pixels (corners and centre) when they agree.
    ::testing::AssertionResult DrawnColourIs(Rgba expected)
    {
        // Blue is cleared first so an uncovered transition reads blue, a fully covered one black,
        // and a partial fade a mix of the two.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_pTransition->Draw();
        // Top-left corner, centre and bottom-right corner of the 320 x 240 screen.
        for (auto const& p : {std::make_pair(0, 0), std::make_pair(160, 120), std::make_pair(319, 239)}) {
            Rgba const got = ReadPixel(p.first, p.second);
            if (got != expected) {
                return ::testing::AssertionFailure() << "pixel (" << p.first << ", " << p.second << ") is {"
                                                     << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                                     << ", " << int(got.a) << "}";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Updates at 50-ms steps from `from` until the fade completes; false after 100 frames.
    bool RunToCompletion(std::uint32_t from)
    {
        // At most 100 frames, from `from` to `from` + 4950 ms, all relative to the 1000 ms base.
        for (std::uint32_t ms = from; ms < from + 5000; ms += 50) {
            UpdateAt(ms);
            if (m_pTransition->IsTransitionComplete()) {
                return true;
            }
        }
        return false;
    }

    ScreenTransition* m_pTransition = nullptr;
};

TEST_F(ScreenTransitionTest, StartsClearIdleVisibleAndAsLargeAsTheScreen)
{
    ASSERT_NE(nullptr, m_pTransition);
    EXPECT_EQ(ka::HashString("ScreenTransition"), ScreenTransition::typeInfo.m_uHash);
    EXPECT_EQ(&ka::Window::typeInfo, ScreenTransition::typeInfo.m_pParent);
    EXPECT_STREQ("ScreenTransition", m_pTransition->GetTypeInfo()->m_szName);
    EXPECT_TRUE(m_pTransition->GetVisible());
    EXPECT_EQ(static_cast<ka::Screen*>(ka::ScreenManager::Get()), m_pTransition->GetScreen());
    EXPECT_EQ(Fixed(320), m_pTransition->GetSize().x);
    EXPECT_EQ(Fixed(240), m_pTransition->GetSize().y);
    EXPECT_TRUE(m_pTransition->IsTransitionComplete());
    EXPECT_FALSE(m_pTransition->IsFadedOrTransitioning());
    // An idle transition does not take input.
    EXPECT_FALSE(m_pTransition->HandleInput());
    EXPECT_TRUE(DrawnColourIs(kBlue));
}

TEST_F(ScreenTransitionTest, ASecondCreateChangesNothing)
{
    // The fade out comes before the second Create, so the check after it shows the existing
    // instance kept its state rather than being rebuilt.
    m_pTransition->FadeOut(0);
    ScreenTransition::Create("ScreenTransition.mmd");
    EXPECT_EQ(m_pTransition, ScreenTransition::Get());
    EXPECT_TRUE(m_pTransition->IsFadedOrTransitioning());

    ScreenTransition::Destroy();
    EXPECT_EQ(nullptr, ScreenTransition::Get());
    // A second Destroy with no instance must be harmless.
    ScreenTransition::Destroy();
    ScreenTransition::Create("");
    m_pTransition = ScreenTransition::Get();
    ASSERT_NE(nullptr, m_pTransition);
    EXPECT_FALSE(m_pTransition->IsFadedOrTransitioning()) << "a new transition starts clear";
}

TEST_F(ScreenTransitionTest, TheFirstFiveUpdatesAfterAStartOnlyCount)
{
    struct Step {
        std::uint32_t ms;
        std::uint32_t framesWaited;
        bool complete;
    };
    struct Case {
        char const* name;
        std::vector<Step> steps;
    } const cases[] = {
        // 500 ms pass during the counting updates: the first update after them ends the fade.
        {"slow frames", {{100, 1, false}, {200, 2, false}, {300, 3, false}, {400, 4, false}, {500, 5, false},
                         {600, 5, true}}},
        // Fast frames: the fade follows the clock from FadeOut, not from the end of the counting.
        {"fast frames", {{10, 1, false}, {20, 2, false}, {30, 3, false}, {40, 4, false}, {50, 5, false},
                         {300, 5, false}, {450, 5, false}, {600, 5, true}}},
    };
    std::uint32_t start = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // FadeIn(0) plus one update puts the transition back to clear before each case; start
        // moves by 10000 per case so the clock never runs backwards.
        m_pTransition->FadeIn(0);
        UpdateAt(start);
        m_pTransition->FadeOut(500);
        EXPECT_TRUE(m_pTransition->IsFadedOrTransitioning());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            Step const& s = c.steps[i];
            SCOPED_TRACE(testing::Message() << "+" << s.ms << " ms");
            UpdateAt(start + s.ms);
            EXPECT_EQ(s.framesWaited, m_pTransition->GetFramesWaited());
            EXPECT_EQ(s.complete, m_pTransition->IsTransitionComplete());
            // While the counting updates run, the fader level stays 0 even when 500 ms have
            // passed, as in the slow case at +500.
            if (i < ScreenTransition::kDelayFrames) {
                EXPECT_EQ(Fixed(), m_pTransition->GetFader().GetLevel()) << "the fader is untouched";
            }
        }
        // Level 1 is fully covered: the fade out ran its full 500 ms from the FadeOut call.
        EXPECT_EQ(Fixed(1), m_pTransition->GetFader().GetLevel());
        start += 10000;
    }
}

TEST_F(ScreenTransitionTest, ACompletedFadeOutDrawsBlackEveryFrameUntilAFadeIn)
{
    m_pTransition->FadeOut(500);
    // This update is the first of the five counting updates, so nothing is drawn yet;
    // RunToCompletion continues from +50.
    UpdateAt(0);
    EXPECT_TRUE(DrawnColourIs(kBlue)) << "level 0 while the first updates only count";
    ASSERT_TRUE(RunToCompletion(50));
    for (std::uint32_t ms = 1000; ms <= 1200; ms += 100) {
        UpdateAt(ms);
        EXPECT_TRUE(m_pTransition->IsFadedOrTransitioning());
        EXPECT_TRUE(DrawnColourIs(kBlack)) << ms;
    }

    // No update follows the FadeIn, so the level is still 1 and the frame still draws black.
    m_pTransition->FadeIn(500);
    EXPECT_FALSE(m_pTransition->IsTransitionComplete());
    EXPECT_TRUE(DrawnColourIs(kBlack)) << "still black while the fade in counts its updates";
    ASSERT_TRUE(RunToCompletion(1300));
    EXPECT_FALSE(m_pTransition->IsFadedOrTransitioning());
    EXPECT_TRUE(DrawnColourIs(kBlue));
    // A frame well after completion shows a finished fade in stays clear.
    UpdateAt(3000);
    EXPECT_TRUE(DrawnColourIs(kBlue));
}

TEST_F(ScreenTransitionTest, AFadeHalfWayDarkensTheScreen)
{
    m_pTransition->FadeOut(400);
    // Five 10-ms updates use up the counting frames, so the fade has only just started moving.
    for (std::uint32_t ms = 10; ms <= 50; ms += 10) {
        UpdateAt(ms);
    }
    // 200 ms into a 400-ms fade out the level is about one half, so full blue over black reads
    // about 128; the tolerance of 3 allows for rounding.
    UpdateAt(200);
    EXPECT_FALSE(m_pTransition->IsTransitionComplete());
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m_pTransition->Draw();
    Rgba const half = ReadPixel(160, 120);
    EXPECT_NEAR(128, half.b, 3);
    // Red stays 0, which shows the overlay only darkens the blue.
    EXPECT_EQ(0, half.r);
}

TEST_F(ScreenTransitionTest, ZeroMillisecondFadesTakeEffectAtOnce)
{
    // A fade in of 0 ms after a completed fade out: clear at once.
    m_pTransition->FadeOut(500);
    ASSERT_TRUE(RunToCompletion(0));
    m_pTransition->FadeIn(0);
    // A 0-ms fade completes inside the call, with no counting updates and no Update at all.
    EXPECT_TRUE(m_pTransition->IsTransitionComplete());
    EXPECT_EQ(Fixed(), m_pTransition->GetFader().GetLevel());
    EXPECT_FALSE(m_pTransition->IsFadedOrTransitioning());
    EXPECT_TRUE(DrawnColourIs(kBlue));

    // A fade out of 0 ms after a fade in: covered at once, and drawn so.
    m_pTransition->FadeOut(0);
    EXPECT_TRUE(m_pTransition->IsTransitionComplete());
    EXPECT_TRUE(m_pTransition->IsFadedOrTransitioning());
    EXPECT_TRUE(DrawnColourIs(kBlack));
    // A later frame stays black: a 0-ms fade out holds until a fade in.
    UpdateAt(6000);
    EXPECT_TRUE(DrawnColourIs(kBlack));
}

}  // namespace
