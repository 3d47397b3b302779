// A ladder that slides between two places when the player uses it: the
// slide plays with a rolling sound, then the ladder rests in its other place
// (its hull follows), clangs, and fires "Activated" (enemies hear it; a
// scare of 2). Its sequence names are a base name followed by orientation
// ("_V", "_H"), place ("_A", "_B") and size ("_Lg", "_Sm").
#pragma once

#include "engine/sound/MemorySound.h"
#include "game/stealth/InteractableBase.h"
#include "game/stealth/InteractableState.h"

#include <string>

namespace game {

class SlidingLadderIdleState : public InteractableState {
public:
    explicit SlidingLadderIdleState(ka::Character& owner);
    // The depth for where the ladder rests.
    void OnEnter() override;
};

class SlidingLadderActivatedState : public InteractableState {
public:
    explicit SlidingLadderActivatedState(ka::Character& owner);
    // The slide and the rolling sound.
    void OnEnter() override;
    // The other place, "Idle", the hull, the event, the clang.
    void OnAnimEnd() override;
};

class SlidingLadder : public InteractableBase {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kKeyStartPlace = 0xc79e8abeu;
    static constexpr std::uint32_t kKeySize = 0x7c9dede0u;  // "size"

    SlidingLadder(ka::ContextPool& pool, ka::TileAnimData* data);
    ~SlidingLadder() override;

    // The base's Init, frame 0 of its idle sequence, the depth.
    void Init() override;
    // Orientation, start place and size choose the suffixes; the rest to the character.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    void SetStateMachineStates() override;

    // The hash of base + orientation + place + size.
    std::uint32_t GetAnimHash(std::string const& base) const;
    // The depth rule from the current frame's collision rectangle.
    void UpdateDepth();

    std::string m_Orientation;
    std::string m_Variant;
    std::string m_Size;
    ka::MemorySound m_RollSound;  // "SFX_LadderRollLoop", looping
    SlidingLadderIdleState m_IdleState;
    SlidingLadderActivatedState m_ActivatedState;
};

}  // namespace game
