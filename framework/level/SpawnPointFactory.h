// Builds spawn points from level entries of element type "SpawnPoint".
#pragma once

#include "engine/core/AgentFactory.h"

#include <cstdint>

namespace kafw {

class SpawnPointFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0xcf4e0d38u;  // HashString("SpawnPoint")

    // The element on the pool of the entry's scene, placed, parented, styled,
    // given its attributes and initialised; null (with a debug line) when the
    // entry has no scene with a pool. The caller adds it to a container.
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

}  // namespace kafw
