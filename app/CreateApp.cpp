// The game library's one export: the application manager's entry.
#include "game/menus/GameSceneRegistry.h"
#include "game/shell/GameApp.h"

#include "platform/AppInterface.h"

// The parameter is not used. The scene factory learns the game's scenes
// before the title starts. Should the shared count fail to allocate, the
// shared pointer deletes the application before the failure goes on.
extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void* pParam)
{
    game::RegisterGameScenes();
    return boost::shared_ptr<CAppInterface>(new game::GameApp(pParam));
}
