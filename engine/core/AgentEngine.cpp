/*
 * A scene's top-level container with no owner. Its destructor deletes every agent still held
 * through DestroyAllAgents, and PrepareForUnload forwards to each non-null agent in order.
 */
#include "engine/core/AgentEngine.h"

#include <cstddef>

namespace ka {

AgentEngine::AgentEngine() : AgentContainer(nullptr) {}

AgentEngine::~AgentEngine()
{
    DestroyAllAgents();
}

bool AgentEngine::ContainsAgent(Agent* agent)
{
    return AgentContainer::ContainsAgent(agent);
}

void AgentEngine::PrepareForUnload()
{
    for (std::size_t i = 0; i < m_Agents.size(); ++i) {
        if (m_Agents[i] != nullptr) {
            m_Agents[i]->PrepareForUnload();
        }
    }
}

void AgentEngine::OutputDebugInformation() {}

}  // namespace ka
