/*
 * Maps element type ids to factories in a std::map and sends CreateAgent to the factory registered
 * for an entry's type. Register stores a factory without deleting any factory it replaces.
 * UnRegister drops an entry by id. The destructor deletes each factory still mapped.
 */
#include "engine/core/AgentFactoryManager.h"

#include "engine/core/AgentEntry.h"
#include "engine/core/AgentFactory.h"
#include "engine/core/AutomationPrintf.h"

namespace ka {

AgentFactoryManager::AgentFactoryManager() = default;

AgentFactoryManager::~AgentFactoryManager()
{
    for (FactoryMap::value_type const& entry : m_Factories) {
        delete entry.second;
    }
    m_Factories.clear();
}

void AgentFactoryManager::Register(AgentFactory* factory)
{
    if (factory == nullptr) {
        return;
    }
    // operator[] inserts a new entry or overwrites an existing one, so a second factory with the
    // same id replaces the first in the map.
    m_Factories[factory->GetElementTypeId()] = factory;
}

void AgentFactoryManager::UnRegister(AgentFactory* factory)
{
    if (factory == nullptr) {
        return;
    }
    std::uint32_t const id = factory->GetElementTypeId();
    // For a map, erase returns the number of entries removed, 0 or 1; 0 means the id was not
    // registered.
    if (m_Factories.erase(id) == 0u) {
        AutomationPrintf("AgentFactoryManager::UnRegister: no factory for element type 0x%08x\n", id);
    }
}

Agent* AgentFactoryManager::CreateAgent(AgentEntry* entry, AgentStyle const* style, AttributeList const& attributes)
{
    if (entry == nullptr) {
        return nullptr;
    }
    // The lookup key is entry->m_uType, the HashString of the element's class name.
    FactoryMap::const_iterator const found = m_Factories.find(entry->m_uType);
    if (found == m_Factories.end()) {
        AutomationPrintf("AgentFactoryManager::CreateAgent: no factory for element type 0x%08x\n", entry->m_uType);
        return nullptr;
    }
    return found->second->CreateAgent(entry, style, attributes);
}

AgentFactory* AgentFactoryManager::GetFactory(std::uint32_t id) const
{
    FactoryMap::const_iterator const found = m_Factories.find(id);
    return found != m_Factories.end() ? found->second : nullptr;
}

}  // namespace ka
