/*
 * Runs a platformer character's update in a fixed order: it refreshes the head position, updates
 * the state machine, hands animation callbacks and the animation's end to the current state, then
 * adds gravity to the particle's force. Damage goes through TakeDamage, which ignores a repeated
 * id, tints the animation and calls Die when health reaches 0. The pass-through handler decides
 * for each contact whether a pass-through platform stops the character. The state, rig and hit
 * hooks are left empty for concrete characters.
 */
#include "framework/level/PlatformerCharacter.h"

#include "engine/core/ContextPool.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/sound/SoundManager.h"
#include "framework/level/KitMath.h"
#include "framework/level/PlatformerCharacterState.h"

#include <algorithm>
#include <cstdint>

namespace kafw {

namespace {

typedef ka::Fixed Fixed;

const std::uint32_t kHitFadeMs = 400u;
const std::uint32_t kVolume = 100u;

}  // namespace

KA_DEFINE_TYPE_INFO(PlatformerCharacter, ka::Character);

const Fixed PlatformerCharacter::s_xHeadAdjustment = Fixed::FromRaw(0x80000);

// The resolve handler stores this object with a callback that forwards to OnPassthroughCollision,
// so a hull given this handler calls back into this character.
PlatformerCharacter::PlatformerCharacter(ka::ContextPool& pool, ka::TileAnimData* data)
    : ka::Character(pool, data),
      m_vGravity(Fixed(), Fixed::FromRaw(0xcccc)),
      m_StateMachine(),
      m_iHealth(10),
      m_uLastDamageId(kNoDamage),
      m_bArenaGuard(false),
      m_eFacing(Facing::eRight),
      m_vMoveDirection(Fixed(1), Fixed(), Fixed()),
      m_uHeadPointName(0u),
      m_PassthroughHandler{this, &ka::ResolveHandlerCallback<PlatformerCharacter,
                                                             &PlatformerCharacter::OnPassthroughCollision>},
      m_vHeadPosition(Fixed(-1), Fixed(-1)),
      m_bGravityOff(false),
      m_bFlipWithFacing(true)
{
}

PlatformerCharacter::~PlatformerCharacter() = default;

void PlatformerCharacter::Init()
{
    ka::Character::Init();
    // The states must exist before InitStateMachine picks the first one, so this order matters.
    SetStateMachineStates();
    InitStateMachine();
}

void PlatformerCharacter::Update(std::uint32_t deltaMs)
{
    // Runs first, so the states updated next see this update's head position.
    CalculateHeadPosition();
    m_StateMachine.Update(deltaMs);
    // Runs after the state machine, so callbacks reach the state that is current after any switch
    // made in this update.
    DispatchCallbacks();
    ka::TileAnimation* const animation = GetTileAnimation();
    // Checked on every update in which the animation reports that it has ended, not only the first
    // one.
    if (animation != nullptr && animation->IsAnimEnded()) {
        if (PlatformerCharacterState* const state = GetCurrentState()) {
            state->OnAnimEnd();
        }
    }
    // Read after the states have run, so a state that turns gravity off takes effect in this same
    // update.
    if (!m_bGravityOff) {
        ApplyGravity();
    }
}

bool PlatformerCharacter::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key == kKeyFacing) {
        SetDirection(value == 1u ? Facing::eRight : Facing::eLeft);
        return true;
    }
    if (key == kKeyGuard) {
        // Any nonzero value makes the character a guard.
        SetArenaGuard(value != 0u);
        return true;
    }
    return ka::Entity::HandleAction(key, value);
}

void PlatformerCharacter::PrePhysics()
{
    UpdateRigs();
    ka::Character::PrePhysics();
}

void PlatformerCharacter::PostPhysics()
{
    UpdateRigs();
    ka::Character::PostPhysics();
}

void PlatformerCharacter::InitializePhysics()
{
    ka::Character::InitializePhysics();
    // The rigs are set up only after the character's own physics parts exist.
    InitRigs();
}

ka::Vector2& PlatformerCharacter::GetHeadPosition()
{
    return m_vHeadPosition;
}

void PlatformerCharacter::PlayAttenuatedSound(char const* name, std::uint32_t category)
{
    // Nothing plays without a sound manager or with a null name.
    if (ka::SoundManager::sm_pInstance != nullptr && name != nullptr) {
        ka::SoundManager::sm_pInstance->PlayFromGroup(name, category, kVolume);
    }
}

void PlatformerCharacter::PlayAttenuatedSound(std::string const& name, std::uint32_t category)
{
    PlayAttenuatedSound(name.c_str(), category);
}

void PlatformerCharacter::SetDirection(Facing::eFacing facing)
{
    if (facing == m_eFacing) {
        return;
    }
    m_eFacing = facing;
    ka::TileAnimation* const animation = GetTileAnimation();
    // With flipping off, the facing is still stored, but the animation keeps its current flip.
    if (m_bFlipWithFacing && animation != nullptr) {
        animation->SetHFlip(facing == Facing::eLeft);
    }
}

void PlatformerCharacter::SetMoveDirection(ka::Vector3& direction)
{
    m_vMoveDirection = direction;
}

void PlatformerCharacter::SetMoveDirection(ka::Vector3 const& direction)
{
    m_vMoveDirection = direction;
}

bool PlatformerCharacter::TakeDamage(int amount, ka::RTTIBase* source, std::uint32_t id)
{
    // Only the last id is remembered, so an id can hit again once a different id has come in
    // between.
    if (id == m_uLastDamageId) {
        return false;
    }
    m_uLastDamageId = id;
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        // Green and blue are scaled by this tint while red stays full, which gives the red flash;
        // the second color is the one it fades back to.
        Fixed const tint = Fixed::FromRaw(0x3333);
        animation->ModulateColor(ka::Vector3(Fixed(1), tint, tint), ka::Vector3(Fixed(1), Fixed(1), Fixed(1)),
                                 kHitFadeMs);
    }
    // In 64 bits, so that no hit (or negative hit) wraps the count around.
    std::int64_t const left = static_cast<std::int64_t>(m_iHealth) - amount;
    // Example: health 10 with amount 3 leaves 7; amount 15 gives -5, which is stored as 0, and Die
    // runs. A negative amount raises health, capped at INT32_MAX.
    m_iHealth = left <= 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(left, INT32_MAX));
    if (m_iHealth == 0) {
        Die(source);
    }
    return true;
}

bool PlatformerCharacter::OnPassthroughCollision(ka::CollisionInfo const& info)
{
    ka::CollisionPoolMap const* const pools = GetContextPool().GetCollisionPoolMap();
    ka::CollisionPool const* const passthrough = pools != nullptr ? pools->GetPool(kPassthroughPool) : nullptr;
    // Any contact that is not with the pass-through pool, or that lacks either body, is resolved
    // as a normal collision.
    if (passthrough == nullptr || info.m_pOtherPool != passthrough || info.m_pOther == nullptr ||
        info.m_pSelf == nullptr) {
        return true;
    }
    // Y grows downward here, so the platform's top is its center less half its height.
    Fixed const platformTop = info.m_pOther->getPosition().y - Half(info.m_pOther->GetHeight());
    Fixed const ownHalfHeight = Half(info.m_pSelf->GetHeight());
    Fixed const feet = info.m_pSelf->getPosition().y + ownHalfHeight;
    // Feet less than one unit below the top are resolved, so a character standing on the platform
    // stays on it; for example, top 90 and feet 90.5 give 0.5 and true.
    if (feet - platformTop < Fixed(1)) {
        return true;
    }
    // Where the feet were before this step: at or above the top lands on it.
    ka::Particle const* const particle = info.m_pSelf->GetParticle();
    // Uses the character's own particle when the hull has none.
    Fixed const referenceY = (particle != nullptr ? *particle : m_Particle).m_vSafePosition.y;
    // Example: top 90 and half height 16. A safe center at 70 puts the earlier feet at 86, above
    // the top, so the result is true and the character lands. A safe center at 100 puts them at
    // 116, so the result is false and it passes through.
    return platformTop >= referenceY + ownHalfHeight;
}

bool PlatformerCharacter::IsArenaGuard() const
{
    return m_bArenaGuard;
}

void PlatformerCharacter::SetArenaGuard(bool guard)
{
    m_bArenaGuard = guard;
}

void PlatformerCharacter::OnDamageHit(int, ka::CollisionInfo const&) {}

void PlatformerCharacter::OnBodyHit(int, ka::CollisionInfo const&) {}

void PlatformerCharacter::OnFeelerHit(int, ka::CollisionInfo const&) {}

void PlatformerCharacter::InitStateMachine() {}

void PlatformerCharacter::SetStateMachineStates() {}

void PlatformerCharacter::SwitchToState(std::uint32_t id)
{
    m_StateMachine.SwitchToState(id);
}

void PlatformerCharacter::InitRigs() {}

void PlatformerCharacter::UpdateRigs() {}

void PlatformerCharacter::Die(ka::RTTIBase*)
{
    // A character whose GetRun() is 0xFFFFFFFF keeps its guard flag after death.
    if (GetRun() != 0xffffffffu) {
        m_bArenaGuard = false;
    }
}

std::uint32_t PlatformerCharacter::CalculateSoundVolumeAttenuation(ka::Camera const&, std::uint32_t volume)
{
    return volume;
}

void PlatformerCharacter::ApplyGravity()
{
    // Gravity is added to the force, not set, so other forces gathered for this step are kept; z
    // stays 0.
    m_Particle.m_vForce += ka::Vector3(m_vGravity.x, m_vGravity.y, Fixed());
}

void PlatformerCharacter::DispatchCallbacks()
{
    ka::TileAnimation* const animation = GetTileAnimation();
    if (animation == nullptr) {
        return;
    }
    // A value of 0 means no callback of that name is pending.
    std::uint32_t const sound = animation->GetCallback(kSoundCallback);
    if (sound != 0u) {
        // Cleared before the state hears it, so the same value is not handed over again on the
        // next update.
        animation->ClearPendingCallback(kSoundCallback);
        SoundCallback(sound);
    }
    std::uint32_t const marker = animation->GetCallback(kStateCallback);
    if (marker != 0u) {
        animation->ClearPendingCallback(kStateCallback);
        StateCallback(marker);
    }
}

void PlatformerCharacter::CalculateHeadPosition()
{
    ka::TileAnimation* const animation = GetTileAnimation();
    // The animation's head point is used when the subclass has named one and the current sequence
    // has it; otherwise the head is estimated from the hull.
    if (animation != nullptr && m_uHeadPointName != 0u &&
        animation->HasPoint(m_uHeadPointName, -1, ka::AnimInfo::kCurrentSequence)) {
        ka::Vector3 const point = animation->GetPoint(m_uHeadPointName, -1, ka::AnimInfo::kCurrentSequence);
        m_vHeadPosition = ka::Vector2(point.x, point.y);
        return;
    }
    ka::AbstractHull const* const hull = GetCollisionHull();
    // Without a hull both halves are 0, so the head is the position shifted up by the adjustment
    // only.
    Fixed const halfWidth = hull != nullptr ? Half(hull->GetWidth()) : Fixed();
    Fixed const halfHeight = hull != nullptr ? Half(hull->GetHeight()) : Fixed();
    ka::Vector3 const position = GetPosition();
    // x moves by the facing's integer value times half the width; y goes up by half the height
    // plus the adjustment.
    m_vHeadPosition = ka::Vector2(position.x + Fixed(static_cast<int>(m_eFacing)) * halfWidth,
                                  position.y - s_xHeadAdjustment - halfHeight);
}

void PlatformerCharacter::StateCallback(std::uint32_t value)
{
    // Markers and sound callbacks are dropped when the current state is not a platformer character
    // state.
    if (PlatformerCharacterState* const state = GetCurrentState()) {
        state->OnStateMarker(value);
    }
}

void PlatformerCharacter::SoundCallback(std::uint32_t value)
{
    if (PlatformerCharacterState* const state = GetCurrentState()) {
        state->OnSoundCallback(value);
    }
}

PlatformerCharacterState* PlatformerCharacter::GetCurrentState() const
{
    return ka::dynamic_downcast<PlatformerCharacterState>(m_StateMachine.GetCurrentState());
}

}  // namespace kafw
