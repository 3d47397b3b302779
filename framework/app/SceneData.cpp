/*
 * Defines the framework's three rows, which the SceneManager constructor enters into its table by
 * id.
 */
#include "framework/app/SceneData.h"

namespace kafw {
namespace FrameworkSceneData {

SceneData const Table[kNumRows] = {
    {1, "Main", {0, 0, 1, 0, 0, 0, 0}, 0},
    {3, "Settings", {0, 0, 0, 0, 0, 0, 0}, 0},
    {2, "Panic", {0, 0, 1, 0, 0, 0, 0}, 0},
};

}  // namespace FrameworkSceneData
}  // namespace kafw
