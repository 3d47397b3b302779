/*
 * Common setup for level elements built from agent entries, in a fixed order: position, then
 * parent, style, attributes and finally Init. Init therefore runs after every other step.
 */
#include "framework/level/LevelElementSetup.h"

#include "engine/core/AgentContainer.h"
#include "engine/core/AgentEntry.h"
#include "engine/core/AgentStyle.h"
#include "engine/core/AttributeList.h"
#include "engine/core/AutomationPrintf.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

namespace kafw {

ka::ContextPool* PoolOfEntry(ka::AgentEntry const* entry, char const* what)
{
    // A null entry, a null scene and a scene without a pool all give null.
    ka::ContextPool* const pool =
        entry != nullptr && entry->m_pScene != nullptr ? entry->m_pScene->GetContextPool() : nullptr;
    if (pool == nullptr) {
        ka::AutomationPrintf("%s: the entry has no scene with a context pool\n", what);
    }
    return pool;
}

void SetUpLevelElement(ka::Entity& element, ka::AgentEntry const& entry, ka::AgentStyle const* style,
                       ka::AttributeList const& attributes)
{
    // The position is set before Init runs in SetUpLevelAgent.
    element.SetPosition(entry.m_Position);
    SetUpLevelAgent(element, entry, style, attributes);
}

void SetUpLevelAgent(ka::Agent& agent, ka::AgentEntry const& entry, ka::AgentStyle const* style,
                     ka::AttributeList const& attributes)
{
    // An entry without a container leaves the agent with a null parent.
    agent.SetParent(entry.m_pContainer != nullptr ? entry.m_pContainer->GetOwner() : nullptr);
    if (style != nullptr) {
        style->Apply(&agent);
    }
    attributes.Apply(&agent);
    agent.Init();
}

}  // namespace kafw
