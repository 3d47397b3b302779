/*
 * Tests kafw::SyncAnimPlayer, which drives a ka::TileAnimation through a list of sequence hashes
 * using the time passed to Update. At 12 frames a second, the fixture's six-, three- and
 * zero-frame sequences last 499, 249 and 0 ms. The frame shown is frames × elapsed / duration,
 * rounded down. The tests follow one sequence ending and the next starting, the last frame held
 * after the end, a looping restart, Stop, and lists whose sequence has no duration ending play.
 */
#include "framework/level/SyncAnimPlayer.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

typedef kafw::SyncAnimPlayer::Fixed Fixed;

std::uint32_t const kSix = ka::HashString("Six");
std::uint32_t const kThree = ka::HashString("Three");
std::uint32_t const kEmpty = ka::HashString("Empty");
std::uint32_t const kUnknown = ka::HashString("Unknown");

class SyncAnimPlayerTest : public animfolder::AnimFolderTest {
protected:
    void SetUp() override
    {
        AnimFolderTest::SetUp();
        // The default rate is set before the animation is built from the data added below.
        ka::TileAnimation::SetDefaultFramesPerSecond(Fixed(12));
        ka::TileAnimData* const data =
            Add("Synced", animfolder::Description({animfolder::Sequence("Six", 6), animfolder::Sequence("Three", 3),
                                                   animfolder::Sequence("Empty", 0)}));
        m_pAnimation.reset(new ka::TileAnimation(data));
    }
    void TearDown() override
    {
        m_pAnimation.reset();
        AnimFolderTest::TearDown();
    }

    // These read the animation directly, because the player's effect shows only in the animation's
    // current sequence and frame.
    std::uint32_t Sequence() const { return m_pAnimation->m_uCurrentSequenceHash; }
    std::uint32_t Frame() const { return m_pAnimation->GetCurrentFrame(); }

    std::unique_ptr<ka::TileAnimation> m_pAnimation;
};

TEST_F(SyncAnimPlayerTest, SixFramesAtTwelveASecondLast499MsAndThenTheNextSequenceStarts)
{
    kafw::SyncAnimPlayer player;
    player.Play(m_pAnimation.get(), {kSix, kThree});
    EXPECT_EQ(player.GetSequenceDuration(), 499u);

    player.Update(250u);  // 6 x 250 / 499: frame 3
    EXPECT_EQ(Sequence(), kSix);
    EXPECT_EQ(Frame(), 3u);
    // Elapsed is now 498 ms, and 6 × 498 / 499 = 5.99, so frame 5 of Six.
    player.Update(248u);
    EXPECT_EQ(Sequence(), kSix);
    EXPECT_EQ(Frame(), 5u);
    // One more ms reaches Six's full 499 ms, so the player moves to index 1 with elapsed reset to
    // 0 and shows frame 0 of Three.
    player.Update(1u);
    EXPECT_EQ(player.GetSequenceIndex(), 1u);
    EXPECT_EQ(player.GetElapsedMs(), 0u);
    EXPECT_EQ(Sequence(), kThree);
    EXPECT_EQ(Frame(), 0u);
}

TEST_F(SyncAnimPlayerTest, TheFrameComesFromTheGivenTimeWithTheFlipsKept)
{
    m_pAnimation->SetHFlip(true);
    kafw::SyncAnimPlayer player;
    player.Play(m_pAnimation.get(), {kThree});
    player.Update(125u);  // 3 x 125 / 249
    EXPECT_EQ(Frame(), 1u);
    // Setting the frame from the player leaves the flip flags as they were.
    EXPECT_TRUE(m_pAnimation->GetHFlip());
    EXPECT_FALSE(m_pAnimation->GetVFlip());
}

TEST_F(SyncAnimPlayerTest, AtTheEndOfTheLastSequenceTheAnimationRestsOnItsLastFrame)
{
    kafw::SyncAnimPlayer player;
    player.Play(m_pAnimation.get(), {kSix, kThree});
    // 499 ms ends Six, then 249 ms ends Three, the last entry, so play stops on frame 2, Three's
    // last.
    player.Update(499u);
    player.Update(249u);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetSequenceIndex(), 1u);
    EXPECT_EQ(Sequence(), kThree);
    EXPECT_EQ(Frame(), 2u);

    // Once stopped, Update neither changes a frame set by hand nor counts time.
    m_pAnimation->SetCurrentFrame(0u);
    player.Update(100u);
    EXPECT_EQ(Frame(), 0u);
    EXPECT_EQ(player.GetElapsedMs(), 0u);
}

TEST_F(SyncAnimPlayerTest, ALoopingAnimationStartsTheSameSequenceOver)
{
    // With looping set, the end of a sequence restarts that same entry instead of moving to the
    // next.
    m_pAnimation->m_bLooping = true;
    kafw::SyncAnimPlayer player;
    player.Play(m_pAnimation.get(), {kThree, kSix});
    // 249 ms ends Three and the 100 ms left over carry into the restart: 3 × 100 / 249 rounds down
    // to frame 1.
    player.Update(249u + 100u);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.GetSequenceIndex(), 0u);
    EXPECT_EQ(player.GetElapsedMs(), 100u);
    EXPECT_EQ(Sequence(), kThree);
    EXPECT_EQ(Frame(), 1u);
}

TEST_F(SyncAnimPlayerTest, PlayWithoutAnAnimationKeepsTheListAndDoesNotPlay)
{
    kafw::SyncAnimPlayer player;
    player.Play(nullptr, {kSix, kThree});
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetSequences().size(), 2u);
    // With no animation, there is no sequence whose frames could be counted.
    EXPECT_EQ(player.GetSequenceFrameCount(), 0u);
    player.Update(100u);
    EXPECT_EQ(player.GetElapsedMs(), 0u);
}

TEST_F(SyncAnimPlayerTest, ASequenceOfNoTimeStopsThePlayingInsteadOfDividing)
{
    struct Case {
        char const* what;
        std::vector<std::uint32_t> list;
        std::uint32_t firstUpdate;
    };
    // Each case reaches a sequence lasting 0 ms: one with no frames, a name the animation lacks,
    // or no entry at all. In the last case, 260 ms runs past Three's 249 ms into Empty. The frame
    // formula would divide by that duration, so play is expected to stop instead.
    Case const cases[] = {
        {"no frames", {kEmpty}, 10u},
        {"unknown name", {kUnknown}, 10u},
        {"empty list", {}, 10u},
        {"no frames next", {kThree, kEmpty}, 260u},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        kafw::SyncAnimPlayer player;
        player.Play(m_pAnimation.get(), c.list);
        player.Update(c.firstUpdate);
        EXPECT_FALSE(player.IsPlaying());
        // A further Update after stopping must not fail.
        player.Update(10u);
    }
}

TEST_F(SyncAnimPlayerTest, StopReturnsToTheFirstEntry)
{
    kafw::SyncAnimPlayer player;
    player.Play(m_pAnimation.get(), {kThree, kSix});
    // 300 ms is past Three's 249 ms, so Stop comes partway into Six.
    player.Update(300u);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetSequenceIndex(), 0u);
    EXPECT_EQ(player.GetElapsedMs(), 0u);
}

}  // namespace
