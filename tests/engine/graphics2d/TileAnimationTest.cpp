/*
 * Checks TileAnimation playback without GL on the PlaybackDescription data, in which "Walk" has
 * eight frames and "Jump" three: start frames, stepping by elapsed time, playback speed and holds,
 * ending and looping, frame callbacks, colour fades, anchors, layers and frame rates. SetUp loads
 * the data and sets 10 frames per second, so each Update of 100 ms is one frame period. Play
 * starts a sequence at a frame and direction, Update advances by elapsed milliseconds, and Hold
 * shows a frame at speed zero; most tests chain these calls and check the frame after each.
 */
#include "engine/graphics2d/TileAnimation.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimData.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/AnimFixture.h"
#include "tests/engine/graphics2d/Printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace animtest {
namespace {

// Raw builds a Fixed from its raw value; Raw(0x8000) is one half, as the colour fade shows.
typedef ka::TileAnimation::Fixed Fixed;

Fixed Raw(std::int32_t raw)
{
    return Fixed::FromRaw(raw);
}

// Playback without GL: the data of PlaybackDescription.
class TileAnimationTest : public AnimFixture {
protected:
    void SetUp() override
    {
        AnimFixture::SetUp();
        Write("Player", PlaybackDescription());
        m_pData = Load("Player");
        ASSERT_TRUE(m_pData->HasTexels());
        m_pAnim.reset(m_pData->CreateCellAnimation());
        m_pAnim->SetFramesPerSecond(Fixed(10));  // 100-ms frames
    }
    void TearDown() override
    {
        m_pAnim.reset();
        m_pData.reset();
        AnimFixture::TearDown();
    }

    std::unique_ptr<ka::TileAnimData> m_pData;
    std::unique_ptr<ka::TileAnimation> m_pAnim;
};

TEST_F(TileAnimationTest, StartsOnTheFirstFrameOfTheFirstSequenceWithDefaults)
{
    ka::TileAnimation& anim = *m_pAnim;
    EXPECT_EQ(0u, anim.GetCurrentSequenceIndex());
    EXPECT_EQ(0u, anim.GetCurrentFrame());
    EXPECT_EQ(8u, anim.GetTotalFrames());
    EXPECT_TRUE(anim.m_bVisible);
    EXPECT_FALSE(anim.m_bLooping);
    EXPECT_TRUE(anim.m_bTexelInset);
    EXPECT_TRUE(anim.GetRelativeLayering());
    EXPECT_TRUE(anim.IsPlaybackForward());
    EXPECT_EQ(Fixed(1), anim.GetAlpha());
    EXPECT_EQ(ka::Vector3(Fixed(1), Fixed(1), Fixed(1)), anim.GetModulationColor());
    EXPECT_EQ(ka::Vector3(), anim.GetPosition());
    EXPECT_EQ(0u, anim.GetCallback(kCallbackStep)) << "no sequence started, no callbacks";
    // The animation serves as its own AnimInfo.
    EXPECT_EQ(static_cast<ka::AnimInfo*>(&anim), anim.GetAnimInfo());
    EXPECT_EQ(m_pData.get(), anim.GetTileAnimData());
}

TEST_F(TileAnimationTest, StartFrameCountsBackFromTheEndWhenNegative)
{
    struct Case {
        std::int32_t start;
        std::uint16_t frame;
        bool forward;
    };
    // Worked: with 8 frames a start of 10 wraps to 2; a negative start plays backward from 8 +
    // start, so -1 gives 7 and -8 gives 0, and -9 and -16 wrap the same way to 7 and 0.
    Case const cases[] = {{0, 0, true},   {7, 7, true},   {10, 2, true},  {-1, 7, false},
                          {-3, 5, false}, {-8, 0, false}, {-9, 7, false}, {-16, 0, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.start);
        m_pAnim->Play(kSeqWalk, c.start);
        EXPECT_EQ(c.frame, m_pAnim->GetCurrentFrame());
        EXPECT_EQ(c.forward, m_pAnim->IsPlaybackForward());
        EXPECT_EQ(kSeqWalk, m_pAnim->m_uCurrentSequenceHash);
        EXPECT_FALSE(m_pAnim->IsAnimEnded());
    }
    // Stepping follows the direction.
    m_pAnim->Play(kSeqWalk, -1);
    // Backward from frame 7, one period steps to 6.
    m_pAnim->Update(100);
    EXPECT_EQ(6u, m_pAnim->GetCurrentFrame());
}

TEST_F(TileAnimationTest, StepsAtMostOneFramePerUpdateKeepingTheRemainder)
{
    struct Case {
        char const* what;
        std::vector<std::uint32_t> updates;
        std::vector<std::uint16_t> frames;  // after each update
    };
    // Worked: 530 ms steps once and keeps only 30 ms, the part beyond whole periods, so 60 more
    // make 90 and wait, and 10 more reach 100 and step.
    Case const cases[] = {
        {"a period steps once", {100, 100}, {1, 2}},
        {"shorter updates add up", {40, 40, 40}, {0, 0, 1}},
        {"five periods step once and keep the remainder", {530, 60, 10}, {1, 1, 2}},
        {"one short of a period waits", {99, 1}, {0, 1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Play restarts at frame 0 with no time carried over; the third case would step early if
        // the previous case's 20 ms were kept.
        m_pAnim->Play(kSeqWalk, 0);
        std::vector<std::uint16_t> frames;
        for (std::uint32_t ms : c.updates) {
            m_pAnim->Update(ms);
            frames.push_back(m_pAnim->GetCurrentFrame());
        }
        EXPECT_EQ(c.frames, frames);
    }
}

TEST_F(TileAnimationTest, PlaybackSpeedScalesTimeAndZeroHolds)
{
    // Half speed: each 100 ms counts as 50, so the second update completes a period.
    m_pAnim->SetPlaybackSpeed(Raw(0x8000));
    m_pAnim->Play(kSeqWalk, 0);
    m_pAnim->Update(100);
    EXPECT_EQ(0u, m_pAnim->GetCurrentFrame());
    m_pAnim->Update(100);
    EXPECT_EQ(1u, m_pAnim->GetCurrentFrame());

    // Hold with sequence, frame and both flips shows that frame at speed zero.
    m_pAnim->Hold(kSeqJump, 1, false, false);
    EXPECT_EQ(1u, m_pAnim->GetCurrentFrame());
    EXPECT_EQ(Fixed(), m_pAnim->GetCurrentSpeed());
    m_pAnim->Update(1000);
    EXPECT_EQ(1u, m_pAnim->GetCurrentFrame());
    // Play restores the playback speed.
    m_pAnim->Play(kSeqJump, 0);
    EXPECT_EQ(Raw(0x8000), m_pAnim->GetCurrentSpeed());
}

TEST_F(TileAnimationTest, NonLoopingSequenceEndsOnItsLastShownFrame)
{
    struct Case {
        std::int32_t start;
        bool looping;
        std::vector<std::uint16_t> frames;
        std::vector<bool> ended;
    };
    // "Jump" has 3 frames; one update of 100 ms each.
    Case const cases[] = {
        {0, false, {1, 2, 2, 2}, {false, false, true, true}},
        {-1, false, {1, 0, 0}, {false, false, true}},
        {0, true, {1, 2, 0, 1}, {false, false, false, false}},
        {-1, true, {1, 0, 2}, {false, false, false}},
    };
    // Worked: forward from 0 without looping the frames go 1, 2, then stay at 2; ended is set on
    // the update that finds no next frame, not on reaching 2. Looping wraps 2 to 0 forward and 0
    // to 2 backward, and never ends.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.start);
        SCOPED_TRACE(c.looping);
        m_pAnim->m_bLooping = c.looping;
        m_pAnim->Play(kSeqJump, c.start);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            m_pAnim->Update(100);
            EXPECT_EQ(c.frames[i], m_pAnim->GetCurrentFrame()) << "update " << i;
            EXPECT_EQ(c.ended[i], m_pAnim->IsAnimEnded()) << "update " << i;
        }
    }
    // A frame change clears ended.
    m_pAnim->m_bLooping = false;
    m_pAnim->Play(kSeqJump, -1);
    m_pAnim->Update(100);
    m_pAnim->Update(100);
    m_pAnim->Update(100);
    ASSERT_TRUE(m_pAnim->IsAnimEnded());
    m_pAnim->RestartAnimation();
    EXPECT_FALSE(m_pAnim->IsAnimEnded());
}

TEST_F(TileAnimationTest, CallbacksReportTheValueOfTheFrameShown)
{
    ka::TileAnimation& anim = *m_pAnim;
    // Each frame's callback value is posted when the frame is shown: frame 0 gives 1, frame 1
    // gives 0, frame 2 gives 3.
    anim.Play(kSeqWalk, 0);
    EXPECT_EQ(1u, anim.GetCallback(kCallbackStep));
    // A name the sequence has no callback for reads 0.
    EXPECT_EQ(0u, anim.GetCallback(ka::HashString("Other")));
    anim.Update(100);
    EXPECT_EQ(0u, anim.GetCallback(kCallbackStep));
    anim.Update(100);
    EXPECT_EQ(3u, anim.GetCallback(kCallbackStep));
    anim.ClearPendingCallback(kCallbackStep);
    EXPECT_EQ(0u, anim.GetCallback(kCallbackStep)) << "reported once";
    anim.Update(50);
    EXPECT_EQ(0u, anim.GetCallback(kCallbackStep)) << "not refilled without a frame change";
    // A sequence without callbacks empties the slots.
    anim.Play(kSeqJump, 0);
    EXPECT_EQ(0u, anim.GetCallback(kCallbackStep));
}

TEST_F(TileAnimationTest, HeldAnimationReportsNoCallbacksUntilItPlaysOn)
{
    ka::TileAnimation& anim = *m_pAnim;
    // Holding on frame 2 posts no callback, and 500 ms at speed zero do not move the frame.
    anim.Hold(kSeqWalk, 2, false, false);
    EXPECT_EQ(0u, anim.GetCallback(kCallbackStep));
    anim.Update(500);
    EXPECT_EQ(2u, anim.GetCurrentFrame());
    // Speed 1 resumes stepping from frame 2; frame 4's value, 5, is posted when that frame is
    // shown.
    anim.SetPlaybackSpeed(Fixed(1));
    anim.Update(100);
    EXPECT_EQ(3u, anim.GetCurrentFrame());
    anim.Update(100);
    EXPECT_EQ(5u, anim.GetCallback(kCallbackStep));
}

TEST_F(TileAnimationTest, LoopingOneFrameSequenceReportsItsCallbackEveryPeriod)
{
    testsupport::AnimDescription description = PlaybackDescription(1);
    Write("Single", description);
    auto data = Load("Single");
    std::unique_ptr<ka::TileAnimation> anim(data->CreateCellAnimation());
    anim->SetFramesPerSecond(Fixed(10));
    anim->m_bLooping = true;
    anim->Play(kSeqWalk, 0);
    // Looping back onto the same frame counts as a new showing: after 60 ms nothing is posted, and
    // the 40 ms that complete the period post the value again.
    for (int period = 0; period < 3; ++period) {
        SCOPED_TRACE(period);
        EXPECT_EQ(1u, anim->GetCallback(kCallbackStep));
        anim->ClearPendingCallback(kCallbackStep);
        anim->Update(60);
        EXPECT_EQ(0u, anim->GetCallback(kCallbackStep));
        anim->Update(40);
    }
}

TEST_F(TileAnimationTest, HoldFormsKeepOrGiveTheFlips)
{
    ka::TileAnimation& anim = *m_pAnim;
    // The two flags of Play set the horizontal and vertical flips.
    anim.Play(kSeqWalk, 4, true, false);
    EXPECT_TRUE(anim.GetHFlip());
    EXPECT_FALSE(anim.GetVFlip());
    // Hold with only flips keeps sequence and frame and sets both flips as given.
    anim.Hold(false, true);
    EXPECT_EQ(4u, anim.GetCurrentFrame());
    EXPECT_FALSE(anim.GetHFlip());
    EXPECT_TRUE(anim.GetVFlip());
    // Hold with only a sequence starts it at frame 0, keeps the flips and sets speed zero.
    anim.Hold(kSeqJump);
    EXPECT_EQ(kSeqJump, anim.m_uCurrentSequenceHash);
    EXPECT_EQ(0u, anim.GetCurrentFrame());
    EXPECT_TRUE(anim.GetVFlip());
    EXPECT_EQ(Fixed(), anim.GetCurrentSpeed());
}

TEST_F(TileAnimationTest, MissingSequencePlaysTheFirstAndKeepsTheName)
{
    std::uint32_t const missing = ka::HashString("Swim");
    // Cleared so CountLines counts only lines this test logs.
    PlatformControl::ClearDebugLines();
    m_pAnim->Play(kSeqJump, 0);
    // A missing hash falls back on sequence index 0 at the frame asked for, keeps the missing hash
    // in m_uCurrentSequenceHash and logs a debug line naming it.
    m_pAnim->Play(missing, 2);
    EXPECT_EQ(0u, m_pAnim->GetCurrentSequenceIndex());
    EXPECT_EQ(2u, m_pAnim->GetCurrentFrame());
    EXPECT_EQ(missing, m_pAnim->m_uCurrentSequenceHash);
    EXPECT_GE(CountLines("Couldn't find sequence index by name: " + std::to_string(missing)), 1);
    EXPECT_FALSE(m_pAnim->HasSequence(missing));
    EXPECT_TRUE(m_pAnim->HasSequence(kSeqJump));
}

TEST_F(TileAnimationTest, ColourFadeRunsOverElapsedTimeEvenWhileHeld)
{
    ka::TileAnimation& anim = *m_pAnim;
    ka::Vector3 const red(Fixed(1), Fixed(), Fixed());
    ka::Vector3 const blue(Fixed(), Fixed(), Fixed(1));
    anim.Hold(kSeqWalk);
    anim.ModulateColor(red, blue, 100);
    std::vector<ka::Vector3> seen;
    // Worked: the first 50 ms update still reads red, the second gives half of each, and from the
    // third on the colour is blue.
    for (int i = 0; i < 4; ++i) {
        anim.Update(50);
        seen.push_back(anim.GetModulationColor());
    }
    ka::Vector3 const half(Raw(0x8000), Fixed(), Raw(0x8000));
    EXPECT_EQ((std::vector<ka::Vector3>{red, half, blue, blue}), seen);

    // Duration 0 changes nothing.
    anim.SetModulationColor(red);
    anim.ModulateColor(blue, blue, 0);
    anim.Update(50);
    EXPECT_EQ(red, anim.GetModulationColor());
}

TEST_F(TileAnimationTest, AnchorPlacesItsPointOnThePositionWhicheverWayTheAnimationFaces)
{
    ka::TileAnimation& anim = *m_pAnim;
    anim.Play(kSeqWalk, 0);  // "Origin" is (10, 0) on frame 0
    // z 4 passes through to the world position unchanged.
    anim.SetPosition(Fixed(100), Fixed(50), Fixed(4));
    anim.SetAnchor(kPointOrigin);
    ASSERT_TRUE(anim.IsAnchorEnabled());
    // The position (100, 50) less Origin (10, 0) of frame 0.
    EXPECT_EQ(ka::Vector3(Fixed(90), Fixed(50), Fixed(4)), anim.GetWorldPosition());
    // A local point at x 20 lands at 110, flipped at 90; the anchor stays put.
    ka::Vector3 const local(Fixed(20), Fixed(), Fixed());
    EXPECT_EQ(Fixed(110), anim.VectorAnimationSpaceToWorld(local, -1).x);
    EXPECT_EQ(Fixed(100), anim.GetPoint(kPointOrigin, -1, ka::AnimInfo::kCurrentSequence).x);
    anim.SetHFlip(true);
    // Flipped, the anchor offset is added instead, 100 + 10, and local 20 lands at 110 - 20.
    EXPECT_EQ(Fixed(110), anim.GetWorldPosition().x);
    EXPECT_EQ(Fixed(90), anim.VectorAnimationSpaceToWorld(local, -1).x);
    EXPECT_EQ(Fixed(100), anim.GetPoint(kPointOrigin, -1, ka::AnimInfo::kCurrentSequence).x);
    // The anchor point moves per frame: (11, -1) on frame 1.
    anim.SetHFlip(false);
    anim.Update(100);
    // Frame 1's Origin is (11, -1): 100 - 11 and 50 + 1.
    EXPECT_EQ(ka::Vector3(Fixed(89), Fixed(51), Fixed(4)), anim.GetWorldPosition());
    // Off: the world position is the position.
    anim.SetAnchorEnabled(false);
    EXPECT_EQ(anim.GetPosition(), anim.GetWorldPosition());
    anim.SetAnchorEnabled(true);
    EXPECT_TRUE(anim.IsAnchorEnabled());
}

TEST_F(TileAnimationTest, AnchorNeedsANameTheSequenceHas)
{
    ka::TileAnimation& anim = *m_pAnim;
    anim.SetPosition(Fixed(100), Fixed(50));
    anim.SetAnchorEnabled(true);
    EXPECT_FALSE(anim.IsAnchorEnabled()) << "no anchor name yet";
    anim.Play(kSeqJump, 0);  // "Jump" has no "Origin"
    // SetAnchor checks the name against the current sequence, so on Jump the anchor stays off and
    // its hash 0.
    anim.SetAnchor(kPointOrigin);
    EXPECT_FALSE(anim.IsAnchorEnabled());
    EXPECT_EQ(0u, anim.GetAnchorHash());
    // A name set alone waits for the next sequence start.
    anim.Play(kSeqWalk, 0);
    anim.SetAnchorHash(kPointOrigin);
    anim.SetAnchorEnabled(true);
    EXPECT_EQ(Fixed(100), anim.GetWorldPosition().x) << "no anchor series until a sequence starts";
    // The second Play picks up the hash; the position is set again before the world position is
    // read.
    anim.Play(kSeqWalk, 0);
    anim.SetPosition(Fixed(100), Fixed(50));
    EXPECT_EQ(Fixed(90), anim.GetWorldPosition().x);
}

TEST_F(TileAnimationTest, LayersAreFoundByNameAndUnknownNamesIgnored)
{
    ka::TileAnimation& anim = *m_pAnim;
    // PlaybackDescription has a Body layer only.
    EXPECT_TRUE(anim.AnimationHasLayer(kLayerBody));
    EXPECT_FALSE(anim.AnimationHasLayer(kLayerHat));
    EXPECT_TRUE(anim.GetLayerEnabled(kLayerBody));
    EXPECT_EQ(Fixed(), anim.GetLayerDepth(kLayerBody));
    EXPECT_EQ(Fixed(1), anim.GetLayerAlpha(kLayerBody));
    anim.SetLayerEnabled(kLayerBody, false);
    anim.SetLayerDepth(kLayerBody, Fixed(3));
    anim.SetLayerAlpha(kLayerBody, Raw(0x8000));
    EXPECT_FALSE(anim.GetLayerEnabled(kLayerBody));
    EXPECT_EQ(Fixed(3), anim.GetLayerDepth(kLayerBody));
    EXPECT_EQ(Raw(0x8000), anim.GetLayerAlpha(kLayerBody));

    // Setters given an unknown layer name change nothing.
    anim.SetLayerEnabled(kLayerHat, true);
    anim.SetLayerDepth(kLayerHat, Fixed(1));
    anim.SetLayerAlpha(kLayerHat, Fixed(1));
    EXPECT_FALSE(anim.GetLayerEnabled(kLayerHat));
    // Getters for an unknown layer return 0x7FFFFFFF raw for depth and alpha.
    EXPECT_EQ(Raw(0x7FFFFFFF), anim.GetLayerDepth(kLayerHat));
    EXPECT_EQ(Raw(0x7FFFFFFF), anim.GetLayerAlpha(kLayerHat));
    anim.EnableZFlip(kLayerBody, true);
    EXPECT_FALSE(anim.IsZFlipEnabled(kLayerBody));
}

TEST_F(TileAnimationTest, FrameRateComesFromTheClassDefaultAtConstruction)
{
    EXPECT_EQ(Fixed(12), ka::TileAnimation::DefaultFPS);
    std::unique_ptr<ka::TileAnimation> twelve(m_pData->CreateCellAnimation());
    EXPECT_EQ(Fixed(12), twelve->GetFramesPerSecond());
    // The period in milliseconds, 1000 / 12, about 83.3.
    EXPECT_EQ(Fixed(1000) / Fixed(12), twelve->GetFramePeriod());

    // The class default is read at construction; restoring 12 right away keeps it for later tests
    // and leaves the animation made before at 12.
    ka::TileAnimation::SetDefaultFramesPerSecond(Fixed(20));
    std::unique_ptr<ka::TileAnimation> twenty(m_pData->CreateCellAnimation());
    ka::TileAnimation::SetDefaultFramesPerSecond(Fixed(12));
    EXPECT_EQ(Fixed(20), twenty->GetFramesPerSecond());
    EXPECT_EQ(Fixed(12), twelve->GetFramesPerSecond());
    twenty->Play(kSeqWalk, 0);
    // At 20 per second the period is 50 ms, so 50 ms step once.
    twenty->Update(50);
    EXPECT_EQ(1u, twenty->GetCurrentFrame());

    // A rate of 0 or below never steps.
    for (std::int32_t rate : {0, -0x10000, 1}) {
        SCOPED_TRACE(rate);
        twenty->SetFramesPerSecond(Raw(rate));
        twenty->Play(kSeqWalk, 0);
        twenty->Update(1000);
        EXPECT_EQ(0u, twenty->GetCurrentFrame());
    }
}

TEST_F(TileAnimationTest, SetCurrentFrameStaysInsideTheSequence)
{
    m_pAnim->Play(kSeqJump, 0);
    // Jump's frames are 0 to 2; 40 is out of range and leaves frame 2 shown.
    m_pAnim->SetCurrentFrame(2);
    EXPECT_EQ(2u, m_pAnim->GetCurrentFrame());
    m_pAnim->SetCurrentFrame(40);
    EXPECT_EQ(2u, m_pAnim->GetCurrentFrame());
}

TEST_F(TileAnimationTest, AnimationOfDataThatFailedToLoadPlaysSafely)
{
    // Data constructed directly rather than through Load; the animation then has no frames and no
    // frame holder, and every call below must return without effect.
    ka::TileAnimData nothing("Nothing", false, false);
    ka::TileAnimation anim(&nothing);
    anim.Play(kSeqWalk, -1);
    anim.Update(1000);
    anim.SetAnchor(kPointOrigin);
    EXPECT_EQ(0u, anim.GetCurrentFrame());
    EXPECT_EQ(0u, anim.GetTotalFrames());
    EXPECT_EQ(ka::Rectangle(), anim.GetRect(ka::AnimInfo::kBoundsRect, -1, ka::AnimInfo::kCurrentSequence));
    EXPECT_EQ(nullptr, anim.GetFrameHolder());
    // Runs with no frame holder at all.
    anim.UnloadOffscreenResources();
}

}  // namespace
}  // namespace animtest
