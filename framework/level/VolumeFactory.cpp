/*
 * Creates a plain volume on the context pool of the entry's scene and runs the shared
 * level-element setup on it.
 */
#include "framework/level/VolumeFactory.h"

#include "engine/core/AgentEntry.h"
#include "framework/level/LevelElementSetup.h"
#include "framework/level/Volume.h"

namespace kafw {

ka::Agent* VolumeFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style, ka::AttributeList const& attributes)
{
    ka::ContextPool* const pool = PoolOfEntry(entry, "VolumeFactory");
    if (pool == nullptr) {
        return nullptr;
    }
    // Pool id 0: in no collision pool unless its attributes name one.
    Volume* const element = new Volume(*pool, 0u);
    SetUpLevelElement(*element, *entry, style, attributes);
    return element;
}

std::uint32_t VolumeFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

}  // namespace kafw
