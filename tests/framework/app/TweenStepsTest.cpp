/*
 * Checks two sequencer steps on a tile animation, an alpha fade and a move of its position. Each
 * test advances a step 50 ms at a time and compares raw fixed-point values. Some tests run a step
 * directly through Initialize and Update, others inside a Sequencer. In every case the value seen
 * after an update lags one step behind the elapsed time, and the end value is never written.
 */
#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Sequencer.h"
#include "framework/app/TweenAnimToPositionSeqItem.h"
#include "framework/app/TweenTileAnimAlphaSeqItem.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TweenStepsTest : public animfolder::AnimFolderTest {
protected:
    void SetUp() override
    {
        AnimFolderTest::SetUp();
        // The animation is built from a two-frame Idle sequence added to the fixture's folder;
        // only its alpha and position are read.
        m_pAnim.reset(new ka::TileAnimation(Add("Tween", animfolder::Description({animfolder::Sequence("Idle", 2)}))));
    }

    // Comparing raw integers makes the checks exact instead of going through float conversion.
    std::int32_t AlphaRaw() const { return m_pAnim->GetAlpha().GetRaw(); }
    static std::int32_t Raw(float value) { return ka::Fixed(value).GetRaw(); }

    std::unique_ptr<ka::TileAnimation> m_pAnim;
};

TEST_F(TweenStepsTest, FadeSetsEachWholeStepAndEndsWithoutTheEndAlpha)
{
    // The arguments are start alpha 1, end alpha 0, a 400 ms duration, no delay and id 3. With
    // zero delay, the delay counts as over from construction.
    kafw::TweenTileAnimAlphaSeqItem step(*m_pAnim, 1.0f, 0.0f, 400, 0, 3);
    EXPECT_EQ(3u, step.GetID());
    EXPECT_TRUE(step.m_param.delayOver);
    step.Initialize();
    EXPECT_EQ(Raw(1.0f), AlphaRaw());
    // After update k the alpha is 1 - 0.125 (k - 1). The first update leaves 1.0, and the eighth,
    // which uses up the 400 ms, gives 0.125.
    for (int update = 0; update < 8; ++update) {
        EXPECT_TRUE(step.Update(50)) << "update " << update + 1;
        EXPECT_EQ(Raw(1.0f - 0.125f * update), AlphaRaw()) << "update " << update + 1;
    }
    // The ninth update reports the step done without writing the end alpha of 0.
    EXPECT_FALSE(step.Update(50));
    EXPECT_EQ(Raw(0.125f), AlphaRaw()) << "the end alpha is not applied";
}

TEST_F(TweenStepsTest, DelayedFadeHoldsTheStartAlphaThroughTheDelay)
{
    kafw::Sequencer sequencer;
    kafw::TweenTileAnimAlphaSeqItem* step = new kafw::TweenTileAnimAlphaSeqItem(*m_pAnim, 1.0f, 0.0f, 400, 100, 0);
    EXPECT_FALSE(step->m_param.delayOver);
    sequencer.AppendItem(step);
    // With the 100 ms delay, the start alpha holds for four 50 ms updates; the fifth makes the
    // first fade step.
    for (int update = 1; update <= 4; ++update) {
        sequencer.Update(50);
        EXPECT_EQ(Raw(1.0f), AlphaRaw()) << "update " << update;
    }
    sequencer.Update(50);
    EXPECT_EQ(Raw(0.875f), AlphaRaw());
    int updates = 5;
    // The cap of 100 ends the loop if the step never leaves the sequencer, so the count check
    // fails instead of the test hanging.
    while (!sequencer.IsEmpty() && updates < 100) {
        sequencer.Update(50);
        ++updates;
    }
    EXPECT_EQ(12, updates) << "four of delay, eight of fade";
    EXPECT_EQ(Raw(0.125f), AlphaRaw());
}

TEST_F(TweenStepsTest, StartAlphaEntersCutTowardZero)
{
    // With 16 fractional bits, 0.3 is 19660.8 raw. The expected 19660 shows the fraction is
    // dropped, not rounded.
    kafw::TweenTileAnimAlphaSeqItem step(*m_pAnim, 0.3f, 1.0f, 400, 0, 0);
    step.Initialize();
    EXPECT_EQ(19660, AlphaRaw());
}

TEST_F(TweenStepsTest, MoveAppliesTheLastStepOnceMoreThenFinishes)
{
    m_pAnim->SetPosition(ka::Vector3(ka::Fixed(0), ka::Fixed(0), ka::Fixed(5)));
    kafw::TweenAnimToPositionSeqItem step(m_pAnim.get(), ka::Vector2(ka::Fixed(60), ka::Fixed(0)), 300);
    step.Initialize();
    // Over 300 ms the 60-unit move is 10 per 50 ms update, and update k leaves x at 10 (k - 1).
    for (int update = 0; update < 6; ++update) {
        EXPECT_TRUE(step.Update(50)) << "update " << update + 1;
        EXPECT_EQ(ka::Fixed(10 * update), m_pAnim->GetPosition().x) << "update " << update + 1;
    }
    // The seventh update still returns true and sets 50; the target of 60 is never reached.
    EXPECT_TRUE(step.Update(50)) << "the completing update still applies";
    EXPECT_EQ(ka::Fixed(50), m_pAnim->GetPosition().x);
    EXPECT_FALSE(step.Update(50));
    EXPECT_EQ(ka::Fixed(50), m_pAnim->GetPosition().x);
    EXPECT_EQ(ka::Fixed(0), m_pAnim->GetPosition().y);
    EXPECT_EQ(ka::Fixed(5), m_pAnim->GetPosition().z) << "depth kept";
}

TEST_F(TweenStepsTest, MoveStartsFromThePositionAtConstructionOrTheGivenOne)
{
    m_pAnim->SetPosition(ka::Fixed(20), ka::Fixed(-8));
    kafw::TweenAnimToPositionSeqItem captured(m_pAnim.get(), ka::Vector2(ka::Fixed(40), ka::Fixed(0)), 200);
    // The start was captured at construction, so moving the animation to 100,100 before Initialize
    // does not change where the step begins.
    m_pAnim->SetPosition(ka::Fixed(100), ka::Fixed(100));
    captured.Initialize();
    captured.Update(50);
    EXPECT_EQ(ka::Fixed(20), m_pAnim->GetPosition().x);
    EXPECT_EQ(ka::Fixed(-8), m_pAnim->GetPosition().y);
    // Going from (20, -8) to (40, 0) in four updates gives steps of (5, 2).
    captured.Update(50);
    EXPECT_EQ(ka::Fixed(25), m_pAnim->GetPosition().x);
    EXPECT_EQ(ka::Fixed(-6), m_pAnim->GetPosition().y);

    // This overload takes the start (30, 0) directly; eight updates to 70 give steps of 5.
    kafw::TweenAnimToPositionSeqItem given(m_pAnim.get(), ka::Fixed(30), ka::Fixed(0),
                                           ka::Vector2(ka::Fixed(70), ka::Fixed(0)), 400);
    given.Initialize();
    given.Update(50);
    EXPECT_EQ(ka::Fixed(30), m_pAnim->GetPosition().x);
    given.Update(50);
    EXPECT_EQ(ka::Fixed(35), m_pAnim->GetPosition().x);
}

TEST_F(TweenStepsTest, StepRemovedBeforeCompletionLeavesTheLastValue)
{
    {
        // Destroying the sequencer after two updates leaves the second update's 0.875; removal
        // does not write the end alpha.
        kafw::Sequencer sequencer;
        sequencer.AppendItem(new kafw::TweenTileAnimAlphaSeqItem(*m_pAnim, 1.0f, 0.0f, 400, 0, 0));
        sequencer.Update(50);
        sequencer.Update(50);
    }
    EXPECT_EQ(Raw(0.875f), AlphaRaw());
}

}  // namespace
