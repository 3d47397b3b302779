/*
 * Runs a pennant through two states. Init records where the pennant was placed; PickupBase's Init
 * then adds the idle and collected states and starts idle, whose OnEnter puts it back there,
 * visible and collidable. Collect moves it to the collected state, which drops collision and plays
 * the collect sequence, then hides the pennant once that ends. Reset returns it to idle.
 */
#include "game/stealth/Pennant.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"

namespace game {

// Checks at compile time that the constant is the hash of "Pennant", so the header's value cannot
// drift from the name.
static_assert(Pennant::kSequencePennant == ka::HashString("Pennant"), "pennant sequence");

PennantIdleState::PennantIdleState(ka::Character& owner)
    : PickupBaseState(owner, PickupBase::kStateIdle), m_HomePosition()
{
}

void PennantIdleState::OnEnter()
{
    Pennant& pennant = *GetContext<Pennant>();
    pennant.SetPosition(m_HomePosition);
    if (ka::TileAnimation* const animation = pennant.GetTileAnimation()) {
        animation->SetVisible(true);
    }
    // Being collidable again also restarts the sparkle clock, which PickupBase::Update runs only
    // while collidable.
    pennant.SetCollidable(true);
}

PennantCollectedState::PennantCollectedState(ka::Character& owner)
    : PickupBaseState(owner, PickupBase::kStateCollected)
{
}

void PennantCollectedState::OnEnter()
{
    Pennant& pennant = *GetContext<Pennant>();
    pennant.SetCollidable(false);
    if (ka::TileAnimation* const animation = pennant.GetTileAnimation()) {
        animation->Play(ka::HashString("PennantCollect"), 0);
    }
}

void PennantCollectedState::OnAnimEnd()
{
    if (ka::TileAnimation* const animation = GetContext<Pennant>()->GetTileAnimation()) {
        animation->SetVisible(false);
    }
}

KA_DEFINE_TYPE_INFO(Pennant, PickupBase);

Pennant::Pennant(ka::ContextPool& pool, ka::TileAnimData* data)
    : PickupBase(pool, data), m_IdleState(*this), m_CollectedState(*this)
{
    SetRegistration(kOriginPoint);
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->Play(kSequencePennant, 0);
    }
}

Pennant::~Pennant() = default;

void Pennant::Init()
{
    // This must come before PickupBase::Init, which starts the idle state. Its OnEnter moves the
    // pennant to m_HomePosition, which would otherwise still be zero.
    m_IdleState.m_HomePosition = GetPosition();
    PickupBase::Init();
}

void Pennant::InitStateMachine()
{
    m_StateMachine.InitStateMachine(kStateIdle);
}

void Pennant::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_CollectedState);
}

bool Pennant::AllowCollect(ka::RTTIBase*)
{
    return m_StateMachine.GetCurrentState() == &m_IdleState;
}

void Pennant::Collect(ka::RTTIBase*)
{
    // PickupBase::Collect is not called, so the pennant stays enabled and its hull stays in the
    // pickup pool; only its collision goes off, in the collected state's OnEnter.
    m_StateMachine.SwitchToState(kStateCollected);
    PlayEffect("SFX_SouvenirCollect");
}

void Pennant::Reset()
{
    m_StateMachine.SwitchToState(kStateIdle);
}

}  // namespace game
