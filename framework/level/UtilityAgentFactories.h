// The factories of the level utility agents: sound agents, volume triggers
// and widgets, each built from its level entry, parented to the entry's
// arena, styled, given its attributes and initialised. The caller owns the
// agent.
#pragma once

#include "engine/core/AgentFactory.h"

#include <cstdint>

namespace kafw {

class SoundAgentFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x0e1bd04eu;  // "Sound"

    // Not positioned; null (reported) without a scene pool.
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

class VolumeTriggerFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x8f023bd1u;  // "VolumeTrigger"

    // With the entry's scene as its world scene (null for another scene
    // class) and the entry's arena, at the entry's position.
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

class WidgetFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0xda7479e9u;  // "Widget"

    // At the entry's position.
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

}  // namespace kafw
