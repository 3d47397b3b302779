/*
 * Checks the game's sound manager: the slot limit of each of its thirteen categories and the rules
 * on categories 4 and 1, the resident and stealth effect groups loaded from the audio folder, how
 * playing fails in categories without slots, and how a narration line ducks music and category 0
 * until it ends. Each test makes the manager with Make, on the sound fixture's written files and
 * manual clock, and TearDown destroys it again.
 */
#include "game/shell/GameSoundManager.h"

#include "framework/app/FrameworkSoundType.h"

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/StreamingSound.h"
#include "tests/support/SoundFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class GameSoundManagerTest : public soundtest::SoundFixture {
protected:
    // The manager is destroyed before the fixture's teardown, so the next test's Create makes a
    // fresh one rather than keeping this instance, as a second Create does at the end of
    // CategoriesAndRules.
    void TearDown() override
    {
        ka::SoundManager::Destroy();
        SoundFixture::TearDown();
    }
    // Create fills the static instance slot, and the slot is cast back to the game's type; if an
    // instance already exists it stays in place.
    game::GameSoundManager& Make()
    {
        game::GameSoundManager::Create();
        return static_cast<game::GameSoundManager&>(*ka::SoundManager::sm_pInstance);
    }
    // Lists the type name that typeid reports for each rule object of the category, in the order
    // the category keeps them, so the tests can compare rule kinds without reaching into them.
    std::vector<std::string> RuleTypes(std::uint32_t category) const
    {
        std::vector<std::string> names;
        for (ka::SoundRule* rule : ka::SoundManager::sm_pInstance->GetCategory(category)->GetRules()) {
            names.push_back(typeid(*rule).name());
        }
        return names;
    }
};

TEST_F(GameSoundManagerTest, CategoriesAndRules)
{
    game::GameSoundManager& manager = Make();
    // The expected slot limits for ids 0 to 12; categories 3, 4 and 5 get none and category 10
    // gets five.
    std::uint32_t const slots[] = {1, 1, 2, 0, 0, 0, 1, 2, 1, 1, 5, 1, 1};
    for (std::uint32_t id = 0; id < 13; ++id) {
        ASSERT_NE(nullptr, manager.GetCategory(id)) << id;
        EXPECT_EQ(slots[id], manager.GetCategory(id)->GetSlotLimit()) << id;
    }
    // Id 13 is past the last category and yields null rather than a category.
    EXPECT_EQ(nullptr, manager.GetCategory(13));
    EXPECT_EQ((std::vector<std::string>{typeid(kafw::OverrideSameWithLowestVolumeSoundRule).name(),
                                        typeid(kafw::OverrideAnyWithLowestVolumeSoundRule).name()}),
              RuleTypes(4));
    EXPECT_EQ((std::vector<std::string>{typeid(kafw::DuckMusicForNarratorSoundRule).name(),
                                        typeid(kafw::RestoreMusicAfterNarratorSoundRule).name()}),
              RuleTypes(1));
    EXPECT_TRUE(RuleTypes(0).empty());

    // A second Create keeps the instance.
    game::GameSoundManager::Create();
    EXPECT_EQ(&manager, ka::SoundManager::sm_pInstance);
}

TEST_F(GameSoundManagerTest, EffectSetsLoadFromTheAudioFolderAndSkipMissingOnes)
{
    // Only these four files are written, so any effect the groups name beyond them, such as
    // SFX_FanfareBadges, is skipped.
    WriteWave("SFX_ScareMeterUp.wav", 800);
    WriteWave("SFX_SemiCorrect.wav", 800);
    WriteWave("SFX_Spitball.wav", 800);
    WriteWave("SFX_XBuzzer.wav", 800);
    game::GameSoundManager& manager = Make();
    ka::SoundGroup* const resident = ka::SoundGroup::GetGroup(0);
    ka::SoundGroup* const stealth = ka::SoundGroup::GetGroup(1);
    ASSERT_NE(nullptr, resident);
    ASSERT_NE(nullptr, stealth);
    EXPECT_EQ("Audio/Memory/", resident->GetResourcePath());
    EXPECT_TRUE(resident->Contains("SFX_SemiCorrect"));
    EXPECT_TRUE(resident->Contains("SFX_ScareMeterUp"));
    EXPECT_FALSE(resident->Contains("SFX_FanfareBadges"));  // no file
    EXPECT_FALSE(stealth->Contains("SFX_Spitball"));        // not loaded yet

    manager.LoadGrimboltSFX();
    for (char const* name : {"SFX_Spitball", "SFX_XBuzzer", "SFX_ScareMeterUp"}) {
        SCOPED_TRACE(name);
        ka::MemorySound* const sound = stealth->GetSound(name);
        ASSERT_NE(nullptr, sound);
        EXPECT_EQ(kafw::FrameworkSoundType::Action, sound->GetType());
        EXPECT_EQ(100u, sound->GetPriority());
    }
    // Each group holds its own copy of a shared name.
    EXPECT_NE(resident->GetSound("SFX_ScareMeterUp"), stealth->GetSound("SFX_ScareMeterUp"));
    EXPECT_EQ(kafw::FrameworkSoundType::Action, resident->GetSound("SFX_SemiCorrect")->GetType());

    manager.UnloadGrimboltSFX();
    // Unloading the stealth group removes names that only it held; SFX_ScareMeterUp is still found
    // through the resident group.
    EXPECT_EQ(nullptr, ka::SoundGroup::FindSound("SFX_Spitball"));
    EXPECT_NE(nullptr, ka::SoundGroup::FindSound("SFX_ScareMeterUp"));
    // Category 10 has five slots, so only the missing sound causes the first call to fail.
    EXPECT_FALSE(manager.PlayFromGroup("SFX_Spitball", 10, 100));
    EXPECT_TRUE(manager.PlayFromGroup("SFX_ScareMeterUp", 10, 100));
}

TEST_F(GameSoundManagerTest, CategoriesWithoutSlotsPlayNothing)
{
    WriteWave("SFX_SemiCorrect.wav", 16000);
    game::GameSoundManager& manager = Make();
    // Categories 3, 4 and 5 have a slot limit of 0, so a play there is refused and nothing is left
    // playing.
    for (std::uint32_t category : {3u, 4u, 5u}) {
        SCOPED_TRACE(category);
        EXPECT_FALSE(manager.PlayFromGroup("SFX_SemiCorrect", category, 100));
        EXPECT_FALSE(manager.IsPlaying(category));
    }
    EXPECT_TRUE(manager.PlayFromGroup("SFX_SemiCorrect", 10, 100));
    EXPECT_TRUE(manager.IsPlaying(10));
}

TEST_F(GameSoundManagerTest, ANarrationLineDucksMusicAndCategoryZeroUntilItEnds)
{
    WriteWave("Click.wav", 32000);
    WriteWave("GVNA001.wav", 16000);
    WriteOgg("Music/Theme.ogg", 10000);
    game::GameSoundManager& manager = Make();
    ka::StreamingSound music("Theme", true);
    manager.SetBackgroundMusic(&music);
    manager.PlayBackgroundMusic("Theme", false);
    ka::MemorySound click("Click", true);
    // The click plays in category 0, which has no rules, so only the narration's category can duck
    // it.
    ASSERT_TRUE(manager.Play(&click, 0, false));

    ka::MemorySound line("GVNA001", true);
    line.SetVolume(100);
    // Category 1 carries the duck and restore rules checked in CategoriesAndRules; playing the
    // line there ducks both the click and the background music.
    EXPECT_TRUE(manager.Play(&line, 1, false));
    EXPECT_TRUE(click.GetIsDucked());
    EXPECT_TRUE(music.GetIsDucked());
    // Once the line has ended on the manual clock, both the click and the music are back at full
    // level.
    Advance(600);
    EXPECT_FALSE(line.IsPlaying());
    EXPECT_FALSE(click.GetIsDucked());
    EXPECT_FALSE(music.GetIsDucked());
    manager.StopAll();
    // Unsets the stack-held music before it goes out of scope, so the manager keeps no pointer to
    // it.
    manager.SetBackgroundMusic(nullptr);
}

}  // namespace
