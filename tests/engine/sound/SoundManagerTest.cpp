/*
 * Tests ka::SoundManager, which plays sounds into numbered categories. It checks how a full
 * category and the global limit decide which sound is refused or which playing sound gives way,
 * and how streamed music counts toward that limit. It also checks playing by name, background
 * music, nested pauses, failed starts, debug lines and SoundRule hooks run by kind, type and
 * target. The SoundManagerFixture makes the manager and beeps, lists each category's sounds and
 * counts exact debug lines, so expectations match its text verbatim.
 */
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundRule.h"
#include "engine/sound/StreamingSound.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/SoundManagerFixture.h"
#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using SoundManagerTest = soundtest::SoundManagerFixture;
using Sounds = std::vector<ka::Sound*>;

// Matched whole, trailing newline included.
const std::string kLowerSkipped = "SoundManager::Play: Lower priority sound skipped [Beep]\n";
const std::string kGlobalSkipped = "SoundManager::Play: Global limit reached, sound skipped [Beep]\n";
const std::string kGlobalStopping = "SoundManager::Play: Global limit reached, stopping lower priority sound [Beep]\n";

// The category holds one sound: a newcomer of equal priority (100) replaces the first, while 99 is
// refused with a debug line.
TEST_F(SoundManagerTest, FullSlotGivesWayToEqualOrHigherPriorityOnly)
{
    MakeManager({1});
    ka::MemorySound* const first = Beep(80, 100);
    ka::MemorySound* const equal = Beep(80, 100);
    ka::MemorySound* const lower = Beep(80, 99);
    EXPECT_TRUE(Manager().Play(first, 0, false));
    EXPECT_TRUE(Manager().Play(equal, 0, false));
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(Sounds{equal}, Listed(0));
    EXPECT_FALSE(Manager().Play(lower, 0, false));
    EXPECT_EQ(1u, CountLines(kLowerSkipped));
    EXPECT_FALSE(lower->IsPlaying());
    EXPECT_EQ(Sounds{equal}, Listed(0));
}

// Refusals for a category that cannot take the sound, for category 1 with this beep and for the
// unknown category 7 must leave no list entry and no platform audio call. Only the first writes a
// line.
TEST_F(SoundManagerTest, RefusalsLeaveTheSoundUntouched)
{
    MakeManager({0, 3});
    ka::MemorySound* const sound = Beep(80);
    EXPECT_FALSE(Manager().Play(sound, 0, false));
    EXPECT_EQ(1u, CountLines(kLowerSkipped));
    PlatformControl::ClearDebugLines();
    EXPECT_FALSE(Manager().Play(Beep(0), 1, false));
    EXPECT_FALSE(Manager().Play(sound, 7, false));
    EXPECT_TRUE(PlatformControl::GetDebugLines().empty());
    EXPECT_TRUE(Listed(1).empty());
    EXPECT_TRUE(PlatformControl::GetAudioLog().empty());
}

// Five beeps fill the global limit. A newcomer at 45 scans the categories in order: category 0's
// 50 is louder, so category 1's 40 is stopped and delisted. A newcomer at 10 finds nothing as
// quiet and is skipped.
TEST_F(SoundManagerTest, GlobalLimitStopsTheQuietestNoLouderSoundOfTheFirstCategoryThatHasOne)
{
    std::uint32_t const volumes[] = {50, 40, 60, 70, 80};
    std::vector<ka::MemorySound*> playing;
    for (std::uint32_t i = 0; i < 5; ++i) {
        playing.push_back(Beep(volumes[i]));
        ASSERT_TRUE(Manager().Play(playing.back(), i, false));
    }
    EXPECT_EQ(5u, Manager().GetPlayingCount(ka::SoundClass::Memory));
    EXPECT_TRUE(Manager().Play(Beep(45), 5, false));
    EXPECT_EQ(1u, CountLines(kGlobalStopping));
    EXPECT_FALSE(playing[1]->IsPlaying());
    EXPECT_TRUE(Listed(1).empty());
    EXPECT_TRUE(playing[0]->IsPlaying());

    EXPECT_FALSE(Manager().Play(Beep(10), 5, false));
    EXPECT_EQ(1u, CountLines(kGlobalSkipped));
    EXPECT_EQ(5u, Manager().GetPlayingCount(ka::SoundClass::Memory));
}

// Every playing sound is at 10, but raising their categories' priority to 60 keeps a louder
// newcomer in category 5 from stopping any of them.
TEST_F(SoundManagerTest, GlobalLimitSparesCategoriesOfHigherPriority)
{
    for (std::uint32_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(Manager().Play(Beep(10), i, false));
    }
    for (std::uint32_t i = 0; i < 5; ++i) {
        Manager().SetCategoryPriority(i, 60);
    }
    EXPECT_FALSE(Manager().Play(Beep(90), 5, false));
    EXPECT_EQ(1u, CountLines(kGlobalSkipped));
}

TEST_F(SoundManagerTest, EqualPrioritiesKeepTheirOrderWhenSorted)
{
    // Categories 0 and 1 both hold a sound as quiet as the newcomer; after a
    // re-sort with 2 raised, 0 still comes before 1 and gives way.
    ka::MemorySound* const zero = Beep(30);
    ka::MemorySound* const one = Beep(30);
    Manager().Play(zero, 0, false);
    Manager().Play(one, 1, false);
    for (std::uint32_t i = 2; i < 5; ++i) {
        Manager().Play(Beep(90), i, false);
    }
    Manager().SetCategoryPriority(2, 70);
    // The re-sort is stable, so category 0 still comes before 1 and its sound stops.
    EXPECT_TRUE(Manager().Play(Beep(30), 5, false));
    EXPECT_FALSE(zero->IsPlaying());
    EXPECT_TRUE(one->IsPlaying());
}

// The music counts only once Update has run. After it and two played copies, the third request is
// refused at the global limit.
TEST_F(SoundManagerTest, MusicCountsAsOneStreamedSoundAfterUpdate)
{
    WriteOgg("Music/Theme.ogg", 5000);
    ka::StreamingSound music("Theme", true);
    Manager().SetBackgroundMusic(&music);
    Manager().Update(50);
    EXPECT_EQ(1u, Manager().GetPlayingCount(ka::SoundClass::Streaming));
    EXPECT_TRUE(Manager().Play("Theme", 0, 70));
    EXPECT_TRUE(Manager().Play("Theme", 1, 60));
    EXPECT_FALSE(Manager().Play("Theme", 2, 10));
    EXPECT_EQ(1u, CountLines("SoundManager::Play: Global limit reached, sound skipped [Theme]\n"));
    // Detaches the local music before it is destroyed, so the manager keeps no pointer to it.
    Manager().SetBackgroundMusic(nullptr);
}

// With no group sound of that name, the manager plays a streamed copy in category 2 at volume 70.
// Once the 300 written units have elapsed, it is delisted and no streamed sound plays.
TEST_F(SoundManagerTest, UnknownNamePlaysAnOwnedStreamedCopyDeletedAtItsEnd)
{
    WriteOgg("Music/Theme.ogg", 300);
    EXPECT_TRUE(Manager().Play("Theme", 2, 70));
    ASSERT_EQ(1u, Listed(2).size());
    ka::Sound* const copy = Listed(2)[0];
    EXPECT_EQ(ka::SoundClass::Streaming, copy->GetClass());
    EXPECT_EQ(70u, copy->GetVolume());
    Advance(300);
    EXPECT_TRUE(Listed(2).empty());
    EXPECT_EQ(0u, Manager().GetPlayingCount(ka::SoundClass::Streaming));
}

// The name of a group sound plays that sound itself, takes the new volume and is listed only once
// when played again. PlayFromGroup instead plays new copies, and the held sound stops. An unknown
// name logs that no group has it.
TEST_F(SoundManagerTest, NameOfAGroupSoundPlaysItItselfAndFromGroupPlaysCopies)
{
    ka::SoundGroup group(1, "");
    ka::MemorySound* const held = group.Load("Beep");
    ASSERT_NE(nullptr, held);
    EXPECT_TRUE(Manager().Play("Beep", 0, 60));
    EXPECT_EQ(Sounds{held}, Listed(0));
    EXPECT_EQ(60u, held->GetVolume());
    EXPECT_TRUE(Manager().Play("Beep", 0, 60));
    EXPECT_EQ(Sounds{held}, Listed(0));

    EXPECT_TRUE(Manager().PlayFromGroup("Beep", 0, 50));
    EXPECT_FALSE(held->IsPlaying());
    EXPECT_TRUE(Manager().PlayFromGroup(std::string("Beep"), 0, 50));
    Sounds const copies = Listed(0);
    ASSERT_EQ(2u, copies.size());
    EXPECT_NE(held, copies[0]);
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_TRUE(copies[0]->IsPlaying());
    EXPECT_TRUE(copies[1]->IsPlaying());

    EXPECT_FALSE(Manager().PlayFromGroup("Nobody", 0, 50));
    EXPECT_EQ(1u, CountLines("SoundManager::PlaySoundFromGroup: Sound not found in any group [Nobody]\n"));
}

// The music volume comes from the settings value 65. The same name without a restart keeps the id
// and elapsed time; a restart gives a new id, zero elapsed time and clears ducking. Another name
// switches the file, and an empty name stops the music.
TEST_F(SoundManagerTest, BackgroundMusicKeepsRestartsAndStops)
{
    WriteOgg("Music/Theme.ogg", 5000);
    WriteOgg("Music/Other.ogg", 5000);
    ka::Settings::s_pSettings->SetU32Value("Background Music Level", 65);
    ka::StreamingSound music;
    Manager().SetBackgroundMusic(&music);
    Manager().PlayBackgroundMusic("Theme", false);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(65u, music.GetVolume());
    std::uint32_t const first = music.GetId();
    PlatformControl::AdvanceClock(1000);

    Manager().PlayBackgroundMusic("Theme", false);
    EXPECT_EQ(first, music.GetId());
    EXPECT_EQ(1000u, music.GetElapsedTime());

    music.SetIsDucked(true);
    Manager().PlayBackgroundMusic("Theme", true);
    EXPECT_NE(first, music.GetId());
    EXPECT_EQ(0u, music.GetElapsedTime());
    EXPECT_FALSE(music.GetIsDucked());

    Manager().PlayBackgroundMusic("Other", false);
    EXPECT_EQ("Other", music.GetName());
    EXPECT_EQ(AudioPath("Music/Other.ogg"), LastPlay().file);

    Manager().PlayBackgroundMusic("", false);
    EXPECT_FALSE(music.IsPlaying());
    Manager().SetBackgroundMusic(nullptr);
}

TEST_F(SoundManagerTest, CategoryPausesNestAndStopEmptiesIt)
{
    ka::MemorySound* const a = Beep(50);
    ka::MemorySound* const b = Beep(50);
    Manager().Play(a, 3, false);
    Manager().Play(b, 3, true);
    // Pauses nest: after two pauses, one resume leaves the sound paused and the second resumes it.
    Manager().Pause(3);
    Manager().Pause(3);
    Manager().Resume(3);
    EXPECT_TRUE(a->IsPaused());
    EXPECT_TRUE(Manager().IsPlaying(3));
    Manager().Resume(3);
    EXPECT_FALSE(a->IsPaused());

    // Stop logs the category and empties it; an unknown category reports not playing and is
    // ignored.
    Manager().Stop(3);
    EXPECT_EQ(1u, CountLines("SoundManager::Stop: [category:3]\n"));
    EXPECT_TRUE(Listed(3).empty());
    EXPECT_FALSE(Manager().IsPlaying(3));
    EXPECT_FALSE(Manager().IsPlaying(42));
    Manager().Stop(42);
    EXPECT_EQ(nullptr, Manager().GetSound(3));
}

// "nothing" is not a wave file and Absent has no file; neither is listed or counted, with either
// value of the last argument.
TEST_F(SoundManagerTest, SoundThatFailsToStartIsNotListedAndNotReportedAsPlayed)
{
    ASSERT_TRUE(testsupport::WriteTextFile(AudioPath("Broken.wav"), "nothing"));
    ka::MemorySound broken("Broken", true);
    ka::MemorySound absent("Absent", true);
    for (ka::MemorySound* sound : {&broken, &absent}) {
        SCOPED_TRACE(sound->GetName());
        EXPECT_FALSE(Manager().Play(sound, 0, false));
        EXPECT_TRUE(Listed(0).empty());
    }
    EXPECT_FALSE(Manager().Play(&broken, 0, true));
    EXPECT_TRUE(Listed(0).empty());
    EXPECT_EQ(0u, Manager().GetPlayingCount(ka::SoundClass::Memory));
}

TEST_F(SoundManagerTest, AddAndRemovePrintTheLow32BitsOfTheAddress)
{
    ka::MemorySound* const sound = Beep(50);
    Manager().Play(sound, 0, false);
    char line[128];
    // Masks to 32 bits before narrowing, so the expected text matches on 64-bit builds too.
    unsigned int const low = static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(sound) & 0xFFFFFFFFu);
    std::snprintf(line, sizeof line, "SoundCategoryData::Add Beep [0x%x]\n", low);
    EXPECT_EQ(1u, CountLines(line));
    sound->Stop();
    std::snprintf(line, sizeof line, "SoundCategoryData::Remove Beep [0x%x]\n", low);
    EXPECT_EQ(1u, CountLines(line));
    // Removing a sound already gone writes a warning line instead of a second removal.
    Manager().GetCategory(0)->Remove(sound);
    std::snprintf(line, sizeof line, "SoundCategoryData::Remove: sound already removed from list - Beep [0x%x]\n", low);
    EXPECT_EQ(1u, CountLines(line));
}

// Records each application and can stop the target's sounds or refuse.
class ProbeRule : public ka::SoundRule {
public:
    ProbeRule(std::uint32_t type, std::uint32_t category, std::uint32_t target, std::uint32_t kind)
        : SoundRule(type, category, target, kind)
    {
    }
    // Records the target category's id, marks the result as skip when asked, and returns true.
    bool Apply(ka::Sound*, ka::SoundCategoryData*, ka::SoundCategoryData* target, ka::SoundRuleResult& result) override
    {
        targets.push_back(target->GetId());
        result.m_bSkip = skip;
        return true;
    }
    std::vector<std::uint32_t> targets;
    bool skip = false;
};

// The PrePlay rule for category 2 with any target runs once per category, 0 to 5 in order. The
// type-7 rule waits until the sound has type 7. Target 99 and category 77 exist nowhere, so those
// rules never run. RemoveRule accepts null.
TEST_F(SoundManagerTest, RulesRunByKindTypeAndTarget)
{
    auto* const everyTarget = new ProbeRule(ka::SoundRule::kAny, 2, ka::SoundRule::kAny, ka::SoundRule::PrePlay);
    auto* const typed = new ProbeRule(7, 2, 4, ka::SoundRule::PreSlotCheck);
    auto* const missingTarget = new ProbeRule(ka::SoundRule::kAny, 2, 99, ka::SoundRule::PostPlay);
    auto* const everywhere = new ProbeRule(ka::SoundRule::kAny, ka::SoundRule::kAny, 0, ka::SoundRule::PostPlay);
    for (ka::SoundRule* rule : std::initializer_list<ka::SoundRule*>{everyTarget, typed, missingTarget, everywhere}) {
        Manager().AddRule(rule);
    }
    ProbeRule orphan(ka::SoundRule::kAny, 77, 0, ka::SoundRule::PrePlay);
    Manager().AddRule(&orphan);  // no such category: not kept
    Manager().RemoveRule(nullptr);

    ka::MemorySound* const sound = Beep(50);
    Manager().Play(sound, 2, false);
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}), everyTarget->targets);
    EXPECT_TRUE(typed->targets.empty());
    sound->SetType(7);
    typed->skip = true;
    // With the typed rule skipping, the replay of a playing sound is refused and the sound keeps
    // playing.
    EXPECT_FALSE(Manager().Play(sound, 2, false));
    EXPECT_TRUE(sound->IsPlaying());  // refused: left as it was
    EXPECT_EQ(std::vector<std::uint32_t>{4}, typed->targets);
    EXPECT_TRUE(everywhere->targets.empty());
    sound->Stop();
    // The rule for any category with target 0 runs once the sound is stopped.
    EXPECT_EQ(std::vector<std::uint32_t>{0}, everywhere->targets);
    EXPECT_TRUE(missingTarget->targets.empty());
    EXPECT_TRUE(orphan.targets.empty());

    // Only this rule is removed and deleted here.
    Manager().RemoveRule(everywhere);
    delete everywhere;
}

}  // namespace
