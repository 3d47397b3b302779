/*
 * Stores the four selectors unchecked; kAny passes through as given. The destructor has nothing of
 * its own to free.
 */
#include "engine/sound/SoundRule.h"

namespace ka {

SoundRule::SoundRule(std::uint32_t soundType, std::uint32_t category, std::uint32_t targetCategory,
                     std::uint32_t kind)
    : m_uSoundType(soundType), m_uCategory(category), m_uTargetCategory(targetCategory), m_uKind(kind)
{
}

SoundRule::~SoundRule() = default;

}  // namespace ka
