// A plain list of actions of the level framework's arenas: for each action in
// order, the agent at that position, if there is one, gets HandleAction.
#pragma once

#include "engine/core/Action.h"

#include <cstdint>

namespace ka {

struct AgentContext;

// Owns neither the context nor the actions.
struct ActionList {
    ActionList() : m_pContext(nullptr), m_uCount(0u), m_pActions(nullptr) {}
    ActionList(AgentContext* context, std::uint32_t count, Action* actions)
        : m_pContext(context), m_uCount(count), m_pActions(actions)
    {
    }

    AgentContext* m_pContext;
    std::uint32_t m_uCount;
    Action* m_pActions;
};

}  // namespace ka
