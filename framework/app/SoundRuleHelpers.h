// What the framework's sound rules share: finding the quietest sound of a
// category, stopping one and counting it, and ducking a category and the
// background music.
#pragma once

#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundRule.h"

namespace kafw {
namespace SoundRuleHelpers {

// The listed sound of target quieter than sound (strictly), the quietest and
// the earliest among equals; with sameKind only sounds of sound's type and
// name count. Null when there is none.
ka::Sound* FindQuieter(ka::Sound const& sound, ka::SoundCategoryData& target, bool sameKind);
// Stops the sound FindQuieter finds, counting it; false when there is none.
bool StopQuieter(ka::Sound const& sound, ka::SoundCategoryData& target, bool sameKind, ka::SoundRuleResult& result);
// Whether target lists a sound of sound's type and name.
bool HoldsSameKind(ka::Sound const& sound, ka::SoundCategoryData& target);
// Stops a listed sound of target (it leaves the list) and counts it.
void StopAndCount(ka::SoundCategoryData& target, ka::Sound* listed, ka::SoundRuleResult& result);
// Sets the ducked flag of every sound target lists, and of the sound
// manager's background music if it plays.
void SetDucked(ka::SoundCategoryData& target, bool ducked);
// Sets the ducked flag of the background music if it plays.
void SetMusicDucked(bool ducked);

}  // namespace SoundRuleHelpers
}  // namespace kafw
