// The game state the front-end screens read and write: the save record and
// the game's scene manager, each null when there is none (or, for the
// manager, when the scene manager is not the game's).
#pragma once

#include <cstdint>

namespace game {

struct GameSaveGameData;
class GameSceneManager;

namespace screen {

GameSaveGameData* Record();
// The record's byte at offset is non-zero; false without a save game.
bool RecordFlag(std::uint32_t offset);
GameSceneManager* Manager();

}  // namespace screen
}  // namespace game
