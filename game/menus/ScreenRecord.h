// The game state the front-end screens write: the save record (its words;
// FrontEndHelpers.h has its bytes) and the game's scene manager, each null
// when there is none (or, for the manager, when the scene manager is not the
// game's).
#pragma once

#include <cstdint>

namespace game {

struct GameSaveGameData;
class GameSceneManager;

namespace screen {

GameSaveGameData* Record();
GameSceneManager* Manager();

}  // namespace screen
}  // namespace game
