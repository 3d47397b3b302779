/*
 * Runs a state machine over an id-ordered map of raw state pointers. Registering only stores
 * pointers. Lookups that should report a miss go through DispatchState. Only InitStateMachine and
 * SwitchToState change the current state and run the hooks.
 */
#include "engine/core/StateMachine.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/StateBase.h"

namespace ka {

StateMachine::StateMachine() : m_pCurrent(nullptr), m_bOwnsStates(false) {}

StateMachine::~StateMachine()
{
    // Deletion walks the map, so a state taken out with RemoveState is not deleted here even when
    // owning.
    if (m_bOwnsStates) {
        for (StateMap::value_type const& entry : m_States) {
            delete entry.second;
        }
    }
    m_States.clear();
}

void StateMachine::AddState(StateBase* state)
{
    if (state == nullptr) {
        return;
    }
    m_States[state->GetId()] = state;
}

void StateMachine::AddStateIfAbsent(StateBase* state)
{
    AddState(state);
}

StateBase* StateMachine::RemoveState(std::uint32_t id)
{
    StateMap::iterator const found = m_States.find(id);
    if (found == m_States.end()) {
        return nullptr;
    }
    StateBase* const state = found->second;
    m_States.erase(found);
    return state;
}

void StateMachine::DeleteState(std::uint32_t id)
{
    StateBase* const state = RemoveState(id);
    if (state == nullptr) {
        return;
    }
    // A deleted current state would be run by the next Update.
    if (state == m_pCurrent) {
        m_pCurrent = nullptr;
    }
    delete state;
}

StateBase* StateMachine::GetState(std::uint32_t id) const
{
    StateMap::const_iterator const found = m_States.find(id);
    return found != m_States.end() ? found->second : nullptr;
}

bool StateMachine::ContainsState(std::uint32_t id) const
{
    return m_States.find(id) != m_States.end();
}

StateBase* StateMachine::DispatchState(std::uint32_t id)
{
    StateBase* const state = GetState(id);
    if (state == nullptr) {
        AutomationPrintf("StateMachine: no state 0x%08x\n", id);
    }
    return state;
}

void StateMachine::InitStateMachine(StateBase* state)
{
    m_pCurrent = state;
    if (state != nullptr) {
        state->OnEnter();
    }
}

void StateMachine::ExecuteStateOnEnter(StateBase* state)
{
    InitStateMachine(state);
}

void StateMachine::InitStateMachine(std::uint32_t id)
{
    StateBase* const state = DispatchState(id);
    if (state != nullptr) {
        InitStateMachine(state);
    }
}

void StateMachine::ExecuteStateOnEnter(std::uint32_t id)
{
    InitStateMachine(id);
}

void StateMachine::SwitchToState(std::uint32_t id)
{
    // Compares with the current state's own id, so a current state set directly but never
    // registered still blocks a switch to its id.
    if (m_pCurrent != nullptr && m_pCurrent->GetId() == id) {
        return;
    }
    // Looked up before OnExit runs, so an unknown id never leaves the machine between states.
    StateBase* const next = DispatchState(id);
    if (next == nullptr) {
        return;
    }
    if (m_pCurrent != nullptr) {
        m_pCurrent->OnExit();
    }
    // Assigned before OnEnter runs; otherwise a switch made from inside OnEnter would run the
    // previous state's OnExit a second time.
    m_pCurrent = next;
    next->OnEnter();
}

void StateMachine::Update(std::uint32_t deltaMs)
{
    if (m_pCurrent != nullptr) {
        m_pCurrent->OnUpdate(deltaMs);
    }
}

}  // namespace ka
