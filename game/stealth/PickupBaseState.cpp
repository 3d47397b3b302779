/*
 * Gives each pickup hook an empty default, so a pickup state overrides only the events it reacts
 * to.
 */
#include "game/stealth/PickupBaseState.h"

#include "engine/character/Character.h"

namespace game {

KA_DEFINE_TYPE_INFO(PickupBaseState, ka::StateBase);

PickupBaseState::PickupBaseState(ka::Character& owner, std::uint32_t id) : ka::StateBase(owner, id) {}

PickupBaseState::~PickupBaseState() = default;

void PickupBaseState::OnAnimEnd() {}

void PickupBaseState::OnStateMarker(std::uint32_t) {}

void PickupBaseState::OnSoundCallback(std::uint32_t) {}

void PickupBaseState::OnCollision(ka::CollisionInfo const&) {}

}  // namespace game
