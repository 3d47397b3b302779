// A scene's agent factories by element type id: level elements are handed to
// it and built by the factory registered for their type.
#pragma once

#include <cstdint>
#include <map>

namespace ka {

class Agent;
class AgentFactory;
struct AgentEntry;
struct AgentStyle;
struct AttributeList;

// Owns the factories registered with it. Main thread only.
class AgentFactoryManager {
public:
    AgentFactoryManager();
    // Deletes every registered factory.
    virtual ~AgentFactoryManager();
    AgentFactoryManager(AgentFactoryManager const&) = delete;
    AgentFactoryManager& operator=(AgentFactoryManager const&) = delete;

    // Keeps factory under its element type id, replacing (not deleting) one
    // registered before under that id: that one goes back to its caller.
    virtual void Register(AgentFactory* factory);
    // Drops the entry of the factory's id, whichever factory it holds, without
    // deleting it; an id not registered is reported and ignored.
    virtual void UnRegister(AgentFactory* factory);
    // The agent built by the factory of entry's type; null, with a debug
    // line, when no factory is registered for it.
    virtual Agent* CreateAgent(AgentEntry* entry, AgentStyle const* style, AttributeList const& attributes);

    // The factory registered for id, or null.
    AgentFactory* GetFactory(std::uint32_t id) const;

private:
    typedef std::map<std::uint32_t, AgentFactory*> FactoryMap;
    FactoryMap m_Factories;
};

}  // namespace ka
