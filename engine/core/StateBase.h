// One state of an owner's state machine: the owner, the state's id and the
// ids it declares as allowed successors (the machine does not consult them).
#pragma once

#include "engine/core/TypeInfo.h"

#include <cstdint>
#include <vector>

namespace ka {

// Deleted through this base by whoever owns it (the owner, or a machine told
// to own its states).
class StateBase : public RTTIBase {
    KA_DECLARE_TYPE_INFO()

    // owner and id kept; no transitions.
    StateBase(RTTIBase& owner, std::uint32_t id);
    virtual ~StateBase();
    StateBase(StateBase const&) = delete;
    StateBase& operator=(StateBase const&) = delete;

    // Hooks run by the machine; empty here.
    virtual void OnEnter();
    virtual void OnExit();
    virtual void OnUpdate(std::uint32_t deltaMs);
    // Appends id; an id added twice is held twice.
    virtual void AddTransition(std::uint32_t id);
    // Removes the first entry equal to id, keeping the others' order; an id
    // not held is ignored.
    virtual void RemoveTransition(std::uint32_t id);
    virtual bool IsValidTransition(std::uint32_t id);
    virtual void ClearAllTransitions();

    std::uint32_t GetId() const { return m_uId; }
    RTTIBase& GetContext() const { return *m_pOwner; }
    // The owner as a T when it is one by its type record, else null.
    template <typename T>
    T* GetContext() const
    {
        return dynamic_downcast<T>(m_pOwner);
    }
    std::vector<std::uint32_t> const& GetTransitions() const { return m_Transitions; }

protected:
    RTTIBase* m_pOwner;
    std::uint32_t m_uId;
    std::vector<std::uint32_t> m_Transitions;  // in order of addition
};

}  // namespace ka
