// Small helpers shared by the play-flow files of the stealth level scene.
#pragma once

#include "engine/core/Settings.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace game {
namespace a1 {

// The tutorials of the table, by their ids.
namespace tutorial {
enum Id : std::uint32_t {
    kStylus = 0x59062EC4u,
    kCollectables = 0xE930126Eu,
    kPennants = 0x4DE0BDCDu,
    kScareSim = 0x16C08C10u,
    kLight = 0x0088070Fu,
    kSpitball = 0xF0960D9Cu,
    kBellBelt = 0xF7D38927u,
    kBearRug = 0x17481F41u,
    kEnemyIntro = 0xF842A3F7u,
    kEnemy = 0x00972309u,
    kProps = 0xC7051B5Du,
    kActivityDoor = 0xB85473F5u,
    kScareCard = 0x97A962E9u,
    kSouvenir = 0xBFBFC57Cu,
    kToken = 0x6FE14042u,
    kPennantLeft = 0xA230DFB5u,
    kIntro = 0x79CC0776u,
    kChase = 0x0097230Au,
    kGongs = 0x649E49E4u,
    kInteraction = 0xA7A8872Fu,
};
}  // namespace tutorial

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
