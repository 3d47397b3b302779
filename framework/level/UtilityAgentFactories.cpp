/*
 * Holds three factories that each build one kind of level agent from a level entry. Each gets the
 * entry's scene pool through PoolOfEntry, passing its own name, and returns null when there is no
 * pool. Otherwise it creates the agent on that pool and hands it to the shared level setup: sound
 * agents go through the agent setup, the other two through the element setup.
 */
#include "framework/level/UtilityAgentFactories.h"

#include "engine/core/AgentContainer.h"
#include "engine/core/AgentEntry.h"
#include "engine/core/HashString.h"
#include "framework/level/Arena.h"
#include "framework/level/LevelElementSetup.h"
#include "framework/level/SoundAgent.h"
#include "framework/level/VolumeTrigger.h"
#include "framework/level/Widget.h"
#include "framework/level/WorldScene.h"

namespace kafw {

// Each id is checked at compile time against the hash of its element name, so a wrong constant
// fails the build.
static_assert(SoundAgentFactory::kElementTypeId == ka::HashString("Sound"), "element type id");
static_assert(VolumeTriggerFactory::kElementTypeId == ka::HashString("VolumeTrigger"), "element type id");
static_assert(WidgetFactory::kElementTypeId == ka::HashString("Widget"), "element type id");

ka::Agent* SoundAgentFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                          ka::AttributeList const& attributes)
{
    ka::ContextPool* const pool = PoolOfEntry(entry, "SoundAgentFactory");
    if (pool == nullptr) {
        return nullptr;
    }
    SoundAgent* const agent = new SoundAgent(*pool);
    SetUpLevelAgent(*agent, *entry, style, attributes);
    return agent;
}

std::uint32_t SoundAgentFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

ka::Agent* VolumeTriggerFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                             ka::AttributeList const& attributes)
{
    ka::ContextPool* const pool = PoolOfEntry(entry, "VolumeTriggerFactory");
    if (pool == nullptr) {
        return nullptr;
    }
    // The arena is the owner of the entry's container when that owner is an Arena. With no
    // container, or an owner of another type, it is null.
    Arena* const arena =
        entry->m_pContainer != nullptr ? ka::dynamic_downcast<Arena>(entry->m_pContainer->GetOwner()) : nullptr;
    VolumeTrigger* const trigger = new VolumeTrigger(*pool, ka::dynamic_downcast<WorldScene>(entry->m_pScene), arena);
    SetUpLevelElement(*trigger, *entry, style, attributes);
    return trigger;
}

std::uint32_t VolumeTriggerFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

ka::Agent* WidgetFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                      ka::AttributeList const& attributes)
{
    ka::ContextPool* const pool = PoolOfEntry(entry, "WidgetFactory");
    if (pool == nullptr) {
        return nullptr;
    }
    Widget* const widget = new Widget(*pool);
    SetUpLevelElement(*widget, *entry, style, attributes);
    return widget;
}

std::uint32_t WidgetFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

}  // namespace kafw
