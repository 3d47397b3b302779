/*
 * Gives each extra state hook an empty body, so a concrete state overrides only the hooks it
 * needs; the owner and id go straight to the state base.
 */
#include "framework/level/PlatformerCharacterState.h"

#include "framework/level/PlatformerCharacter.h"

namespace kafw {

KA_DEFINE_TYPE_INFO(PlatformerCharacterState, ka::StateBase);

PlatformerCharacterState::PlatformerCharacterState(PlatformerCharacter& owner, std::uint32_t id)
    : ka::StateBase(owner, id)
{
}

PlatformerCharacterState::~PlatformerCharacterState() = default;

void PlatformerCharacterState::OnAnimEnd() {}

void PlatformerCharacterState::OnStateMarker(std::uint32_t) {}

void PlatformerCharacterState::OnSoundCallback(std::uint32_t) {}

void PlatformerCharacterState::OnPhysicsCallback(std::uint32_t, ka::CollisionInfo const&, int) {}

}  // namespace kafw
