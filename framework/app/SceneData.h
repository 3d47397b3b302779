// One row of a scene table: a scene's id and name, the id of the scene that
// follows it for each exit reason 0 to 6, and the scene it was entered from.
// 68 bytes; rows live in static tables and are copied, never parsed.
#pragma once

#include <cstdint>

namespace kafw {

struct SceneData {
    static const std::uint32_t kNumNextIds = 7;

    std::uint32_t id;                 // 0 is never a scene
    char name[32];                    // NUL-padded
    std::uint32_t next[kNumNextIds];  // by exit reason; 0 = none given
    std::uint32_t previous;           // 0 in the tables; set when the row becomes current
};

static_assert(sizeof(SceneData) == 68, "a scene-table row is 68 bytes");

// The framework's own rows: 1 "Main" and 2 "Panic" (both built by the
// title), 3 "Settings" (the debug settings scene).
namespace FrameworkSceneData {

static const std::uint32_t kNumRows = 3;
extern SceneData const Table[kNumRows];

}  // namespace FrameworkSceneData

}  // namespace kafw
