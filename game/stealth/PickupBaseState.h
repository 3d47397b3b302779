// Base of the states of the stealth level's pickups: a state with the hooks
// that the pickup forwards to its current state. The pickups' own state
// classes derive from it without type records of their own.
#pragma once

#include "engine/core/StateBase.h"

#include <cstdint>

namespace ka {
class Character;
struct CollisionInfo;
}  // namespace ka

namespace game {

class PickupBaseState : public ka::StateBase {
    KA_DECLARE_TYPE_INFO()

    PickupBaseState(ka::Character& owner, std::uint32_t id);
    ~PickupBaseState() override;

    // All empty here. OnAnimEnd comes in every update while the pickup's
    // sequence has ended; OnCollision with the pickup's collision record.
    virtual void OnAnimEnd();
    virtual void OnStateMarker(std::uint32_t marker);
    virtual void OnSoundCallback(std::uint32_t data);
    virtual void OnCollision(ka::CollisionInfo const& info);
};

}  // namespace game
