#include "game/stealth/Train.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

TrainIdleState::TrainIdleState(ka::Character& owner) : InteractableState(owner, InteractableBase::kStateIdle) {}

TrainActivatedState::TrainActivatedState(ka::Character& owner)
    : InteractableState(owner, InteractableBase::kStateActivated)
{
}

KA_DEFINE_TYPE_INFO(Train, InteractableBase);

Train::Train(ka::ContextPool& pool, ka::TileAnimData* data)
    : InteractableBase(pool, data), LightSourceBase(pool), m_IdleState(*this), m_ActivatedState(*this)
{
    m_iFearValue = 2;
    SetRegistration(kOriginPoint);
}

Train::~Train() = default;

bool Train::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (LightSourceBase::HandleAction(key, value)) {
        return true;
    }
    return InteractableBase::HandleAction(key, value);
}

void Train::SetPosition(ka::Vector3 const& position)
{
    InteractableBase::SetPosition(position);
    SetLightPosition(position);
}

void Train::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_ActivatedState);
}

bool Train::IsRunning() const
{
    return m_StateMachine.GetCurrentState() == &m_ActivatedState;
}

}  // namespace game
