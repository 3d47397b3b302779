/*
 * Tests the framework's sound rules against a SoundManager built by the fixture: first each rule's
 * selector fields, then how each installed rule changes what Play does. Install creates and
 * registers rules, and TearDown removes them from the manager before the fixture tears the manager
 * down. NarratorTest adds background music and a playing category 0 effect so that the ducking
 * rules have something to act on.
 */
#include "framework/app/DuckMusicForNarratorSoundRule.h"
#include "framework/app/DuckMusicIfNarratorPlayingSoundRule.h"
#include "framework/app/FrameworkSoundType.h"
#include "framework/app/OverrideAnyWithLowestVolumeSoundRule.h"
#include "framework/app/OverrideSameWithLowestVolumeSoundRule.h"
#include "framework/app/PlayerDeathSoundRule.h"
#include "framework/app/RestoreMusicAfterNarratorSoundRule.h"
#include "framework/app/VaryEnemySoundsSoundRule.h"

#include "engine/sound/StreamingSound.h"
#include "tests/support/SoundManagerFixture.h"
#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace kafw;
using Sounds = std::vector<ka::Sound*>;
const std::uint32_t kAny = ka::SoundRule::kAny;

class SoundRulesTest : public soundtest::SoundManagerFixture {
protected:
    void SetUp() override
    {
        SoundManagerFixture::SetUp();
        WriteWave("Boop.wav", 32000);
    }
    void TearDown() override
    {
        // Rules leave the manager before the base TearDown; m_Owned frees them only later, when
        // the fixture object is destroyed.
        for (ka::SoundRule* rule : m_Rules) {
            Manager().RemoveRule(rule);
        }
        SoundManagerFixture::TearDown();
    }

    // Installs a rule the test owns.
    template <typename Rule>
    Rule& Install()
    {
        // m_Owned owns the rule; m_Rules and the manager only point at it.
        auto* const rule = new Rule();
        m_Owned.emplace_back(rule);
        m_Rules.push_back(rule);
        Manager().AddRule(rule);
        return *rule;
    }

    ka::MemorySound* Boop(std::uint32_t volume, std::uint32_t type)
    {
        // Kept in the fixture's m_Sounds so the sound outlives the call to Play.
        m_Sounds.emplace_back(new ka::MemorySound("Boop", true));
        m_Sounds.back()->SetVolume(volume);
        m_Sounds.back()->SetType(type);
        return m_Sounds.back().get();
    }

    std::vector<ka::SoundRule*> m_Rules;
    std::vector<std::unique_ptr<ka::SoundRule>> m_Owned;
};

TEST_F(SoundRulesTest, SelectorsOfEachRule)
{
    struct Case {
        char const* rule;
        std::unique_ptr<ka::SoundRule> made;
        std::uint32_t type, category, target, kind;
    };
    Case cases[] = {
        {"OverrideSame", std::make_unique<OverrideSameWithLowestVolumeSoundRule>(), 4, 4, 4, 0},
        {"OverrideAny", std::make_unique<OverrideAnyWithLowestVolumeSoundRule>(), kAny, 4, 4, 1},
        {"VaryEnemy", std::make_unique<VaryEnemySoundsSoundRule>(), 4, 4, 4, 0},
        {"PlayerDeath", std::make_unique<PlayerDeathSoundRule>(), 2, 2, 1, 0},
        {"DuckForNarrator", std::make_unique<DuckMusicForNarratorSoundRule>(), kAny, 1, 0, 2},
        {"RestoreAfterNarrator", std::make_unique<RestoreMusicAfterNarratorSoundRule>(), kAny, 1, 0, 3},
        {"DuckIfNarrator", std::make_unique<DuckMusicIfNarratorPlayingSoundRule>(), kAny, 0, 0, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.rule);
        // The table pins the four selector values each rule's constructor sets.
        EXPECT_EQ(c.type, c.made->m_uSoundType);
        EXPECT_EQ(c.category, c.made->m_uCategory);
        EXPECT_EQ(c.target, c.made->m_uTargetCategory);
        EXPECT_EQ(c.kind, c.made->m_uKind);
    }
    // Ambient is both 10 and the last framework sound type.
    EXPECT_EQ(10u, FrameworkSoundType::Ambient);
    EXPECT_EQ(FrameworkSoundType::Ambient, FrameworkSoundType::Last);
}

TEST_F(SoundRulesTest, SameNamedQuieterSoundGivesWayToALouderOne)
{
    Install<OverrideSameWithLowestVolumeSoundRule>();
    ka::MemorySound* const quiet = Beep(50, 100, FrameworkSoundType::Action);
    ka::MemorySound* const other = Boop(20, FrameworkSoundType::Action);
    Manager().Play(quiet, 4, false);
    Manager().Play(other, 4, false);
    ka::MemorySound* const equal = Beep(50, 100, FrameworkSoundType::Action);
    // Equal volume does not displace quiet, so both play.
    EXPECT_TRUE(Manager().Play(equal, 4, false));
    EXPECT_TRUE(quiet->IsPlaying());
    ka::MemorySound* const loud = Beep(80, 100, FrameworkSoundType::Action);
    EXPECT_TRUE(Manager().Play(loud, 4, false));
    // The louder sound stops quiet but not equal, the second same-named sound at that volume, and
    // leaves other playing even though it is quieter, because its name differs.
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_TRUE(equal->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
}

TEST_F(SoundRulesTest, QuietestSoundMakesRoomInAFullCategory)
{
    // The manager built here has room for only two sounds in category 4, as the displacement below
    // shows.
    MakeManager({5, 5, 5, 5, 2});
    Install<OverrideAnyWithLowestVolumeSoundRule>();
    ka::MemorySound* const thirty = Beep(30);
    ka::MemorySound* const twenty = Beep(20);
    Manager().Play(thirty, 4, false);
    Manager().Play(twenty, 4, false);
    // 25 is louder than twenty, the quietest one playing, so twenty is stopped to make room.
    EXPECT_TRUE(Manager().Play(Beep(25, 50), 4, false));
    EXPECT_FALSE(twenty->IsPlaying());
    EXPECT_TRUE(thirty->IsPlaying());
    // At 10 it is quieter than both, so it is refused and the manager logs one skip line.
    EXPECT_FALSE(Manager().Play(Beep(10, 40), 4, false));
    EXPECT_EQ(1u, CountLines("SoundManager::Play: Lower priority sound skipped [Beep]\n"));
}

TEST_F(SoundRulesTest, SecondEnemySoundOfOneNameAndTypeIsRefused)
{
    Install<VaryEnemySoundsSoundRule>();
    EXPECT_TRUE(Manager().Play(Beep(50, 100, FrameworkSoundType::Action), 4, false));
    ka::MemorySound* const again = Beep(50, 100, FrameworkSoundType::Action);
    // Same name and same type as a playing sound: refused and never started.
    EXPECT_FALSE(Manager().Play(again, 4, false));
    EXPECT_FALSE(again->IsPlaying());
    // A different type, or a different name with the same type, is let through.
    EXPECT_TRUE(Manager().Play(Beep(50, 100, FrameworkSoundType::Jump), 4, false));
    EXPECT_TRUE(Manager().Play(Boop(50, FrameworkSoundType::Action), 4, false));
}

TEST_F(SoundRulesTest, PlayerDeathStopsEverySoundOfCategoryOne)
{
    PlayerDeathSoundRule rule;
    Manager().Play(Beep(50), 1, false);
    Manager().Play(Beep(50), 1, true);
    Manager().Play(Boop(50, 0), 1, false);
    ka::SoundRuleResult result;
    ka::MemorySound* const death = Beep(60, 100, FrameworkSoundType::Death);
    // Applied by hand, the rule stops all three category 1 sounds and does not skip the death
    // sound itself.
    EXPECT_TRUE(rule.Apply(death, Manager().GetCategory(2), Manager().GetCategory(1), result));
    EXPECT_EQ(3u, result.m_uStopped);
    EXPECT_FALSE(result.m_bSkip);
    EXPECT_TRUE(Listed(1).empty());

    Install<PlayerDeathSoundRule>();
    Manager().Play(Beep(50), 1, false);
    // Installed, the rule does the same when the death sound is played in category 2.
    EXPECT_TRUE(Manager().Play(death, 2, false));
    EXPECT_TRUE(Listed(1).empty());
    EXPECT_TRUE(death->IsPlaying());
}

class NarratorTest : public SoundRulesTest {
protected:
    void SetUp() override
    {
        SoundRulesTest::SetUp();
        // The duck and restore rules are in place before the music and the category 0 effect
        // start.
        Install<DuckMusicForNarratorSoundRule>();
        Install<RestoreMusicAfterNarratorSoundRule>();
        WriteOgg("Music/Theme.ogg", 10000);
        m_pMusic.reset(new ka::StreamingSound("Theme", true));
        Manager().SetBackgroundMusic(m_pMusic.get());
        Manager().PlayBackgroundMusic("Theme", false);
        m_pEffect = Beep(50);
        Manager().Play(m_pEffect, 0, false);
    }
    void TearDown() override
    {
        // The manager loses its pointer to the music first; the music object itself is freed only
        // after the base TearDown.
        Manager().SetBackgroundMusic(nullptr);
        SoundRulesTest::TearDown();
        m_pMusic.reset();
    }

    std::unique_ptr<ka::StreamingSound> m_pMusic;
    ka::MemorySound* m_pEffect = nullptr;
};

TEST_F(NarratorTest, CategoryZeroAndMusicAreDuckedWhileCategoryOnePlays)
{
    WriteWave("Line.wav", 16000);
    ka::MemorySound narrator("Line", true);
    narrator.SetVolume(90);
    EXPECT_TRUE(Manager().Play(&narrator, 1, false));
    // A category 1 sound ducks both the category 0 effect and the background music.
    EXPECT_TRUE(m_pEffect->GetIsDucked());
    EXPECT_TRUE(m_pMusic->GetIsDucked());
    // By 500 ms the line has ended and the restore rule has undone the ducking.
    Advance(500);
    EXPECT_FALSE(narrator.IsPlaying());
    EXPECT_FALSE(m_pEffect->GetIsDucked());
    EXPECT_FALSE(m_pMusic->GetIsDucked());
}

TEST_F(NarratorTest, LineThatFailsToStartStillRestores)
{
    ASSERT_TRUE(testsupport::WriteTextFile(AudioPath("Broken.wav"), "nothing"));
    ka::MemorySound broken("Broken", true);
    // A file of plain text makes Play fail, and nothing stays ducked.
    EXPECT_FALSE(Manager().Play(&broken, 1, false));
    EXPECT_FALSE(m_pEffect->GetIsDucked());
    EXPECT_FALSE(m_pMusic->GetIsDucked());
}

TEST_F(NarratorTest, SoundStartingWhileANarratorPlaysIsDucked)
{
    Install<DuckMusicIfNarratorPlayingSoundRule>();
    ka::MemorySound* const quietTime = Beep(40);
    EXPECT_TRUE(Manager().Play(quietTime, 0, false));
    // Before any narrator plays, a new category 0 sound is not ducked.
    EXPECT_FALSE(quietTime->GetIsDucked());
    EXPECT_FALSE(m_pMusic->GetIsDucked());

    Manager().Play(Boop(70, FrameworkSoundType::VoiceOver), 1, false);
    ka::MemorySound* const during = Beep(40);
    EXPECT_TRUE(Manager().Play(during, 0, false));
    // With a category 1 sound playing, the new category 0 sound is ducked as it starts.
    EXPECT_TRUE(during->GetIsDucked());
}

}  // namespace
