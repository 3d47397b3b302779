// A hook of the sound manager: four selector fields say which plays trigger
// it (sound type, category), what it acts on (target category) and when it
// runs (kind); Apply does the work. 0xFFFFFFFF in a selector means every
// type or category.
#pragma once

#include <cstdint>

namespace ka {

class Sound;
class SoundCategoryData;

// What an application reports; the manager clears it before each Apply.
struct SoundRuleResult {
    std::uint32_t m_uStopped = 0;  // sounds the rule stopped
    bool m_bSkip = false;          // pre-slot rules: refuse the new sound
};

class SoundRule {
public:
    static const std::uint32_t kAny = 0xFFFFFFFFu;
    enum Kind : std::uint32_t { PreSlotCheck = 0, ReplacementCheck = 1, PrePlay = 2, PostPlay = 3 };

    SoundRule(std::uint32_t soundType, std::uint32_t category, std::uint32_t targetCategory, std::uint32_t kind);
    // Virtual so that the manager can delete the rules left attached to it.
    virtual ~SoundRule();

    // sound: the sound being played (post-play: the one that ended);
    // category: where it plays; target: the category to act on. The manager
    // ignores the returned value.
    virtual bool Apply(Sound* sound, SoundCategoryData* category, SoundCategoryData* target,
                       SoundRuleResult& result) = 0;

    // Whether the rule is for sounds of type (its type is kAny or equal).
    bool TakesType(std::uint32_t type) const { return m_uSoundType == kAny || m_uSoundType == type; }

    std::uint32_t m_uSoundType;
    std::uint32_t m_uCategory;
    std::uint32_t m_uTargetCategory;
    std::uint32_t m_uKind;
};

}  // namespace ka
