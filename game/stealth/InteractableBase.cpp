#include "game/stealth/InteractableBase.h"

#include "engine/core/HashString.h"
#include "game/stealth/InteractableState.h"
#include "game/stealth/StealthPools.h"

namespace game {

namespace {

constexpr std::uint32_t kPoolInteractable = ka::HashString("InteractableBase");
constexpr std::uint32_t kPoolCollidable = ka::HashString("InteractableCollidable");

}  // namespace

KA_DEFINE_TYPE_INFO(InteractableBase, ka::Character);

InteractableBase::InteractableBase(ka::ContextPool& pool, ka::TileAnimData* data)
    : ka::Character(pool, data), m_StateMachine(), m_bPaused(false), m_bPathTarget(false),
      m_bAlertsEnemies(false), m_bUseActiveHighlight(false), m_iFearValue(0)
{
}

InteractableBase::~InteractableBase() = default;

void InteractableBase::Init()
{
    ka::Character::Init();
    // Props take part in collisions but are never moved by them.
    m_Particle.m_bFixed = true;
    SetStateMachineStates();
    InitStateMachine();
}

void InteractableBase::Update(std::uint32_t deltaMs)
{
    if (m_bPaused) {
        return;
    }
    m_StateMachine.Update(deltaMs);
}

void InteractableBase::OnCollision(ka::CollisionInfo const& info)
{
    if (InteractableState* const state = ka::dynamic_downcast<InteractableState>(m_StateMachine.GetCurrentState())) {
        state->OnCollision(info);
    }
}

void InteractableBase::InitStateMachine()
{
    if (m_StateMachine.ContainsState(kStateIdle)) {
        m_StateMachine.InitStateMachine(kStateIdle);
    }
}

void InteractableBase::SetStateMachineStates() {}

bool InteractableBase::AllowActivation(ka::RTTIBase*)
{
    ka::StateBase const* const state = m_StateMachine.GetCurrentState();
    return state == nullptr || state->GetId() == kStateIdle;
}

void InteractableBase::Activate(ka::RTTIBase*)
{
    if (m_StateMachine.ContainsState(kStateActivated)) {
        m_StateMachine.SwitchToState(kStateActivated);
    }
}

ka::Vector3 InteractableBase::GetHighlightPosition()
{
    return GetPosition();
}

ka::Vector3 InteractableBase::GetNoisePosition()
{
    return GetPosition();
}

void InteractableBase::Pause()
{
    m_bPaused = true;
}

void InteractableBase::Resume()
{
    m_bPaused = false;
}

void InteractableBase::UseActiveHighlight()
{
    m_bUseActiveHighlight = true;
}

void InteractableBase::EnableImpl()
{
    ka::Character::EnableImpl();
    AddHullToPool(GetContextPool(), kPoolInteractable, GetCollisionHull());
    AddHullToPool(GetContextPool(), kPoolCollidable, GetCollisionHull());
    SetCollidable(true);
}

void InteractableBase::DisableImpl()
{
    ka::Character::DisableImpl();
    RemoveHullFromPool(GetContextPool(), kPoolInteractable, GetCollisionHull());
    RemoveHullFromPool(GetContextPool(), kPoolCollidable, GetCollisionHull());
    SetCollidable(false);
}

}  // namespace game
