/*
 * Default hooks for prop states. Each does nothing, so a state overrides only the ones its prop
 * needs; the prop reaches them through GetCurrentState.
 */
#include "game/stealth/InteractableState.h"

#include "engine/character/Character.h"

namespace game {

KA_DEFINE_TYPE_INFO(InteractableState, ka::StateBase);

InteractableState::InteractableState(ka::Character& owner, std::uint32_t id) : ka::StateBase(owner, id) {}

InteractableState::~InteractableState() = default;

void InteractableState::OnAnimEnd() {}

void InteractableState::OnStateMarker(std::uint32_t) {}

void InteractableState::OnSoundCallback(std::uint32_t) {}

void InteractableState::OnCollision(ka::CollisionInfo const&) {}

}  // namespace game
