// Base of a platformer character's states: besides the machine's enter, exit
// and update hooks it hears the character's animation end, state markers,
// sound callbacks and physics callbacks. All four hooks are empty here.
#pragma once

#include "engine/core/StateBase.h"

#include <cstdint>

namespace ka {
struct CollisionInfo;
}

namespace kafw {

class PlatformerCharacter;

class PlatformerCharacterState : public ka::StateBase {
    KA_DECLARE_TYPE_INFO()

    PlatformerCharacterState(PlatformerCharacter& owner, std::uint32_t id);
    ~PlatformerCharacterState() override;

    // The character's tile animation reported its end in this update.
    virtual void OnAnimEnd();
    // The value of a state-marker callback of the animation.
    virtual void OnStateMarker(std::uint32_t value);
    // The value of a sound callback of the animation.
    virtual void OnSoundCallback(std::uint32_t value);
    virtual void OnPhysicsCallback(std::uint32_t id, ka::CollisionInfo const& info, int value);
};

}  // namespace kafw
