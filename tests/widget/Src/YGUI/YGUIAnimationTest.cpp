// GUI key-frame animations: the 4.12 clock, interpolation between key frames,
// the end of a set, and which set an animation plays.
#include "tests/widget/Src/YGUI/YGUITestSupport.h"

#include <gtest/gtest.h>

namespace {

using yguitest::MakeAnimation;
using yguitest::MakeSet;

// Values are 4.12 fixed point, where 4096 = 1.0. For example, 0.1 becomes 409.6 and rounds to 410,
// -0.3 becomes -1228.8 and rounds to -1229, and 1e30 saturates at INT32_MAX.
TEST(YGUIFixedPoint, DecimalsRoundHalfAwayFromZero)
{
    struct Case {
        double value;
        std::int32_t expected;
    } const cases[] = {
        {0.5, 2048}, {1.0, 4096}, {-0.3, -1229}, {0.1, 410}, {0.0, 0}, {-1.0, -4096}, {1e30, INT32_MAX},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(yguifx::FromDecimal(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(yguifx::Mul(-100, 8192), -200);  // negative products floor
    EXPECT_EQ(yguifx::Mul(-1, 2048), 0);
}

TEST(YGUIAnimeSetTest, RunsKeyFramesAndEndsAtTheLast)
{
    // Keys at 0, 0.5 and 1.0 s with x 0, 100 and 300. Only the last key has scale 2.0. The
    // duration is 1.0 s = 4096.
    YGUIAnimeSet* set = MakeSet("in", {{0.0f, 0}, {0.5f, 100}, {1.0f, 300, 0, 2.0f}});
    set->PlayAnime();
    EXPECT_EQ(set->GetDuration(), 4096);

    set->Update(0.25f);
    EXPECT_EQ(set->GetClock(), 1024);
    EXPECT_EQ(set->GetCurrentFrame().mX, 50);
    set->Update(0.25f);
    EXPECT_EQ(set->GetClock(), 2048);
    EXPECT_EQ(set->GetCurrentFrame().mX, 100);  // second interval, fraction 0
    EXPECT_EQ(set->GetCurrentFrame().mScaleX, 4096);
    set->Update(0.25f);
    EXPECT_EQ(set->GetClock(), 3072);
    // Clock 3072 is halfway through the second interval, so x = 100 + 200 / 2 and scale = 4096 +
    // 2048 = 6144.
    EXPECT_EQ(set->GetCurrentFrame().mX, 200);
    EXPECT_EQ(set->GetCurrentFrame().mScaleX, 6144);
    EXPECT_FALSE(set->IsAnimeFinished());

    set->Update(0.25f);
    // Reaching the last key ends the set, returns the clock to 0 and leaves the frame on that key.
    EXPECT_TRUE(set->IsAnimeFinished());
    EXPECT_EQ(set->GetClock(), 0);
    EXPECT_EQ(set->GetCurrentFrame().mX, 300);
    EXPECT_EQ(set->GetCurrentFrame().mTime, 4096);  // the whole last key is copied

    set->Destroy();
    delete set;
}

TEST(YGUIAnimeSetTest, UpdateOfExactlyTheRemainingTimeEndsIt)
{
    // Two steps of 0.5 s reach the 1.0-s duration exactly, and that counts as the end.
    YGUIAnimeSet* set = MakeSet("", {{0.0f, 0}, {1.0f, 10}});
    set->PlayAnime();
    set->Update(0.5f);
    EXPECT_FALSE(set->IsAnimeFinished());
    set->Update(0.5f);
    EXPECT_TRUE(set->IsAnimeFinished());
    EXPECT_EQ(set->GetCurrentFrame().mX, 10);
    set->Destroy();
    delete set;
}

TEST(YGUIAnimeSetTest, FirstKeyHoldsUntilItsTime)
{
    // The first key sits at 0.5 s with opacity 0, and before that time its values hold unchanged.
    YGUIAnimeSet* set = MakeSet("", {{0.5f, 40, 0, 1.0f, 1.0f, 0.0f}, {1.0f, 80}});
    set->PlayAnime();
    set->Update(0.25f);
    EXPECT_EQ(set->GetCurrentFrame().mX, 40);
    EXPECT_EQ(set->GetCurrentFrame().mOpacity, 0);
    set->Update(0.5f);  // clock 0.75: halfway into the interval
    // At 0.75 s the fraction is (0.75 - 0.5) / (1.0 - 0.5) = 0.5, giving x 60 and an opacity
    // halfway from 0 to 4096.
    EXPECT_EQ(set->GetCurrentFrame().mX, 60);
    EXPECT_EQ(set->GetCurrentFrame().mOpacity, 2048);
    set->Destroy();
    delete set;
}

TEST(YGUIAnimeSetTest, KeysOutOfOrderUseTheFirstLaterStoredKey)
{
    // Stored 0, 1.0, 0.5: at 0.25 the interval is keys 0 and 1 (times 0 and 1.0).
    YGUIAnimeSet* set = MakeSet("", {{0.0f, 0}, {1.0f, 400}, {0.5f, 1000}});
    set->PlayAnime();
    set->Update(0.25f);
    // x = 0.25 x 400 = 100, interpolated across keys 0 and 1.
    EXPECT_EQ(set->GetCurrentFrame().mX, 100);
    set->Destroy();
    delete set;
}

TEST(YGUIAnimeSetTest, DurationNeverShrinksAndTableCapacityHolds)
{
    // A table with capacity 1, so the second AddKeyFrame is refused.
    YGUIAnimeSet set(1);
    set.Initialize();
    YGUIAnimeFrame* first = new YGUIAnimeFrame;
    first->mTime = 4096;
    ASSERT_TRUE(set.AddKeyFrame(first));
    YGUIAnimeFrame extra;
    EXPECT_FALSE(set.AddKeyFrame(&extra));  // full: not taken
    set.PlayAnime();
    set.StopAnime();
    first->mTime = 1024;
    set.PlayAnime();
    // The duration found at the first play, 4096, stays the same after the key moves to 1024 and
    // the set plays again.
    EXPECT_EQ(set.GetDuration(), 4096);
    set.Destroy();
}

TEST(YGUIAnimationTest, PlaysByNameOneSetAtATime)
{
    // Sets are found by exact, case-sensitive name. While one set runs another cannot start, and a
    // set that has ended stays current with its last frame.
    YGUIAnimation* animation = MakeAnimation({MakeSet("in", {{0.0f, 0}, {0.5f, 10}}), MakeSet("loop", {{0.0f, 5}})});
    EXPECT_FALSE(animation->PlayAnime("nothing"));
    EXPECT_EQ(animation->GetCurrentAnimeIndex(), 0);
    EXPECT_TRUE(animation->IsAnimationExist("loop"));
    EXPECT_FALSE(animation->IsAnimationExist("Loop"));

    ASSERT_TRUE(animation->PlayAnime("in"));
    EXPECT_FALSE(animation->PlayAnime("loop"));  // "in" keeps running
    EXPECT_EQ(animation->GetCurrentAnimeIndex(), 0);
    animation->Update(0.25f);
    EXPECT_FALSE(animation->IsAnimeFinished());
    animation->Update(0.25f);
    EXPECT_TRUE(animation->IsAnimeFinished());
    EXPECT_EQ(animation->GetCurrentAnimeSet()->GetCurrentFrame().mX, 10);  // stays on the ended set

    ASSERT_TRUE(animation->PlayAnime("loop"));
    EXPECT_EQ(animation->GetCurrentAnimeIndex(), 1);
    animation->StopAnime();
    EXPECT_TRUE(animation->IsAnimeFinished());
    // Stopping ends the set with the frame of its single key, x 5.
    EXPECT_EQ(animation->GetCurrentAnimeSet()->GetCurrentFrame().mX, 5);
    DestroyAndDelete(animation);
}

TEST(YGUIAnimationTest, WithoutSetsNothingPlays)
{
    // With no sets added no name plays, not even the empty one, and there is no current set.
    YGUIAnimation animation(2);
    animation.Initialize();
    EXPECT_FALSE(animation.PlayAnime(""));
    EXPECT_EQ(animation.GetCurrentAnimeSet(), nullptr);
    EXPECT_FALSE(animation.IsAnimationExist(""));
    animation.Destroy();
}

}  // namespace
