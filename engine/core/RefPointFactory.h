// Builds reference points from level elements of type "RefPoint".
#pragma once

#include "engine/core/AgentFactory.h"

#include <cstdint>

namespace ka {

class RefPointFactory : public AgentFactory {
public:
    // HashString of "RefPoint".
    static constexpr std::uint32_t kElementTypeId = 0x7b57f60cu;

    // Pool of the entry's scene, the point at the entry's position, the
    // position set again, the style, the attributes, Init. The parent is left
    // to the container that adds the point. Null, with a debug line, when the
    // entry has no scene or the scene no pool.
    Agent* CreateAgent(AgentEntry* entry, AgentStyle const* style, AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

}  // namespace ka
