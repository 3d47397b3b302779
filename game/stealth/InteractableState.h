// Base of the states of the stealth level's props: a state with the hooks
// that the prop forwards to its current state.
#pragma once

#include "engine/core/StateBase.h"

#include <cstdint>

namespace ka {
class Character;
struct CollisionInfo;
}  // namespace ka

namespace game {

class InteractableState : public ka::StateBase {
    KA_DECLARE_TYPE_INFO()

    InteractableState(ka::Character& owner, std::uint32_t id);
    ~InteractableState() override;

    // All empty here.
    virtual void OnAnimEnd();
    virtual void OnStateMarker(std::uint32_t marker);
    virtual void OnSoundCallback(std::uint32_t data);
    virtual void OnCollision(ka::CollisionInfo const& info);
};

}  // namespace game
