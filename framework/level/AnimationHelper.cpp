/*
 * Scales the character's animation playback to its horizontal speed and keeps a table of
 * per-sequence frame speeds, with 1.0 for any sequence not in it.
 */
#include "framework/level/AnimationHelper.h"

#include "engine/character/Character.h"
#include "engine/graphics2d/TileAnimation.h"

namespace kafw {

AnimationHelper::AnimationHelper() : m_pCharacter(nullptr), m_FrameSpeeds() {}

AnimationHelper::~AnimationHelper() = default;

AnimationHelper::Fixed AnimationHelper::CalculateAnimSpeed(Fixed reference, Fixed fallback, Fixed)
{
    // Both are divisors below: a zero would not give a speed at all.
    if (fallback == Fixed()) {
        return Fixed(1);
    }
    if (reference == Fixed() || m_pCharacter == nullptr) {
        return fallback;
    }
    Fixed vx = m_pCharacter->GetVelocity().x;
    if (vx < Fixed()) {
        vx = -vx;
    }
    // Example: fallback 2, reference 4, velocity x of -8: |vx| is 8, 8 * 0.5 is 4, 4 / 4 is 1, and
    // 2 * 1 gives 2, the same as 8 / 4.
    Fixed const speed = fallback * ((vx * (Fixed(1) / fallback)) / reference);
    // A standing character gives 0 here, so the fallback is kept instead of stopping the
    // animation.
    return speed > Fixed() ? speed : fallback;
}

void AnimationHelper::RestoreDefaultAnimSpeed()
{
    ka::TileAnimation* const animation = m_pCharacter != nullptr ? m_pCharacter->GetTileAnimation() : nullptr;
    if (animation != nullptr) {
        animation->SetPlaybackSpeed(Fixed(1));
    }
}

AnimationHelper::Fixed AnimationHelper::GetAnimationFrameSpeed(std::uint32_t sequenceHash) const
{
    auto const found = m_FrameSpeeds.find(sequenceHash);
    return found != m_FrameSpeeds.end() ? found->second : Fixed(1);
}

void AnimationHelper::AddAnimationFrameSpeed(std::uint32_t sequenceHash, Fixed speed)
{
    m_FrameSpeeds[sequenceHash] = speed;
}

}  // namespace kafw
