/*
 * Drives a ladder through two states. Idle recomputes draw depth on entry. Activated plays the
 * slide sequence with a looping roll sound; when that animation ends, it flips the place suffix,
 * moves the ladder to the new idle sequence's origin point, returns to Idle, resizes collision to
 * the animation rect, fires the activated event and plays the clang. Sequence hashes are built
 * from a base name plus three suffix strings that HandleAction sets from level attributes.
 * Attributes that arrive after Init do not affect the idle frame Init already held.
 */
#include "game/stealth/SlidingLadder.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "game/stealth/DepthRule.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"

namespace game {

namespace {

constexpr std::uint32_t kFirstPlace = 0x0d28bed0u;
constexpr std::uint32_t kTrue = 0x7c8d13c5u;  // "True": the second place
constexpr std::uint32_t kLarge = 0x0d9569d0u;
constexpr std::uint32_t kSmall = 0x0e1a623eu;
constexpr std::uint32_t kEffectCategory = 10u;
static_assert(SlidingLadder::kKeySize == ka::HashString("size"), "size key");
static_assert(kTrue == ka::HashString("True"), "start place value");

// Precondition: the state's context is a live SlidingLadder, because the reference is formed
// straight from the pointer.
SlidingLadder& LadderOf(ka::StateBase const& state)
{
    return *state.GetContext<SlidingLadder>();
}

}  // namespace

SlidingLadderIdleState::SlidingLadderIdleState(ka::Character& owner)
    : InteractableState(owner, InteractableBase::kStateIdle)
{
}

void SlidingLadderIdleState::OnEnter()
{
    // Depth comes from the animation's current-frame collision rectangle, so it reflects whichever
    // sequence is playing when Idle is entered.
    LadderOf(*this).UpdateDepth();
}

SlidingLadderActivatedState::SlidingLadderActivatedState(ka::Character& owner)
    : InteractableState(owner, InteractableBase::kStateActivated)
{
}

void SlidingLadderActivatedState::OnEnter()
{
    SlidingLadder& ladder = LadderOf(*this);
    if (ka::TileAnimation* const animation = ladder.GetTileAnimation()) {
        // Plays the slide for the current place and size. For example, orientation "_V", place
        // "_A" and size "_Lg" hash "Activated_V_A_Lg".
        animation->Play(ladder.GetAnimHash("Activated"), 0);
    }
    if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
        // The sound was set to loop in the constructor, so it keeps playing until OnAnimEnd stops
        // it.
        sounds->Play(&ladder.m_RollSound, kEffectCategory, false);
    }
}

void SlidingLadderActivatedState::OnAnimEnd()
{
    SlidingLadder& ladder = LadderOf(*this);
    // Toggles the place before any hash is taken, so "Idle" below names the sequence for the new
    // place; any value other than "_A" becomes "_A".
    ladder.m_Variant = ladder.m_Variant == "_A" ? "_B" : "_A";
    std::uint32_t const idle = ladder.GetAnimHash("Idle");
    if (ka::TileAnimation* const animation = ladder.GetTileAnimation()) {
        // The entity jumps to where the new idle sequence's origin point lies, so its position
        // matches the art at rest.
        ladder.SetPosition(animation->GetPoint(kOriginPoint, 0, idle));
        animation->Play(idle, 0);
    }
    ladder.m_StateMachine.SwitchToState(InteractableBase::kStateIdle);
    ladder.SizeCollisionToAnimRect();
    // The event fires only after the ladder is at its new place, back in Idle and with its hull
    // resized.
    ladder.ka::EventSource<InteractableBase>::FireEvent(kEventActivated, 0u);
    // Stops the loop started in OnEnter before the one-shot clang plays.
    ladder.m_RollSound.Stop();
    PlayEffect("SFX_LadderClang");
}

KA_DEFINE_TYPE_INFO(SlidingLadder, InteractableBase);

SlidingLadder::SlidingLadder(ka::ContextPool& pool, ka::TileAnimData* data)
    : InteractableBase(pool, data), m_Orientation(), m_Variant(), m_Size(), m_RollSound(true), m_IdleState(*this),
      m_ActivatedState(*this)
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(true);
    }
    SetRegistration(kOriginPoint);
    SetCollidable(true);
    m_RollSound.Load("SFX_LadderRollLoop");
    m_RollSound.SetLoop(true);
    // Marks the ladder as one that alerts enemies, with a fear value of 2.
    m_bAlertsEnemies = true;
    m_iFearValue = 2;
}

SlidingLadder::~SlidingLadder() = default;

void SlidingLadder::Init()
{
    InteractableBase::Init();
    // Holds frame 0 of the idle sequence for whatever suffixes the attributes have set so far.
    HoldFirstFrame(GetTileAnimation(), GetAnimHash("Idle"));
    UpdateDepth();
}

bool SlidingLadder::HandleAction(std::uint32_t key, std::uint32_t value)
{
    ka::TileAnimation* const animation = GetTileAnimation();
    switch (key) {
    case kKeyOrientation:
        // Right and left both give "_V", and left only adds a horizontal flip. Up and down give
        // "_H", and down adds a vertical flip. An unknown value changes nothing but still returns
        // true.
        if (value == kOrientationRight || value == kOrientationLeft) {
            if (value == kOrientationLeft && animation != nullptr) {
                animation->SetHFlip(true);
            }
            m_Orientation = "_V";
        } else if (value == kOrientationUp || value == kOrientationDown) {
            if (value == kOrientationDown && animation != nullptr) {
                animation->SetVFlip(true);
            }
            m_Orientation = "_H";
        }
        return true;
    case kKeyStartPlace:
        // An unknown start place leaves the place suffix as it was.
        if (value == kFirstPlace) {
            m_Variant = "_A";
        } else if (value == kTrue) {
            m_Variant = "_B";
        }
        return true;
    case kKeySize:
        if (value == kLarge) {
            m_Size = "_Lg";
        } else if (value == kSmall) {
            m_Size = "_Sm";
        }
        return true;
    default:
        // Keys not handled above go straight to ka::Entity::HandleAction.
        return ka::Entity::HandleAction(key, value);
    }
}

void SlidingLadder::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_ActivatedState);
}

std::uint32_t SlidingLadder::GetAnimHash(std::string const& base) const
{
    // Concatenation order must match the sequence names: base, orientation, place, size.
    return ka::HashString((base + m_Orientation + m_Variant + m_Size).c_str());
}

void SlidingLadder::UpdateDepth()
{
    // With no animation, the depth is left unchanged.
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetDepth(DepthOfCollisionRect(animation));
    }
}

}  // namespace game
