/*
 * Turns one level element into a reference point. It takes the context pool from the entry's
 * scene, builds the point there, applies the optional style and then the attributes, and calls
 * Init last. A missing entry, scene or pool gives null and nothing is allocated.
 */
#include "engine/core/RefPointFactory.h"

#include "engine/core/AgentEntry.h"
#include "engine/core/AgentStyle.h"
#include "engine/core/AttributeList.h"
#include "engine/core/AutomationPrintf.h"
#include "engine/core/ContextPool.h"
#include "engine/core/RefPoint.h"
#include "engine/core/Scene.h"

namespace ka {

Agent* RefPointFactory::CreateAgent(AgentEntry* entry, AgentStyle const* style, AttributeList const& attributes)
{
    // Testing the entry before its scene means a null entry also ends up as a null pool, not a
    // crash.
    ContextPool* const pool = (entry != nullptr && entry->m_pScene != nullptr) ? entry->m_pScene->GetContextPool() : nullptr;
    if (pool == nullptr) {
        AutomationPrintf("RefPointFactory::CreateAgent: the element's scene has no context pool\n");
        return nullptr;
    }
    RefPoint* const point = new RefPoint(*pool, entry->m_Position);
    point->SetPosition(entry->m_Position);
    if (style != nullptr) {
        style->Apply(point);
    }
    // The attributes come after the style, so an attribute that sets the same value as the style
    // wins.
    attributes.Apply(point);
    // Init runs only after position, style and attributes are all in place.
    point->Init();
    return point;
}

std::uint32_t RefPointFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

}  // namespace ka
