#include "game/menus/GameSceneRegistry.h"

#include "game/shell/GameSceneCreators.h"

#include "framework/app/Menu.h"

namespace game {

namespace {

// Menu constructors by their arguments; the game passes null for every name.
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
}

void RegisterActivities()
{
}

// One line per menu, by scene id: 58 main menu, 59 activity picker, 60 badge
// menu, 61 mods menu, 62 play again (67 to 69 are built as 62), 63 frat
// room, 64 campus, 65 level select, 66 tally screen.
void RegisterMenus()
{
}

}  // namespace

void RegisterGameScenes()
{
    RegisterLevels();
    RegisterActivities();
    RegisterMenus();
}

}  // namespace game
