/*
 * Makes a SpawnPoint on the context pool of the entry's scene and runs the shared level-element
 * setup on it.
 */
#include "framework/level/SpawnPointFactory.h"

#include "engine/core/AgentEntry.h"
#include "framework/level/LevelElementSetup.h"
#include "framework/level/SpawnPoint.h"

namespace kafw {

ka::Agent* SpawnPointFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style, ka::AttributeList const& attributes)
{
    ka::ContextPool* const pool = PoolOfEntry(entry, "SpawnPointFactory");
    // With no pool nothing is allocated and no element is returned.
    if (pool == nullptr) {
        return nullptr;
    }
    SpawnPoint* const element = new SpawnPoint(*pool);
    SetUpLevelElement(*element, *entry, style, attributes);
    return element;
}

std::uint32_t SpawnPointFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

}  // namespace kafw
