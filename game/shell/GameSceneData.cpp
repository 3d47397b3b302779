/*
 * Defines the scene flow tables as constant data, plus a linear lookup over them. Each
 * kafw::SceneData row gives a scene id, a name, seven next-scene ids indexed by exit reason 0 to
 * 6, and a trailing 0. Reason 2 chains the story: Level1 (13) goes to 37, then 38, then Level2
 * (14), and Level8 (20) goes to 39, then LibraryOutro 47, YUFIntro 48 and Level9 21. Reason 3 on a
 * level goes to 67, whose reasons 0 to 2 lead to 65. Reason 6 is nonzero only for 68 and 69, which
 * lead to 52 and 54. Rows are not sorted by id.
 */
#include "game/shell/GameSceneData.h"

namespace game {
namespace GameSceneData {

// Every "NONE" row points at this one array rather than at a literal of its own.
char const kNoMusic[] = "NONE";

// Next scene by exit reason 0 to 6; the previous id is filled in at run time.
kafw::SceneData const StoryMode[kNumStoryModeRows] = {
    {13, "Level1", {65, 65, 37, 67, 0, 65, 0}, 0},
    {37, "Level1b", {65, 65, 38, 67, 0, 65, 0}, 0},
    {38, "Level1c", {65, 65, 14, 67, 0, 65, 0}, 0},
    {14, "Level2", {65, 65, 15, 67, 0, 65, 0}, 0},
    {15, "Level3", {65, 65, 16, 67, 0, 65, 0}, 0},
    {16, "Level4", {65, 65, 17, 67, 0, 65, 0}, 0},
    {17, "Level5", {65, 65, 18, 67, 0, 65, 0}, 0},
    {18, "Level6", {65, 65, 19, 67, 0, 65, 0}, 0},
    {19, "Level7", {65, 65, 20, 67, 0, 65, 0}, 0},
    {20, "Level8", {65, 65, 39, 67, 0, 65, 0}, 0},
    {39, "Level8b", {65, 65, 47, 67, 0, 65, 0}, 0},
    {21, "Level9", {65, 65, 22, 67, 0, 65, 0}, 0},
    {22, "Level10", {65, 65, 23, 67, 0, 65, 0}, 0},
    {23, "Level11", {65, 65, 24, 67, 0, 65, 0}, 0},
    {24, "Level12", {65, 65, 25, 67, 0, 65, 0}, 0},
    {25, "Level13", {65, 65, 26, 67, 0, 65, 0}, 0},
    {26, "Level14", {65, 65, 27, 67, 0, 65, 0}, 0},
    {27, "Level15", {65, 65, 28, 67, 0, 65, 0}, 0},
    {28, "Level16", {65, 65, 40, 67, 0, 65, 0}, 0},
    {40, "Level16b", {65, 65, 49, 67, 0, 65, 0}, 0},
    {29, "Level17", {65, 65, 30, 67, 0, 65, 0}, 0},
    {30, "Level18", {65, 65, 31, 67, 0, 65, 0}, 0},
    {31, "Level19", {65, 65, 32, 67, 0, 65, 0}, 0},
    {32, "Level20", {65, 65, 33, 67, 0, 65, 0}, 0},
    {33, "Level21", {65, 65, 34, 67, 0, 65, 0}, 0},
    {34, "Level22", {65, 65, 35, 67, 0, 65, 0}, 0},
    {35, "Level23", {65, 65, 36, 67, 0, 65, 0}, 0},
    {36, "Level24", {65, 65, 51, 67, 0, 65, 0}, 0},
    {41, "Activity2", {64, 64, 59, 59, 0, 59, 0}, 0},
    {42, "Activity3", {64, 64, 59, 59, 0, 59, 0}, 0},
    {43, "Activity4", {64, 64, 64, 0, 0, 64, 0}, 0},
    {9, "Ulmara", {0, 58, 10, 0, 0, 58, 0}, 0},
    {10, "Tirrow", {0, 58, 12, 0, 0, 58, 0}, 0},
    {11, "Brannoc", {0, 58, 12, 0, 0, 58, 0}, 0},
    {12, "Title", {0, 58, 58, 0, 0, 58, 0}, 0},
    {58, "MainMenu", {1, 58, 58, 0, 0, 0, 0}, 0},
    {59, "ActivityPicker", {64, 64, 64, 0, 0, 64, 0}, 0},
    {60, "BadgeMenu", {58, 58, 58, 0, 0, 58, 0}, 0},
    {61, "MicromodMenu", {58, 58, 58, 0, 0, 58, 0}, 0},
    {63, "FratRoom", {64, 64, 64, 0, 0, 64, 0}, 0},
    {64, "Campus", {58, 58, 64, 0, 0, 58, 0}, 0},
    {65, "ScareSelect", {64, 64, 65, 0, 0, 64, 0}, 0},
    {66, "TallyScreen", {64, 64, 64, 0, 0, 64, 0}, 0},
    {44, "GameIntro", {64, 64, 64, 0, 0, 58, 0}, 0},
    {45, "GameOutro", {64, 64, 64, 0, 0, 58, 0}, 0},
    {46, "LibraryIntro", {64, 64, 13, 0, 0, 58, 0}, 0},
    {47, "LibraryOutro", {64, 64, 48, 0, 0, 58, 0}, 0},
    {48, "YUFIntro", {64, 64, 21, 0, 0, 58, 0}, 0},
    {49, "YUFOutro", {64, 64, 50, 0, 0, 58, 0}, 0},
    {50, "ScareSimIntro", {64, 64, 29, 0, 0, 58, 0}, 0},
    {51, "ScareSimOutro", {64, 64, 64, 0, 0, 58, 0}, 0},
    {52, "A2Intro", {41, 41, 41, 0, 0, 58, 0}, 0},
    {53, "A2Outro", {42, 42, 42, 0, 0, 58, 0}, 0},
    {54, "A3Intro", {42, 42, 42, 0, 0, 58, 0}, 0},
    {55, "A3Outro", {58, 58, 58, 0, 0, 58, 0}, 0},
    {56, "A4Intro", {43, 43, 43, 0, 0, 58, 0}, 0},
    {57, "A4Outro", {58, 58, 58, 0, 0, 58, 0}, 0},
    {67, "PlayAgain - A1", {65, 65, 65, 0, 0, 59, 0}, 0},
    {68, "PlayAgain - A2", {59, 59, 59, 0, 0, 59, 52}, 0},
    {69, "PlayAgain - A3", {59, 59, 59, 0, 0, 59, 54}, 0},
};

// For 41 and 42, reasons 0 and 1 go to 59 where story mode goes to 64, and reason 3 is 0 where
// story mode has 59. The row for 43 matches story mode.
kafw::SceneData const ActivityMode[kNumActivityModeRows] = {
    {41, "Activity2", {59, 59, 59, 0, 0, 59, 0}, 0},
    {42, "Activity3", {59, 59, 59, 0, 0, 59, 0}, 0},
    {43, "Activity4", {64, 64, 64, 0, 0, 64, 0}, 0},
};

// The 28 level rows share three tracks by area, and the activities carry the ids "3", "2" and "4"
// for 41 to 43. Scenes 9 to 12, 46 to 51 and 66 to 69 have no row here.
game::SceneData const GameData[kNumGameDataRows] = {
    {13, "MUS_Grimbolt_LIB_A", false, "1", 0},
    {37, "MUS_Grimbolt_LIB_A", false, "1", 0},
    {38, "MUS_Grimbolt_LIB_A", false, "1", 0},
    {14, "MUS_Grimbolt_LIB_A", false, "1", 0},
    {15, "MUS_Grimbolt_LIB_A", false, "1", 0},
    {16, "MUS_Grimbolt_LIB_A", false, "1", 0},
    {17, "MUS_Grimbolt_LIB_A", false, "1", 0},
    {18, "MUS_Grimbolt_LIB_A", false, "1", 0},
    {19, "MUS_Grimbolt_LIB_A", false, "1", 0},
    {20, "MUS_Grimbolt_LIB_A", false, "1", 0},
    {39, "MUS_Grimbolt_LIB_A", false, "1", 0},
    {21, "MUS_Grimbolt_ZAV_A", false, "1", 0},
    {22, "MUS_Grimbolt_ZAV_A", false, "1", 0},
    {23, "MUS_Grimbolt_ZAV_A", false, "1", 0},
    {24, "MUS_Grimbolt_ZAV_A", false, "1", 0},
    {25, "MUS_Grimbolt_ZAV_A", false, "1", 0},
    {26, "MUS_Grimbolt_ZAV_A", false, "1", 0},
    {27, "MUS_Grimbolt_ZAV_A", false, "1", 0},
    {28, "MUS_Grimbolt_ZAV_A", false, "1", 0},
    {40, "MUS_Grimbolt_ZAV_A", false, "1", 0},
    {29, "MUS_Grimbolt_01A", false, "1", 0},
    {30, "MUS_Grimbolt_01A", false, "1", 0},
    {31, "MUS_Grimbolt_01A", false, "1", 0},
    {32, "MUS_Grimbolt_01A", false, "1", 0},
    {33, "MUS_Grimbolt_01A", false, "1", 0},
    {34, "MUS_Grimbolt_01A", false, "1", 0},
    {35, "MUS_Grimbolt_01A", false, "1", 0},
    {36, "MUS_Grimbolt_01A", false, "1", 0},
    {41, "MUS_Gorvath_Minigames", false, "3", 0},
    {42, "MUS_Gorvath_Minigames", false, "2", 0},
    {43, "MUS_Gorvath_Minigames", false, "4", 0},
    {58, kNoMusic, false, "", 0},
    {59, "MUS_Gorvath_MenuMX", false, "", 0},
    {60, "MUS_Gorvath_MenuMX", false, "", 0},
    {61, "MUS_Gorvath_MenuMX", false, "", 0},
    {63, "MUS_FratHouse", false, "", 0},
    {64, "MUS_Gorvath_MenuMX", false, "", 0},
    {65, "MUS_Gorvath_MenuMX", false, "", 0},
    {44, kNoMusic, false, "", 0},
    {45, kNoMusic, false, "", 0},
    {52, kNoMusic, false, "", 0},
    {53, kNoMusic, false, "", 0},
    {54, kNoMusic, false, "", 0},
    {55, kNoMusic, false, "", 0},
    {56, kNoMusic, false, "", 0},
    {57, kNoMusic, false, "", 0},
};

// Ties the tables to the framework's 68-byte row, so a change to the row's size stops the build.
static_assert(sizeof StoryMode == kNumStoryModeRows * 68 && sizeof ActivityMode == kNumActivityModeRows * 68,
              "scene tables are arrays of 68-byte rows");

}  // namespace GameSceneData

std::int32_t FindSceneDataIndex(kafw::SceneData const* rows, std::uint32_t count, std::uint32_t id)
{
    if (rows == nullptr) {
        return -1;
    }
    // The cost grows with a row's position: in StoryMode, id 69 is the sixtieth row and is found
    // after 59 misses.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (rows[i].id == id) {
            return static_cast<std::int32_t>(i);
        }
    }
    // An id with no row, such as 62, which neither table lists, ends here.
    return -1;
}

}  // namespace game
