// Interface of the builder of one kind of level element.
#pragma once

#include <cstdint>

namespace ka {

class Agent;
struct AgentEntry;
struct AgentStyle;
struct AttributeList;

// Builds, in this order: the agent with the pool of the entry's scene, its
// position, (for arena objects) its parent, the style, the attributes, Init.
// The caller adds the result to a container. Factories hold no data; an
// AgentFactoryManager owns and deletes the ones registered with it.
class AgentFactory {
public:
    virtual ~AgentFactory() = default;

    // The new, initialised agent; null when it cannot be built.
    virtual Agent* CreateAgent(AgentEntry* entry, AgentStyle const* style, AttributeList const& attributes) = 0;
    // HashString of the name of the class it builds.
    virtual std::uint32_t GetElementTypeId() const = 0;
};

}  // namespace ka
