/*
 * Implements the agent container: an owning vector of agents plus three request queues. Add,
 * remove and destroy requests go through Request, which applies the matching Do step at once or,
 * while m_bUpdating is set, queues the agent for ProcessQueues after the walk. Agents report their
 * own Destroy through OnEventOccurred, which requests DestroyAgent. Every deletion path blanks
 * that agent's queued requests first, so no later step reaches a deleted agent.
 */
#include "engine/core/AgentContainer.h"

#include "engine/core/AnimationHitTest.h"
#include "engine/core/Entity.h"

#include <algorithm>

namespace ka {

namespace {

constexpr std::uint32_t kDefaultReserve = 10u;

}  // namespace

AgentContainer::AgentContainer(Agent* owner, std::uint32_t reserve)
    : m_pOwner(owner), m_bPaused(false), m_bUpdating(false)
{
    // Reserving all four lists up front spares early frames the cost of reallocation.
    m_Agents.reserve(reserve);
    m_Additions.reserve(reserve);
    m_Destructions.reserve(reserve);
    m_Removals.reserve(reserve);
}

AgentContainer::AgentContainer(Agent* owner) : AgentContainer(owner, kDefaultReserve) {}

AgentContainer::~AgentContainer()
{
    for (Agent* agent : m_Agents) {
        if (agent != nullptr) {
            agent->RemoveListener(this);
        }
    }
}

void AgentContainer::OnEventOccurred(Agent* agent, EventData const* data)
{
    // Only the destruction type is acted on; a null data pointer is ignored.
    if (data != nullptr && data->m_uType == Agent::kEventDestroyed) {
        DestroyAgent(agent);
    }
}

void AgentContainer::Pause()
{
    m_bPaused = true;
}

void AgentContainer::Resume()
{
    m_bPaused = false;
}

void AgentContainer::Update(std::uint32_t deltaMs)
{
    if (!m_bPaused) {
        // Setting the mark makes every request made by an agent's Update go to a queue instead of
        // changing m_Agents during the walk.
        m_bUpdating = true;
        // Indexing instead of iterating keeps the walk valid even if the vector reallocates during
        // an agent's Update.
        for (std::size_t i = 0; i < m_Agents.size(); ++i) {
            Agent* const agent = m_Agents[i];
            if (agent != nullptr && agent->IsEnabled()) {
                agent->Update(deltaMs);
            }
        }
        m_bUpdating = false;
    }
    // Runs even while paused, so requests queued while an owner set the updating mark are still
    // applied.
    ProcessQueues();
}

Agent* AgentContainer::GetAgentById(std::uint32_t id)
{
    // Ids come from level data: one past the end is answered, not read.
    return id < m_Agents.size() ? m_Agents[id] : nullptr;
}

Agent* AgentContainer::GetAgentByName(std::uint32_t nameHash)
{
    return GetAgentByName(m_Agents, nameHash);
}

void AgentContainer::DoAddAgent(Agent* agent)
{
    // Both checks make adding idempotent: the same agent requested twice is held once.
    if (agent == nullptr || IndexOf(m_Agents, agent) >= 0) {
        return;
    }
    m_Agents.push_back(agent);
    agent->SetParent(m_pOwner);
    // An agent dropped by RemoveAllAgents still lists this container; listing
    // it twice would request its destruction twice.
    agent->RemoveListener(this);
    agent->AddListener(this);
}

bool AgentContainer::ContainsAgent(Agent* agent)
{
    return agent != nullptr && IndexOf(m_Agents, agent) >= 0;
}

void AgentContainer::DoRemoveAgent(Agent* agent)
{
    std::ptrdiff_t const index = agent != nullptr ? IndexOf(m_Agents, agent) : -1;
    if (index < 0) {
        return;
    }
    // erase shifts the later agents down by one, so the positions that GetAgentById answers change
    // for them.
    m_Agents.erase(m_Agents.begin() + index);
    agent->SetParent(nullptr);
    agent->RemoveListener(this);
}

void AgentContainer::DoDestroyAgent(Agent* agent)
{
    if (agent == nullptr) {
        return;
    }
    // Removal comes first, so the container stops listening before Deinit runs and holds no
    // pointer to the agent once it is deleted.
    DoRemoveAgent(agent);
    agent->Deinit();
    // Deinit may have queued more requests for it; none may reach a deleted agent.
    ForgetQueued(agent);
    delete agent;
}

Agent* AgentContainer::GetAgentByName(AgentList& list, std::uint32_t nameHash)
{
    for (Agent* agent : list) {
        if (agent != nullptr && agent->GetName() == nameHash) {
            return agent;
        }
    }
    return nullptr;
}

void AgentContainer::AddAgent(Agent* agent)
{
    Request(m_Additions, &AgentContainer::DoAddAgent, agent);
}

void AgentContainer::RemoveAgent(Agent* agent)
{
    Request(m_Removals, &AgentContainer::DoRemoveAgent, agent);
}

void AgentContainer::DestroyAgent(Agent* agent)
{
    Request(m_Destructions, &AgentContainer::DoDestroyAgent, agent);
}

Agent* AgentContainer::FindEntityAtPoint(Vector2 const& point)
{
    for (Agent* agent : m_Agents) {
        Entity* const entity = dynamic_downcast<Entity>(agent);
        if (entity == nullptr || !entity->IsEnabled()) {
            continue;
        }
        if (AnimationHitTest(entity->GetAnimation(), point)) {
            return entity;
        }
    }
    return nullptr;
}

void AgentContainer::ProcessQueues()
{
    // Order matters. If an agent was queued for both addition and destruction in one update, the
    // destruction deletes it and ForgetQueued blanks its addition, so DrainQueue skips that entry.
    DrainQueue(m_Removals, &AgentContainer::DoRemoveAgent);
    DrainQueue(m_Destructions, &AgentContainer::DoDestroyAgent);
    DrainQueue(m_Additions, &AgentContainer::DoAddAgent);
}

void AgentContainer::RemoveAllAgents()
{
    // Only the pointers are dropped; the agents are neither deleted nor unlistened.
    m_Agents.clear();
    m_Additions.clear();
    m_Destructions.clear();
    m_Removals.clear();
}

void AgentContainer::DeinitAllAgents()
{
    // Pending requests are applied first, so the copy reflects the final membership.
    ProcessQueues();
    // A Deinit may destroy another agent of this container at once: walk a
    // copy and skip those no longer held.
    AgentList const agents(m_Agents);
    for (Agent* agent : agents) {
        if (ContainsAgent(agent)) {
            agent->Deinit();
        }
    }
}

void AgentContainer::DestroyAllAgents()
{
    ProcessQueues();
    // Walked by position with each entry blanked before its agent goes: a
    // destructor that destroys a later agent at once takes it out of the list,
    // and a request it queues (while updating) is dropped with its agent.
    for (std::size_t i = 0; i < m_Agents.size(); ++i) {
        Agent* const agent = m_Agents[i];
        if (agent == nullptr) {
            continue;
        }
        // Blanking before the delete makes any recursive request or search in this container see
        // the slot as empty.
        m_Agents[i] = nullptr;
        agent->SetParent(nullptr);
        agent->RemoveListener(this);
        ForgetQueued(agent);
        delete agent;
    }
    m_Agents.clear();
}

void AgentContainer::Request(AgentList& queue, void (AgentContainer::*step)(Agent*), Agent* agent)
{
    if (agent == nullptr) {
        return;
    }
    if (m_bUpdating) {
        // Queued agents are applied later by DrainQueue through the same step.
        queue.push_back(agent);
    } else {
        (this->*step)(agent);
    }
}

void AgentContainer::DrainQueue(AgentList& queue, void (AgentContainer::*step)(Agent*))
{
    // The length is read afresh, so entries appended during the drain (possible while an owner
    // holds the updating mark) are applied before the clear.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Agent* const agent = queue[i];
        if (agent != nullptr) {
            // The entry is blanked before the step runs, so a repeated visit to the same position
            // cannot apply it twice.
            queue[i] = nullptr;
            (this->*step)(agent);
        }
    }
    queue.clear();
}

void AgentContainer::ForgetQueued(Agent* agent)
{
    for (AgentList* queue : {&m_Additions, &m_Destructions, &m_Removals}) {
        // Blanking instead of erasing keeps the positions stable for a DrainQueue that may be
        // walking this same queue.
        std::replace(queue->begin(), queue->end(), agent, static_cast<Agent*>(nullptr));
    }
}

std::ptrdiff_t AgentContainer::IndexOf(AgentList const& list, Agent* agent)
{
    AgentList::const_iterator const found = std::find(list.begin(), list.end(), agent);
    // Returns -1 when the agent is absent; callers test for a result of 0 or more.
    return found != list.end() ? found - list.begin() : -1;
}

}  // namespace ka
