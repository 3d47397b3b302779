/*
 * Drives a pickup through two states, idle and collected, each set up entirely in its state's
 * entry. Collect only switches the machine, and the machine always starts idle. AllowCollect holds
 * every rule, while Collect checks nothing and ignores its argument.
 */
#include "game/stealth/BellBelt.h"

#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Player.h"
#include "game/stealth/PropEffects.h"

namespace game {

BellBeltIdleState::BellBeltIdleState(ka::Character& owner) : PickupBaseState(owner, PickupBase::kStateIdle) {}

void BellBeltIdleState::OnEnter()
{
    BellBelt& belt = *GetContext<BellBelt>();
    if (ka::TileAnimation* const animation = belt.GetTileAnimation()) {
        animation->SetVisible(true);
    }
    belt.SetCollidable(true);
}

BellBeltCollectedState::BellBeltCollectedState(ka::Character& owner)
    : PickupBaseState(owner, PickupBase::kStateCollected)
{
}

void BellBeltCollectedState::OnEnter()
{
    BellBelt& belt = *GetContext<BellBelt>();
    if (ka::TileAnimation* const animation = belt.GetTileAnimation()) {
        animation->SetVisible(false);
    }
    belt.SetCollidable(false);
    PlayEffect("SFX_SouvenirCollect");
}

KA_DEFINE_TYPE_INFO(BellBelt, PickupBase);

BellBelt::BellBelt(ka::ContextPool& pool, ka::TileAnimData* data)
    : PickupBase(pool, data), m_IdleState(*this), m_CollectedState(*this)
{
    SetRegistration(kOriginPoint);
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        // The idle state's id is also the sequence played here, before any state has been entered.
        animation->Play(kStateIdle, 0);
    }
}

BellBelt::~BellBelt() = default;

void BellBelt::InitStateMachine()
{
    m_StateMachine.InitStateMachine(kStateIdle);
}

void BellBelt::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_CollectedState);
}

bool BellBelt::AllowCollect(ka::RTTIBase* collector)
{
    // The state test comes first, so a collected belt refuses everyone. The null test then guards
    // the type lookup that follows.
    return m_StateMachine.GetCurrentState() == &m_IdleState && collector != nullptr &&
           collector->GetTypeInfo()->IsA(Player::typeInfo);
}

void BellBelt::Collect(ka::RTTIBase*)
{
    m_StateMachine.SwitchToState(kStateCollected);
}

}  // namespace game
