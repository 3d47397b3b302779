/*
 * Checks the shell's fixed scene tables and lookup helpers. The story-mode table holds rows keyed
 * by scene id, each with a name and seven next ids indexed by exit reason; three activity-mode
 * rows take the place of story rows with the same ids. The game data table gives each scene its
 * music and activity id, and the souvenir, property-hash and level-collectable tables are checked
 * beside them. StoryRow goes through FindSceneDataIndex, which is also tested on its own with
 * duplicates, a short count and a null table, while GameRow scans the table itself. The tests only
 * read the tables, so they share no state and can run in any order.
 */
#include "game/shell/GameSceneData.h"
#include "game/shell/GameTables.h"

#include "engine/core/HashString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

namespace Tables = game::GameSceneData;
using Next = std::vector<std::uint32_t>;

// FindSceneDataIndex returns -1 when no row has the id, which becomes null here; callers ASSERT
// before dereferencing.
kafw::SceneData const* StoryRow(std::uint32_t id)
{
    std::int32_t const i = game::FindSceneDataIndex(Tables::StoryMode, Tables::kNumStoryModeRows, id);
    return i < 0 ? nullptr : &Tables::StoryMode[i];
}

// A linear scan that returns the first row with the id, or null when the scene has no game row.
game::SceneData const* GameRow(std::uint32_t id)
{
    for (game::SceneData const& row : Tables::GameData) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// Copies all kNumNextIds entries, so comparing vectors checks every reason slot, including the
// zeros.
Next NextIds(kafw::SceneData const& row)
{
    return Next(row.next, row.next + kafw::SceneData::kNumNextIds);
}

TEST(GameSceneData, EveryRowIsWellFormedAndLeadsToARow)
{
    std::set<std::uint32_t> ids;
    for (kafw::SceneData const& row : Tables::StoryMode) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(ids.insert(row.id).second) << "one row per id";
        // Every story row leaves previous at 0.
        EXPECT_EQ(0u, row.previous);
        EXPECT_EQ(0u, row.next[4]) << "reason 4 always falls back";
        // The name must end inside its array, and every byte after the terminator must be zero.
        ASSERT_LT(std::strlen(row.name), sizeof row.name);
        for (std::size_t c = std::strlen(row.name); c < sizeof row.name; ++c) {
            EXPECT_EQ('\0', row.name[c]);
        }
    }
    // 60 distinct ids in the story table.
    EXPECT_EQ(60u, ids.size());
    // Every next id names a game row or the framework's scene 1.
    for (kafw::SceneData const& row : Tables::StoryMode) {
        for (std::uint32_t const next : NextIds(row)) {
            // 0 and 1 are accepted without a row of their own; any other next id must be a story
            // row.
            EXPECT_TRUE(next == 0 || next == 1 || ids.count(next) == 1) << row.id << " -> " << next;
        }
    }
    // Every activity-mode row reuses an id that already has a story row.
    for (kafw::SceneData const& row : Tables::ActivityMode) {
        EXPECT_EQ(1u, ids.count(row.id)) << "activity rows replace story rows";
    }
}

TEST(GameSceneData, RowsOfTheTables)
{
    struct {
        std::uint32_t id;
        char const* name;
        Next next;
    } const rows[] = {
        {13, "Level1", {65, 65, 37, 67, 0, 65, 0}},
        {39, "Level8b", {65, 65, 47, 67, 0, 65, 0}},
        {36, "Level24", {65, 65, 51, 67, 0, 65, 0}},
        {41, "Activity2", {64, 64, 59, 59, 0, 59, 0}},
        {43, "Activity4", {64, 64, 64, 0, 0, 64, 0}},
        {9, "Ulmara", {0, 58, 10, 0, 0, 58, 0}},
        {11, "Brannoc", {0, 58, 12, 0, 0, 58, 0}},
        {58, "MainMenu", {1, 58, 58, 0, 0, 0, 0}},
        {61, "MicromodMenu", {58, 58, 58, 0, 0, 58, 0}},
        {65, "ScareSelect", {64, 64, 65, 0, 0, 64, 0}},
        {56, "A4Intro", {43, 43, 43, 0, 0, 58, 0}},
        {57, "A4Outro", {58, 58, 58, 0, 0, 58, 0}},
        {67, "PlayAgain - A1", {65, 65, 65, 0, 0, 59, 0}},
        {69, "PlayAgain - A3", {59, 59, 59, 0, 0, 59, 54}},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.id);
        kafw::SceneData const* row = StoryRow(r.id);
        ASSERT_NE(nullptr, row);
        EXPECT_STREQ(r.name, row->name);
        EXPECT_EQ(r.next, NextIds(*row));
    }
    // Id 62 is built by the factory, but the story table has no row for it.
    EXPECT_EQ(nullptr, StoryRow(62)) << "the play-again class has no row of its own";

    // Rows 41, 42 and 43 in that order; only 43 keeps its story-mode flow.
    Next const activityMode[] = {{59, 59, 59, 0, 0, 59, 0}, {59, 59, 59, 0, 0, 59, 0}, {64, 64, 64, 0, 0, 64, 0}};
    ASSERT_EQ(3u, Tables::kNumActivityModeRows);
    for (std::uint32_t i = 0; i < Tables::kNumActivityModeRows; ++i) {
        kafw::SceneData const& row = Tables::ActivityMode[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(41 + i, row.id);
        EXPECT_STREQ(StoryRow(row.id)->name, row.name);
        EXPECT_EQ(activityMode[i], NextIds(row));
    }
    EXPECT_EQ(NextIds(*StoryRow(43)), NextIds(Tables::ActivityMode[2])) << "the mode leaves 43's flow alone";
}

// Finishing each scene (reason 2) from the first logo, and from the first
// level through all 28 levels, their style outros and intros, to the campus.
TEST(GameSceneData, FlowOnFinishedScenes)
{
    struct {
        char const* name;
        Next path;
    } const walks[] = {
        {"start-up", {9, 10, 12, 58, 58}},
        {"levels", {13, 37, 38, 14, 15, 16, 17, 18, 19, 20, 39, 47, 48, 21, 22, 23, 24, 25, 26, 27, 28, 40, 49,
                    50, 29, 30, 31, 32, 33, 34, 35, 36, 51, 64}},
    };
    for (auto const& walk : walks) {
        SCOPED_TRACE(walk.name);
        // Checks each id's reason-2 successor against the following id; the last id in a path is
        // checked only as a target, and an empty path checks nothing.
        for (std::size_t i = 0; i + 1 < walk.path.size(); ++i) {
            kafw::SceneData const* row = StoryRow(walk.path[i]);
            ASSERT_NE(nullptr, row) << walk.path[i];
            EXPECT_EQ(walk.path[i + 1], row->next[2]) << "after " << walk.path[i];
        }
    }
}

TEST(GameSceneData, GameRowsNameMusicAndActivity)
{
    // 46 game rows, each with a unique id, no restart flag, a zero unused field, and non-null
    // music and activity strings.
    ASSERT_EQ(46u, Tables::kNumGameDataRows);
    std::set<std::uint32_t> ids;
    for (game::SceneData const& row : Tables::GameData) {
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        EXPECT_FALSE(row.restart) << row.id;
        EXPECT_EQ(0u, row.unused) << row.id;
        ASSERT_NE(nullptr, row.music);
        ASSERT_NE(nullptr, row.activityId);
        // Rows without music must point at the shared kNoMusic literal itself; equal text in a
        // different array would fail.
        if (std::strcmp(row.music, "NONE") == 0) {
            EXPECT_EQ(Tables::kNoMusic, row.music) << "the shared literal";
        }
    }

    struct {
        std::vector<std::uint32_t> ids;
        char const* music;
        char const* activity;
    } const groups[] = {
        {{13, 37, 38, 14, 15, 16, 17, 18, 19, 20, 39}, "MUS_Grimbolt_LIB_A", "1"},
        {{21, 22, 23, 24, 25, 26, 27, 28, 40}, "MUS_Grimbolt_ZAV_A", "1"},
        {{29, 30, 31, 32, 33, 34, 35, 36}, "MUS_Grimbolt_01A", "1"},
        {{41}, "MUS_Gorvath_Minigames", "3"},
        {{42}, "MUS_Gorvath_Minigames", "2"},
        {{43}, "MUS_Gorvath_Minigames", "4"},
        {{58, 44, 45, 52, 53, 54, 55, 56, 57}, "NONE", ""},
        {{59, 60, 61, 64, 65}, "MUS_Gorvath_MenuMX", ""},
        {{63}, "MUS_FratHouse", ""},
    };
    for (auto const& group : groups) {
        for (std::uint32_t const id : group.ids) {
            SCOPED_TRACE(id);
            game::SceneData const* row = GameRow(id);
            ASSERT_NE(nullptr, row);
            EXPECT_STREQ(group.music, row->music);
            EXPECT_STREQ(group.activity, row->activityId);
        }
    }
    // These scenes have no game row, so building them stops the music.
    for (std::uint32_t const id : {9u, 10u, 11u, 12u, 46u, 47u, 48u, 49u, 50u, 51u, 62u, 66u, 67u, 68u, 69u}) {
        EXPECT_EQ(nullptr, GameRow(id)) << id << " stops the music";
    }
}

TEST(GameSceneData, FindSceneDataIndex)
{
    // Id 5 appears twice, so the test can show which match is returned.
    kafw::SceneData const rows[] = {
        {5, "A", {}, 0},
        {7, "B", {}, 0},
        {5, "C", {}, 0},
    };
    struct {
        char const* name;
        kafw::SceneData const* rows;
        std::uint32_t count;
        std::uint32_t id;
        std::int32_t expected;
    } const cases[] = {
        {"first of two", rows, 3, 5, 0},      {"second row", rows, 3, 7, 1},     {"none", rows, 3, 6, -1},
        {"beyond the count", rows, 1, 7, -1}, {"no rows", rows, 0, 5, -1},       {"null table", nullptr, 3, 5, -1},
        {"story table", Tables::StoryMode, Tables::kNumStoryModeRows, 69, 59},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, game::FindSceneDataIndex(c.rows, c.count, c.id));
    }
}

TEST(GameTables, SouvenirsPropertiesAndCollectables)
{
    std::vector<std::string> const souvenirs = {"Cap",      "StuffedAnimal", "TavoSweater", "DiscoBall", "TavoPennant",
                                                "Exam",     "GVPennant",     "ScareBook",   "Notebook",  "PracticeStick",
                                                "Flyer",    "TavoTShirt",    "Trophy"};
    // The 13 names, in table order.
    EXPECT_EQ(souvenirs, std::vector<std::string>(game::SouvenirNames, game::SouvenirNames + game::kNumSouvenirNames));

    char const* const properties[] = {"Fur", "Blue", "Green", "Pink", "OneEye", "Horns", "Wings", "Hat", "Glasses", "Jacket"};
    ASSERT_EQ(10u, game::kNumPropertyHashes);
    for (std::uint32_t i = 0; i < game::kNumPropertyHashes; ++i) {
        // Each property hash must equal HashString of its name, in the same order.
        EXPECT_EQ(ka::HashString(properties[i]), game::PropertyHashes[i]) << properties[i];
    }

    std::uint32_t const souvenir = ka::HashString("Souvenir");
    std::uint32_t const scareCard = ka::HashString("ScareCard");
    struct {
        std::uint32_t level;
        bool scareCard;
        std::uint32_t index;
    } const entries[] = {
        {37, false, 0}, {14, true, 0},  {15, false, 1},  {16, true, 1},  {17, false, 2},  {18, true, 2},
        {19, false, 3}, {39, true, 3},  {21, false, 4},  {22, true, 4},  {23, false, 5},  {24, true, 5},
        {25, false, 6}, {26, true, 6},  {27, false, 7},  {28, true, 7},  {29, false, 8},  {30, true, 8},
        {31, false, 9}, {32, true, 9},  {33, false, 10}, {34, true, 10}, {35, false, 11}, {36, true, 11},
    };
    std::map<std::uint32_t, game::t_Collectable> const map = game::MakeLevelCollectableMap();
    EXPECT_EQ(24u, map.size());
    for (auto const& e : entries) {
        SCOPED_TRACE(e.level);
        auto const found = map.find(e.level);
        ASSERT_NE(map.end(), found);
        EXPECT_EQ(e.scareCard ? scareCard : souvenir, found->second.type);
        EXPECT_EQ(e.index, found->second.index);
        EXPECT_EQ(e.scareCard, found->second.scareCard);
    }
    // These levels carry no collectable.
    for (std::uint32_t const level : {13u, 20u, 38u, 40u}) {
        EXPECT_EQ(0u, map.count(level)) << level;
    }
}

}  // namespace
