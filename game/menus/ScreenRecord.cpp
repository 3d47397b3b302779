/*
 * Finds the save record and the game's scene manager, giving null when either is missing.
 */
#include "game/menus/ScreenRecord.h"

#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"

namespace game {
namespace screen {

GameSaveGameData* Record()
{
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->Record() : nullptr;
}

bool RecordFlag(std::uint32_t offset)
{
    GameSaveGameData const* const record = Record();
    // A missing save game reads as an unset flag.
    return record != nullptr && record->U8(offset) != 0;
}

GameSceneManager* Manager()
{
    return dynamic_cast<GameSceneManager*>(kafw::SceneManager::sm_pInstance);
}

}  // namespace screen
}  // namespace game
