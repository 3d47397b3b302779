// The game's scene flow as data: the scene-table rows of every game scene
// (the framework's 68-byte rows, in a story-mode table and an activity-mode
// table for scenes 41 to 43) and each scene's game row (background music and
// learning-log activity id). The game scene manager enters these at
// construction; nothing here is read from a file.
#pragma once

#include "framework/app/SceneData.h"

#include <cstdint>

namespace game {

// A scene's game row. "NONE" (GameSceneData::kNoMusic) as the music keeps the
// music playing, or stops it with the restart flag set; a scene without a row
// stops it.
struct SceneData {
    std::uint32_t id;
    char const* music;       // never null
    bool restart;            // false in every row of the table
    char const* activityId;  // learning-log activity id; "" for no activity
    std::uint32_t unused;    // 0 in every row
};

namespace GameSceneData {

static const std::uint32_t kNumStoryModeRows = 60;
static const std::uint32_t kNumActivityModeRows = 3;
static const std::uint32_t kNumGameDataRows = 46;

// The shared "no change" music name.
extern char const kNoMusic[];

// Every game scene's flow while the game is in story mode.
extern kafw::SceneData const StoryMode[kNumStoryModeRows];
// Rows 41 to 43 while the game is in activity mode (they replace the
// story-mode rows of the same ids).
extern kafw::SceneData const ActivityMode[kNumActivityModeRows];
extern SceneData const GameData[kNumGameDataRows];

}  // namespace GameSceneData

// The index of the first of count rows whose id is id; -1 when none is
// (also for no rows or a null table).
std::int32_t FindSceneDataIndex(kafw::SceneData const* rows, std::uint32_t count, std::uint32_t id);

}  // namespace game
