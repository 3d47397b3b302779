// An owning set of agents: updates the enabled ones once per frame, deletes
// the ones that destroy themselves, and holds back additions, removals and
// destructions requested while it walks its agents until the walk is over.
#pragma once

#include "engine/core/Agent.h"
#include "engine/core/EventListener.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ka {

// Main thread only. Listens to each of its agents and takes their
// destruction event as a request to destroy them. While updating, requests
// are queued and applied after the walk in the order removals, destructions,
// additions; at any other time they act at once. A destroyed agent is
// forgotten by every queue, so nothing deleted is added or deleted again.
class AgentContainer : public EventListener<Agent> {
public:
    typedef std::vector<Agent*> AgentList;

    // owner becomes the parent of every agent added (may be null); each list
    // starts with room for reserve entries.
    AgentContainer(Agent* owner, std::uint32_t reserve);
    explicit AgentContainer(Agent* owner);
    // Frees only its lists, but first stops listening to the agents it still
    // holds so that none of them reports to a container that is gone. Owners
    // empty it before (DestroyAllAgents or removals): the agents are not deleted.
    virtual ~AgentContainer();
    AgentContainer(AgentContainer const&) = delete;
    AgentContainer& operator=(AgentContainer const&) = delete;

    // A destruction event (type 0) requests DestroyAgent; others are ignored.
    void OnEventOccurred(Agent* agent, EventData const* data) override;

    virtual void Pause();
    virtual void Resume();
    // Unless paused, updates every enabled agent in order (the count read
    // afresh each step); then, paused or not, applies the queues.
    virtual void Update(std::uint32_t deltaMs);
    // The agent at position id; null when id is not below the count.
    virtual Agent* GetAgentById(std::uint32_t id);
    // The first held agent with that name hash; null when none.
    virtual Agent* GetAgentByName(std::uint32_t nameHash);
    // Appends the agent unless held; sets its parent to the owner and listens
    // to it (once, even when it still lists this container from before).
    // Does not initialise it: its creator has.
    virtual void DoAddAgent(Agent* agent);
    // Whether the agent is held (queued additions do not count).
    virtual bool ContainsAgent(Agent* agent);
    // Takes a held agent out (the others keep their order), clears its parent
    // and stops listening; neither deinitialises nor deletes it.
    virtual void DoRemoveAgent(Agent* agent);
    // DoRemoveAgent, Deinit, delete: whether or not the agent was held.
    virtual void DoDestroyAgent(Agent* agent);
    // The first agent of list with that name hash; null when none.
    virtual Agent* GetAgentByName(AgentList& list, std::uint32_t nameHash);

    // Queued while updating, else at once. Null agents are ignored.
    void AddAgent(Agent* agent);
    void RemoveAgent(Agent* agent);
    void DestroyAgent(Agent* agent);

    // The first enabled entity, in order, whose animation the point hits; null
    // when none.
    Agent* FindEntityAtPoint(Vector2 const& point);

    // The first held agent of class T (or derived) with that name hash.
    template <typename T>
    T* GetAgentByName(std::uint32_t nameHash)
    {
        for (Agent* agent : m_Agents) {
            T* const typed = dynamic_downcast<T>(agent);
            if (typed != nullptr && agent->GetName() == nameHash) {
                return typed;
            }
        }
        return nullptr;
    }

    // Appends, in order, every held agent of class T (or derived).
    template <typename T>
    void GetAgentsByType(std::vector<T*>& result)
    {
        for (Agent* agent : m_Agents) {
            T* const typed = dynamic_downcast<T>(agent);
            if (typed != nullptr) {
                result.push_back(typed);
            }
        }
    }

    // Applies removals, then destructions, then additions, each in request
    // order; requests made meanwhile act at once.
    void ProcessQueues();
    // Forgets every agent and every queued request at once without telling
    // the agents: they keep their parent and still list this container.
    void RemoveAllAgents();
    // ProcessQueues, then Deinit of every agent in order; they stay held.
    void DeinitAllAgents();
    // ProcessQueues, then every agent in order loses its parent and this
    // listener and is deleted (no Deinit, no Destroy, no event).
    void DestroyAllAgents();

    bool IsPaused() const { return m_bPaused; }
    // Owners may set the mark themselves to defer requests.
    bool IsUpdating() const { return m_bUpdating; }
    void SetUpdating(bool updating) { m_bUpdating = updating; }
    AgentList const& GetAgents() const { return m_Agents; }
    std::uint32_t GetAgentCount() const { return static_cast<std::uint32_t>(m_Agents.size()); }
    Agent* GetOwner() const { return m_pOwner; }

protected:
    AgentList m_Agents;        // held agents, in order of addition
    AgentList m_Additions;     // requested during an update
    AgentList m_Destructions;  // requested during an update
    AgentList m_Removals;      // requested during an update
    Agent* m_pOwner;
    bool m_bPaused;
    bool m_bUpdating;

private:
    // Queues agent while updating, else applies step to it at once.
    void Request(AgentList& queue, void (AgentContainer::*step)(Agent*), Agent* agent);
    // Applies step to each non-null entry of queue (the length read afresh),
    // then empties the queue keeping its capacity.
    void DrainQueue(AgentList& queue, void (AgentContainer::*step)(Agent*));
    // Blanks every queued request for an agent about to be deleted.
    void ForgetQueued(Agent* agent);
    static std::ptrdiff_t IndexOf(AgentList const& list, Agent* agent);
};

}  // namespace ka
