// Enters the scenes of the game's higher layers (stealth levels, activities,
// menus) in the scene factory's creator table (game/shell/GameSceneCreators.h),
// which the shell cannot build itself. Called once before the title starts
// (CreateApp) and by tests; calling it again enters the same functions.
#pragma once

namespace game {

void RegisterGameScenes();

}  // namespace game
