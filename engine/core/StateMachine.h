// Maps state ids to states and holds the current one; switching runs the old
// state's OnExit, then the new state's OnEnter, without checking transitions.
#pragma once

#include <cstdint>
#include <map>

namespace ka {

class StateBase;

// Does not own its states unless told to. Main thread only.
class StateMachine {
public:
    // No current state, no states, not owning.
    StateMachine();
    // When owning, deletes every registered state in ascending id order; a
    // current state that was never registered is not deleted.
    virtual ~StateMachine();
    StateMachine(StateMachine const&) = delete;
    StateMachine& operator=(StateMachine const&) = delete;

    // Registers state under its id, replacing (not deleting) any state there.
    void AddState(StateBase* state);
    // The same as AddState: a state already there is replaced too.
    void AddStateIfAbsent(StateBase* state);
    // Unregisters and returns the state of id, not deleted (null when none).
    // A current state stays current.
    StateBase* RemoveState(std::uint32_t id);
    // RemoveState, then deletes the state; the machine then has no current
    // state if it was the current one.
    void DeleteState(std::uint32_t id);
    StateBase* GetState(std::uint32_t id) const;
    bool ContainsState(std::uint32_t id) const;
    // The registered state of id; null, with a debug line, when none.
    StateBase* DispatchState(std::uint32_t id);

    // Makes state current (registered or not) and runs its OnEnter; no OnExit.
    void InitStateMachine(StateBase* state);
    void ExecuteStateOnEnter(StateBase* state);
    // The same for the registered state of id; an unknown id is reported and
    // changes nothing.
    void InitStateMachine(std::uint32_t id);
    void ExecuteStateOnEnter(std::uint32_t id);

    // Nothing when id is the current state's. Otherwise OnExit of the current
    // state, the state of id becomes current, its OnEnter runs (a switch from
    // there nests: its OnExit is the new state's). An unknown id is reported
    // and changes nothing; a machine not started yet just enters the state.
    void SwitchToState(std::uint32_t id);
    // OnUpdate of the current state; nothing before the machine is started.
    void Update(std::uint32_t deltaMs);

    StateBase* GetCurrentState() const { return m_pCurrent; }
    void SetOwnsStates(bool owns) { m_bOwnsStates = owns; }
    bool OwnsStates() const { return m_bOwnsStates; }

private:
    typedef std::map<std::uint32_t, StateBase*> StateMap;

    StateBase* m_pCurrent;
    StateMap m_States;
    bool m_bOwnsStates;
};

}  // namespace ka
