/*
 * Stores the decoration's position and starts its state machine. The subclass supplies the states
 * and the drawing.
 */
#include "framework/level/DecorationBase.h"

namespace kafw {

KA_DEFINE_TYPE_INFO(DecorationBase, ka::Entity);

DecorationBase::DecorationBase(ka::ContextPool& pool, ka::TileAnimData* data)
    : ka::Entity(pool), m_StateMachine(), m_ppStates(nullptr), m_uWord(0u), m_iWord(-1), m_pAnimData(data),
      m_Position()
{
}

DecorationBase::~DecorationBase() = default;

void DecorationBase::Update(std::uint32_t) {}

void DecorationBase::SetPosition(ka::Vector3 const& position)
{
    m_Position = position;
}

ka::Vector3 DecorationBase::GetPosition() const
{
    return m_Position;
}

void DecorationBase::Initialize()
{
    // Only the first state is needed. Without states the machine stays unstarted.
    if (m_ppStates != nullptr && m_ppStates[0] != nullptr) {
        m_StateMachine.InitStateMachine(m_ppStates[0]);
    }
}

}  // namespace kafw
