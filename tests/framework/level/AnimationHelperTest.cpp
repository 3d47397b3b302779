/*
 * Tests kafw::AnimationHelper bound to a character built from a one-sequence "Walk" animation. It
 * covers stored per-animation frame speeds, the playback speed derived from the character's
 * horizontal velocity, and restoring the default speed.
 */
#include "framework/level/AnimationHelper.h"

#include "engine/character/Character.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "tests/support/AgentProbes.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

typedef kafw::AnimationHelper::Fixed Fixed;

class AnimationHelperTest : public animfolder::AnimFolderTest {
protected:
    void SetUp() override
    {
        AnimFolderTest::SetUp();
        ka::TileAnimData* const data = Add("Walker", animfolder::Description({animfolder::Sequence("Walk", 4)}));
        m_pCharacter.reset(new ka::Character(*m_Scene.GetContextPool(), data));
        m_Helper.SetCharacter(m_pCharacter.get());
    }
    void TearDown() override
    {
        m_pCharacter.reset();
        AnimFolderTest::TearDown();
    }

    agenttest::TestScene m_Scene;
    std::unique_ptr<ka::Character> m_pCharacter;
    kafw::AnimationHelper m_Helper;
};

TEST_F(AnimationHelperTest, FrameSpeedsDefaultToOneAndAreReplaced)
{
    std::uint32_t const walk = ka::HashString("Walk");
    // An animation with no stored speed reads 1; adding again for the same hash replaces the speed
    // rather than combining it.
    EXPECT_EQ(m_Helper.GetAnimationFrameSpeed(walk), Fixed(1));
    m_Helper.AddAnimationFrameSpeed(walk, Fixed(2));
    m_Helper.AddAnimationFrameSpeed(walk, Fixed(3));
    EXPECT_EQ(m_Helper.GetAnimationFrameSpeed(walk), Fixed(3));
    EXPECT_EQ(m_Helper.GetAnimationFrameSpeed(ka::HashString("Run")), Fixed(1));
}

TEST_F(AnimationHelperTest, SpeedFollowsTheHorizontalVelocityWithTheFallbackAtRestAndForZeroDivisors)
{
    struct Case {
        char const* what;
        int vx;
        Fixed reference;
        Fixed fallback;
        Fixed expected;
    };
    // Speed is |vx| / reference: 4 / 2 = 2 in either direction, and 6 / 3 = 2 with the fallback
    // unused. The vertical 5 and the third argument 99 never change the result. At rest or with a
    // zero reference the fallback is returned; a zero fallback gives 1.
    Case const cases[] = {
        {"at rest", 0, Fixed(2), Fixed(3), Fixed(3)},
        {"moving right", 4, Fixed(2), Fixed(1), Fixed(2)},
        {"moving left", -4, Fixed(2), Fixed(1), Fixed(2)},
        {"fallback does not scale the ratio", 6, Fixed(3), Fixed(4), Fixed(2)},
        {"zero reference", 4, Fixed(), Fixed(3), Fixed(3)},
        {"zero fallback", 4, Fixed(2), Fixed(), Fixed(1)},
        {"zero both", 4, Fixed(), Fixed(), Fixed(1)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_pCharacter->SetVelocity(ka::Vector2(Fixed(c.vx), Fixed(5)));
        EXPECT_EQ(m_Helper.CalculateAnimSpeed(c.reference, c.fallback, Fixed(99)), c.expected);
    }
}

TEST_F(AnimationHelperTest, WithoutACharacterTheFallbackStandsAndRestoringDoesNothing)
{
    kafw::AnimationHelper bare;
    // Without a character the fallback 5 is returned, and restoring has no character to act on.
    EXPECT_EQ(bare.CalculateAnimSpeed(Fixed(2), Fixed(5), Fixed()), Fixed(5));
    bare.RestoreDefaultAnimSpeed();
}

TEST_F(AnimationHelperTest, RestoringPlaysTheCharactersAnimationAtOne)
{
    m_pCharacter->GetTileAnimation()->SetPlaybackSpeed(Fixed(3));
    m_Helper.RestoreDefaultAnimSpeed();
    EXPECT_EQ(m_pCharacter->GetTileAnimation()->GetPlaybackSpeed(), Fixed(1));
}

}  // namespace
