/*
 * Tests ka::SoundGroup, which loads MemorySounds by bare name into a group registered under its
 * id. Static lookups search the groups by id, and the registry follows the groups' lifetimes. A
 * MemorySound made for a name a group holds shares that group's buffer. Unloading a group also
 * stops the sounds it holds that are still playing. The SoundFixture writes the wave files and
 * records platform audio calls.
 */
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundGroup.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/SoundFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using SoundGroupTest = soundtest::SoundFixture;

TEST_F(SoundGroupTest, LoadFindsTheWaveStoresTheBareNameAndNamesTheSoundWithExtension)
{
    // The file sits under SFX/ yet is found even though the group was given another prefix.
    WriteWave("SFX/Boing.wav", 64);
    ka::SoundGroup group(4, "ignored/");
    ka::MemorySound* const sound = group.Load("Boing");
    ASSERT_NE(nullptr, sound);
    // The sound's name carries ".wav", but Contains and GetSound use the bare name; a second Load
    // returns the same sound.
    EXPECT_EQ("Boing.wav", sound->GetName());
    EXPECT_TRUE(sound->GetBind());
    EXPECT_TRUE(group.Contains("Boing"));
    EXPECT_FALSE(group.Contains("Boing.wav"));
    EXPECT_EQ(sound, group.GetSound("Boing"));
    EXPECT_EQ(sound, group.Load("Boing"));
    EXPECT_EQ(nullptr, group.Load("Missing"));
    EXPECT_FALSE(group.Contains("Missing"));
    EXPECT_EQ("Boing.wav", ka::AppendSuffix("Boing"));
}

TEST_F(SoundGroupTest, FindSoundTakesTheLowestIdAndTheBareName)
{
    WriteWave("Boing.wav", 64);
    // Id 9 is created and loaded first, yet FindSound returns the sound from id 2. Once that group
    // unloads, the search falls through to id 9.
    ka::SoundGroup high(9, "");
    ka::SoundGroup low(2, "");
    ka::MemorySound* const late = high.Load("Boing");
    ka::MemorySound* const early = low.Load("Boing");
    EXPECT_EQ(early, ka::SoundGroup::FindSound("Boing"));
    EXPECT_EQ(early, ka::SoundGroup::FindSound(std::string("Boing")));
    EXPECT_EQ(nullptr, ka::SoundGroup::FindSound("Boing.wav"));
    low.Unload();
    EXPECT_FALSE(low.Contains("Boing"));
    EXPECT_EQ(late, ka::SoundGroup::FindSound("Boing"));
    high.Unload();
    EXPECT_EQ(nullptr, ka::SoundGroup::FindSound("Boing"));
}

TEST_F(SoundGroupTest, RegistryFollowsTheGroupsLives)
{
    ka::SoundGroup* group = new ka::SoundGroup(5, "");
    EXPECT_EQ(group, ka::SoundGroup::GetGroup(5));
    delete group;
    EXPECT_EQ(nullptr, ka::SoundGroup::GetGroup(5));

    // A second group with id 6 takes the registry slot, and destroying it clears id 6 entirely, so
    // the first is no longer found.
    ka::SoundGroup first(6, "");
    {
        ka::SoundGroup second(6, "");
        EXPECT_EQ(&second, ka::SoundGroup::GetGroup(6));
    }
    EXPECT_EQ(nullptr, ka::SoundGroup::GetGroup(6));
}

TEST_F(SoundGroupTest, MemorySoundOfAHeldNameSharesTheGroupsBuffer)
{
    WriteWave("Boing.wav", 64);
    ka::SoundGroup group(1, "");
    ka::MemorySound* const held = group.Load("Boing");
    ka::MemorySound shared("Boing", true);
    EXPECT_EQ(held->GetBuffer(), shared.GetBuffer());
    // One reference from the group's sound and one from the shared sound.
    EXPECT_EQ(2u, held->GetBuffer()->GetRefCount());
}

TEST_F(SoundGroupTest, UnloadStopsPlayingSounds)
{
    WriteWave("Boing.wav", 32000);
    ka::SoundGroup group(1, "");
    group.Load("Boing")->Play();
    group.Unload();
    // Unload must stop the sound it was playing; the platform's last play call is Stopped.
    EXPECT_EQ(PlatformControl::AudioPlayState::Stopped, LastPlay().state);
}

}  // namespace
