// Builds plain volumes (pool id 0) from level entries of element type
// "Volume"; the base of the factories of derived volumes.
#pragma once

#include "engine/core/AgentFactory.h"

#include <cstdint>

namespace kafw {

class VolumeFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0xd89083ddu;  // HashString("Volume")

    // The element on the pool of the entry's scene, placed, parented, styled,
    // given its attributes and initialised; null (with a debug line) when the
    // entry has no scene with a pool. The caller adds it to a container.
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

}  // namespace kafw
