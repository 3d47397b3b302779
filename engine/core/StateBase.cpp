/*
 * Gives the state base empty hooks and a transition list kept as a plain vector, searched front to
 * back by each lookup.
 */
#include "engine/core/StateBase.h"

#include <algorithm>

namespace ka {

KA_DEFINE_TYPE_INFO(StateBase, RTTIBase);

StateBase::StateBase(RTTIBase& owner, std::uint32_t id) : m_pOwner(&owner), m_uId(id) {}

StateBase::~StateBase() = default;

void StateBase::OnEnter() {}

void StateBase::OnExit() {}

void StateBase::OnUpdate(std::uint32_t) {}

void StateBase::AddTransition(std::uint32_t id)
{
    m_Transitions.push_back(id);
}

void StateBase::RemoveTransition(std::uint32_t id)
{
    std::vector<std::uint32_t>::iterator const found = std::find(m_Transitions.begin(), m_Transitions.end(), id);
    if (found != m_Transitions.end()) {
        m_Transitions.erase(found);
    }
}

bool StateBase::IsValidTransition(std::uint32_t id)
{
    // True while any copy remains: add 7 twice, remove it once, and 7 is still valid.
    return std::find(m_Transitions.begin(), m_Transitions.end(), id) != m_Transitions.end();
}

void StateBase::ClearAllTransitions()
{
    m_Transitions.clear();
}

}  // namespace ka
