// The steps that every factory of a level element takes around building it.
#pragma once

namespace ka {
class Agent;
class ContextPool;
class Entity;
struct AgentEntry;
struct AgentStyle;
struct AttributeList;
}  // namespace ka

namespace kafw {

// The context pool of the entry's scene; null (with a debug line naming
// what) when the entry has no scene or the scene no pool.
ka::ContextPool* PoolOfEntry(ka::AgentEntry const* entry, char const* what);

// Places a new element at the entry's position, parents it to the arena that
// owns the entry's container (none without a container), applies the style
// (when given), then the attributes, and initialises it.
void SetUpLevelElement(ka::Entity& element, ka::AgentEntry const& entry, ka::AgentStyle const* style,
                       ka::AttributeList const& attributes);

// The same for an agent without a position: parent, style, attributes, Init.
void SetUpLevelAgent(ka::Agent& agent, ka::AgentEntry const& entry, ka::AgentStyle const* style,
                     ka::AttributeList const& attributes);

}  // namespace kafw
