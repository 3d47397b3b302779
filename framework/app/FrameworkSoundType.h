// The framework's sound type values (ka::Sound::SetType), which its sound
// rules compare; a title numbers its sound categories itself.
#pragma once

#include <cstdint>

namespace kafw {
namespace FrameworkSoundType {

const std::uint32_t Default = 0;
const std::uint32_t BackgroundMusic = 1;
const std::uint32_t Death = 2;
const std::uint32_t VoiceOver = 3;
const std::uint32_t Action = 4;
const std::uint32_t Interaction = 5;
const std::uint32_t Jump = 6;
const std::uint32_t Damage = 7;
const std::uint32_t HUD = 8;
const std::uint32_t Menu = 9;
const std::uint32_t Ambient = 10;
const std::uint32_t Last = 10;

}  // namespace FrameworkSoundType
}  // namespace kafw
