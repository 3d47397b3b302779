// The level element record that the level framework fills from a level file
// and hands to the agent factories.
#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

class AgentContainer;
class Scene;

struct AgentEntry {
    std::uint32_t m_uType;            // HashString of the class name
    std::uint32_t m_uStyle;           // style id; 0 for none
    std::uint32_t m_uAttributeCount;  // the element's pairs in the level's attribute array
    Vector3 m_Position;               // where the agent is placed
    Scene* m_pScene;                  // the loading scene; its pool builds the agent
    AgentContainer* m_pContainer;     // the arena's container that will hold it, or null
};

}  // namespace ka
