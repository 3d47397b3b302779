/*
 * Checks the memory match's dial timer against a written "A2_Timer" folder. The fixture builds a
 * 60-second GameTimer on its own animation engine, and each test drives it through Update,
 * AddTimePenalty and FlashTimer. Each test then reads the timer's remaining milliseconds and the
 * frame and sequence of its dial animation. The dial maps the whole seconds used onto the 13
 * frames of "Idle", from frame 0 when full to frame 12 when empty, while the flash animation plays
 * apart from it.
 */
#include "game/minigames/Timer.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimation.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

typedef ka::TileAnimation::Fixed Fixed;

// A dial of 60 s over "A2_Timer" with a 13-frame "Idle", as the game has it.
class GameTimerTest : public animfolder::AnimFolderTest {
protected:
    void SetUp() override
    {
        AnimFolderTest::SetUp();
        Add("A2_Timer", animfolder::Description({animfolder::Sequence("Idle", 13), animfolder::Sequence("Flash", 4),
                                                 animfolder::Sequence("TimeUP", 2)}));
        // The folder already holds "A2_Timer" when the timer is built from it.
        m_pTimer.reset(new game::GameTimer(&m_Engine, 60));
    }
    void TearDown() override
    {
        // The timer goes before the base teardown, so its destructor takes its animations out of
        // the engine while the folder is still set up.
        m_pTimer.reset();
        AnimFolderTest::TearDown();
    }

    // The dial's frame and sequence hash are read straight from the timer's members.
    int DialFrame() const { return m_pTimer->m_pDialAnim->GetCurrentFrame(); }
    std::uint32_t DialSequence() const { return m_pTimer->m_pDialAnim->m_uCurrentSequenceHash; }

    ka::AnimationEngine m_Engine;
    std::unique_ptr<game::GameTimer> m_pTimer;
};

TEST_F(GameTimerTest, StartsFullWithHiddenFlashAtTheDefaults)
{
    game::GameTimer& timer = *m_pTimer;
    EXPECT_EQ(60000, timer.m_iRemainingMs);
    EXPECT_EQ(60, timer.m_iTotalSeconds);
    EXPECT_EQ(0, timer.m_iPenaltySeconds);
    EXPECT_TRUE(timer.m_bRunning);
    EXPECT_TRUE(m_Engine.HasAnimation(timer.m_pDialAnim));
    EXPECT_TRUE(m_Engine.HasAnimation(timer.m_pFlashAnim));
    EXPECT_TRUE(timer.m_pDialAnim->IsVisible());
    EXPECT_FALSE(timer.m_pFlashAnim->IsVisible());
    EXPECT_EQ(ka::HashString("Idle"), DialSequence());
    EXPECT_EQ(0, DialFrame());
    EXPECT_EQ(ka::HashString("Flash"), timer.m_pFlashAnim->m_uCurrentSequenceHash);
    // The dial lies at depth 1 and the flash at depth 0; only the dial's place, (160, 120), is
    // checked.
    EXPECT_EQ(Fixed(1), timer.m_pDialAnim->GetDepth());
    EXPECT_EQ(Fixed(0), timer.m_pFlashAnim->GetDepth());
    EXPECT_EQ(Fixed(160), timer.m_pDialAnim->GetPosition().x);
    EXPECT_EQ(Fixed(120), timer.m_pDialAnim->GetPosition().y);
}

TEST_F(GameTimerTest, DialStepsOnlyAtWholeSecondsAndEmptiesAtZero)
{
    struct Case {
        std::uint32_t elapsedMs;
        int frame;
    };
    // 5 s: 12 x (5 x 65536 / 60) is still below one frame.
    Case const cases[] = {{999, 0},    {5999, 0},   {6000, 1},   {30000, 6},
                          {59000, 11}, {59999, 11}, {60000, 12}, {61000, 12}};
    // done holds the total elapsed so far, so each Update gets only the step to the next case:
    // 999, then 5000, then 1000 and so on.
    std::uint32_t done = 0;
    for (Case const& c : cases) {
        m_pTimer->Update(c.elapsedMs - done);
        done = c.elapsedMs;
        EXPECT_EQ(c.frame, DialFrame()) << c.elapsedMs << " ms";
        EXPECT_EQ(ka::HashString("Idle"), DialSequence());
    }
    // Past the end the time keeps falling (61000 ms used of 60000 leaves -1000) while the dial
    // stays on frame 12.
    EXPECT_EQ(-1000, m_pTimer->m_iRemainingMs);
}

TEST_F(GameTimerTest, PenaltyTakesWholeSecondsAndMovesTheDial)
{
    // 5500 ms used leaves 54500, five whole seconds, still frame 0.
    m_pTimer->Update(5500);
    EXPECT_EQ(0, DialFrame());
    // One second more leaves 53500 ms, six whole seconds used, which is the dial's first step.
    m_pTimer->AddTimePenalty(1);
    EXPECT_EQ(53500, m_pTimer->m_iRemainingMs);
    EXPECT_EQ(1, DialFrame());

    // Into the negative: the empty dial at once.
    m_pTimer->AddTimePenalty(54);
    // 53500 - 54000 = -500.
    EXPECT_EQ(-500, m_pTimer->m_iRemainingMs);
    EXPECT_EQ(12, DialFrame());
}

TEST_F(GameTimerTest, StoredPenaltyOfZeroAndStoppedDialChangeNothing)
{
    // With no argument the stored penalty is taken, which is 0 at the start.
    m_pTimer->AddTimePenalty();
    EXPECT_EQ(60000, m_pTimer->m_iRemainingMs);

    m_pTimer->m_iPenaltySeconds = 2;
    m_pTimer->AddTimePenalty();
    EXPECT_EQ(58000, m_pTimer->m_iRemainingMs);

    // A stopped timer ignores Update and both forms of penalty, so 58000 stays.
    m_pTimer->m_bRunning = false;
    m_pTimer->Update(1000);
    m_pTimer->AddTimePenalty(1);
    m_pTimer->AddTimePenalty();
    EXPECT_EQ(58000, m_pTimer->m_iRemainingMs);
}

TEST_F(GameTimerTest, FlashPlaysWithoutTouchingTheTimeOrTheDial)
{
    m_pTimer->Update(30000);
    m_pTimer->FlashTimer();
    ka::TileAnimation* const flash = m_pTimer->m_pFlashAnim;
    EXPECT_TRUE(flash->IsVisible());
    EXPECT_EQ(ka::HashString("Flash"), flash->m_uCurrentSequenceHash);
    EXPECT_EQ(0, flash->GetCurrentFrame());
    EXPECT_NE(Fixed(0), flash->GetCurrentSpeed());  // played, not held
    EXPECT_EQ(30000, m_pTimer->m_iRemainingMs);
    // 30 s of 60 used is frame 6, the same as before the flash.
    EXPECT_EQ(6, DialFrame());
}

TEST_F(GameTimerTest, TimeUpSequenceIsLeftAlone)
{
    // The dial is held on frame 1 of "TimeUP"; an Update past zero keeps that sequence and frame.
    m_pTimer->m_pDialAnim->Hold(ka::HashString("TimeUP"), 1, false, false);
    m_pTimer->Update(61000);
    EXPECT_EQ(ka::HashString("TimeUP"), DialSequence());
    EXPECT_EQ(1, DialFrame());
}

TEST_F(GameTimerTest, ZeroSecondsIsUpOnTheFirstUpdate)
{
    // A second timer of 0 s is built on the same engine beside the fixture's one.
    game::GameTimer timer(&m_Engine, 0);
    timer.Update(0);
    // Only the sign of the time is checked; the dial is empty at once.
    EXPECT_LE(timer.m_iRemainingMs, 0);
    EXPECT_EQ(12, timer.m_pDialAnim->GetCurrentFrame());
}

TEST_F(GameTimerTest, DestructionLeavesTheEngine)
{
    // These pointers are kept to check after the timer is gone; they are only compared, never
    // used.
    ka::TileAnimation* const dial = m_pTimer->m_pDialAnim;
    ka::TileAnimation* const flash = m_pTimer->m_pFlashAnim;
    m_pTimer.reset();
    EXPECT_FALSE(m_Engine.HasAnimation(dial));
    EXPECT_FALSE(m_Engine.HasAnimation(flash));
}

}  // namespace
