// Matches a character's walk or run cycle to its horizontal speed and keeps a
// playback speed per animation sequence.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>
#include <map>

namespace ka {
class Character;
}

namespace kafw {

// Holds no animation of its own: it reads the character's velocity and sets
// the speed of the character's tile animation. Main thread only.
class AnimationHelper {
public:
    typedef ka::FixedPoint<long, 16u> Fixed;

    AnimationHelper();
    virtual ~AnimationHelper();

    // |vx| / reference as a multiple of the fallback, in 16.16 steps; the
    // fallback when that is not above 0, when there is no character, or when
    // reference or fallback is 0 (a zero fallback gives 1.0). The third
    // argument is not used.
    virtual Fixed CalculateAnimSpeed(Fixed reference, Fixed fallback, Fixed unused);
    // The character's tile animation plays at 1.0 again.
    virtual void RestoreDefaultAnimSpeed();

    // 1.0 for a sequence never added.
    Fixed GetAnimationFrameSpeed(std::uint32_t sequenceHash) const;
    // Sets or replaces the sequence's entry.
    void AddAnimationFrameSpeed(std::uint32_t sequenceHash, Fixed speed);

    void SetCharacter(ka::Character* character) { m_pCharacter = character; }
    ka::Character* GetCharacter() const { return m_pCharacter; }

protected:
    ka::Character* m_pCharacter;  // not owned; null until the owner sets it
    std::map<std::uint32_t, Fixed> m_FrameSpeeds;
};

}  // namespace kafw
