/*
 * Checks that PlatformerCharacter::PlayAttenuatedSound plays a sound loaded into a SoundGroup
 * through both its C-string and std::string forms, each playing at volume 100, and that a name no
 * group holds adds nothing to the listed sounds.
 */
#include "framework/level/PlatformerCharacter.h"

#include "engine/core/ContextPool.h"
#include "engine/sound/SoundGroup.h"
#include "tests/support/SoundManagerFixture.h"

#include <gtest/gtest.h>

namespace {

class PlatformerCharacterSoundTest : public soundtest::SoundManagerFixture {};

TEST_F(PlatformerCharacterSoundTest, PlaysCopiesOfGroupSoundsAtFullVolume)
{
    ka::SoundGroup group(1, "");
    ASSERT_NE(nullptr, group.Load("Beep"));
    ka::ContextPool pool;
    kafw::PlatformerCharacter character(pool, nullptr);
    character.PlayAttenuatedSound("Beep", 2u);
    character.PlayAttenuatedSound(std::string("Beep"), 2u);
    std::vector<ka::Sound*> const played = Listed(2);
    ASSERT_EQ(2u, played.size());
    for (ka::Sound* sound : played) {
        EXPECT_EQ(100u, sound->GetVolume());
        EXPECT_TRUE(sound->IsPlaying());
    }
    character.PlayAttenuatedSound("Nobody", 2u);
    EXPECT_EQ(2u, Listed(2).size());
}

}  // namespace
