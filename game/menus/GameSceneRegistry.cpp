/*
 * Fills the scene factory's creator table with functions that build the stealth levels, the three
 * activities and the menus, each filed by scene id. This lets the shell create scenes whose
 * classes it never includes. RegisterGameScenes runs the three registrations in turn. Each
 * registration only stores function pointers, so a second run stores the same pointers again.
 */
#include "game/menus/GameSceneRegistry.h"

#include "game/creaturemaker/A4Scene.h"
#include "game/menus/ActivityPicker.h"
#include "game/menus/BadgeMenu.h"
#include "game/menus/Campus.h"
#include "game/menus/FratRoom.h"
#include "game/menus/LevelSelect.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MicroModMenu.h"
#include "game/menus/PlayAgain.h"
#include "game/menus/TallyScreen.h"
#include "game/minigames/A2Scene.h"
#include "game/minigames/A3Scene.h"
#include "game/shell/GameSceneCreators.h"
#include "game/stealth/A1Scene.h"

namespace game {

namespace {

ka::Scene* MakeLevel(std::uint32_t id, bool firstVisit)
{
    // Every stealth level is one A1Scene class, told its scene id and whether this is the first
    // visit.
    return new A1Scene(id, firstVisit);
}

void ResetEnemies(ka::Scene& level)
{
    // A scene that is not an A1Scene gives a null cast and is left unchanged.
    if (A1Scene* const scene = dynamic_cast<A1Scene*>(&level)) {
        scene->ResetEnemies();
    }
}

void SetLevelSelectPage(std::int32_t page)
{
    // The level select reads this static the next time it is built, and a value of -1 makes it
    // choose the starting page itself.
    LevelSelect::s_iPage = page;
}

template <class T>
ka::Scene* MakeActivity(bool firstVisit)
{
    // Each activity class is built only from the first-visit flag.
    return new T(firstVisit);
}

// Menu constructors by their arguments; the game passes null for every name.
kafw::Menu* MakeMainMenu(MenuArgs const& args)
{
    // Of the menu arguments, only the main menu uses the first-visit flag and the new-badge and
    // new-mod values.
    return new MainMenu(args.firstVisit, args.newBadges, args.newMods, nullptr, nullptr);
}
template <class T>
kafw::Menu* MakeMenu(MenuArgs const&)
{
    return new T();
}
template <class T>
kafw::Menu* MakeMenuOneName(MenuArgs const&)
{
    return new T(nullptr);
}
template <class T>
kafw::Menu* MakeMenuTwoNames(MenuArgs const&)
{
    return new T(nullptr, nullptr);
}

void RegisterLevels()
{
    GameSceneCreators::SetLevel(&MakeLevel, &ResetEnemies);
    GameSceneCreators::SetLevelSelectPage(&SetLevelSelectPage);
}

void RegisterActivities()
{
    // Scene ids 41 to 43 each map to one activity class.
    GameSceneCreators::SetActivity(41, &MakeActivity<A2Scene>);
    GameSceneCreators::SetActivity(42, &MakeActivity<A3Scene>);
    GameSceneCreators::SetActivity(43, &MakeActivity<A4Scene>);
}

// One line per menu, by scene id (67 to 69 are built as 62).
void RegisterMenus()
{
    GameSceneCreators::SetMenu(58, &MakeMainMenu);
    GameSceneCreators::SetMenu(59, &MakeMenuTwoNames<ActivityPicker>);
    GameSceneCreators::SetMenu(60, &MakeMenuTwoNames<BadgeMenu>);
    GameSceneCreators::SetMenu(61, &MakeMenuOneName<MicroModMenu>);
    GameSceneCreators::SetMenu(62, &MakeMenuTwoNames<PlayAgain>);
    GameSceneCreators::SetMenu(63, &MakeMenu<FratRoom>);
    GameSceneCreators::SetMenu(64, &MakeMenu<Campus>);
    GameSceneCreators::SetMenu(65, &MakeMenu<LevelSelect>);
    GameSceneCreators::SetMenu(66, &MakeMenu<TallyScreen>);
}

}  // namespace

void RegisterGameScenes()
{
    RegisterLevels();
    RegisterActivities();
    RegisterMenus();
}

}  // namespace game
