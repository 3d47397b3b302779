// Small helpers shared by the play-flow files of the stealth level scene.
#pragma once

#include "engine/core/Settings.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace game {
namespace a1 {

// x and y of a world position.
inline ka::Vector2 Flat(ka::Vector3 const& v)
{
    return ka::Vector2(v.x, v.y);
}

// A boolean setting; false without settings.
inline bool Setting(char const* name)
{
    return ka::Settings::s_pSettings != nullptr && ka::Settings::s_pSettings->GetBoolValue(name);
}

// The arena's agents of type T (derived classes count), in arena order;
// none without an arena.
template <typename T, typename Arena>
std::vector<T*> AgentsOf(Arena const& arena)
{
    std::vector<T*> found;
    if (arena) {
        arena->GetAgentsByType(found);
    }
    return found;
}

}  // namespace a1
}  // namespace game
