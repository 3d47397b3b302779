// What the scene factory needs of the scenes of the higher game layers (the
// stealth levels, the activities, the menus), which the shell must not know:
// plain functions that build them, entered once at start-up by
// game::RegisterGameScenes (game/menus) before the title starts. An id whose
// entry is empty builds nothing, so the factory answers false for it and the
// framework retries. Main thread only.
#pragma once

#include <cstdint>

namespace ka {
class Scene;
}
namespace kafw {
class Menu;
}

namespace game {

// What a menu's constructor is given; every name argument is null.
struct MenuArgs {
    bool firstVisit;
    bool newBadges;  // the main menu only
    bool newMods;    // the main menu only
};

class GameSceneCreators {
public:
    // A stealth level (ids 13 to 40): game::A1Scene(id, firstVisit).
    typedef ka::Scene* (*LevelCreator)(std::uint32_t id, bool firstVisit);
    // What closing a pop-up does to the level underneath: A1Scene::ResetEnemies.
    typedef void (*LevelFunction)(ka::Scene& level);
    // The level select's page that shows a level (game::LevelSelect::s_iPage).
    typedef void (*PageSetter)(std::int32_t page);
    // An activity (41 memory match, 42 deduction, 43 creature maker), as a
    // scene of its own or, 41 and 42, as a pop-up over a level.
    typedef ka::Scene* (*ActivityCreator)(bool firstVisit);
    // A menu window (ids 58 to 66); the factory wraps it in a scene and owns it.
    typedef kafw::Menu* (*MenuCreator)(MenuArgs const& args);

    static const std::uint32_t kFirstActivityId = 41;
    static const std::uint32_t kNumActivities = 3;
    static const std::uint32_t kFirstMenuId = 58;
    static const std::uint32_t kNumMenus = 9;

    static void SetLevel(LevelCreator create, LevelFunction resetEnemies);
    static void SetLevelSelectPage(PageSetter setPage);
    // Ids outside 41 to 43 are ignored.
    static void SetActivity(std::uint32_t id, ActivityCreator create);
    // Ids outside 58 to 66 are ignored.
    static void SetMenu(std::uint32_t id, MenuCreator create);
    // Every entry empty again (tests).
    static void Clear();

    // Each builds nothing (null) when its entry is empty or the id is not its kind.
    static ka::Scene* CreateLevel(std::uint32_t id, bool firstVisit);
    static ka::Scene* CreateActivity(std::uint32_t id, bool firstVisit);
    static kafw::Menu* CreateMenu(std::uint32_t id, MenuArgs const& args);
    static bool HasMenu(std::uint32_t id);
    // Nothing when empty.
    static void ResetEnemies(ka::Scene& level);
    static void SetLevelSelectPageTo(std::int32_t page);
};

}  // namespace game
