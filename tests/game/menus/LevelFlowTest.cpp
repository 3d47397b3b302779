// The level select and the tally screen as the game builds and runs them: the
// scene factory with the game's registered scenes, the sample package, the
// campus before them.
#include "game/menus/GameSceneRegistry.h"
#include "game/menus/LevelSelect.h"
#include "game/menus/TallyScreen.h"
#include "game/shell/GameSceneCreators.h"

#include "engine/graphics2d/TextSurface.h"
#include "framework/app/Button.h"
#include "tests/game/menus/ScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace menutest;
using Names = std::vector<std::string>;
using Data = game::GameSaveGameData;

// Layout points of the sample package (480 x 272).
struct Point {
    int x;
    int y;
};
// Tap targets in the sample package's 480 x 272 coordinates.
const Point kCampusGrimbolt = {100, 110};
const Point kLevel1 = {105, 80};
const Point kPopupBack = {150, 191};
const Point kBack = {40, 240};
const Point kContinue = {420, 236};

class LevelFlowTest : public ScreenTest {
protected:
    // Runs the base setup, then registers the game's scenes. Resetting the page makes the level
    // select start as it does on a new record.
    void SetUp() override
    {
        ScreenTest::SetUp();
        game::RegisterGameScenes();
        game::LevelSelect::s_iPage = -1;
    }
    // Registrations and the page are cleared after the base teardown so the next test's factory
    // starts without them.
    void TearDown() override
    {
        ScreenTest::TearDown();
        game::GameSceneCreators::Clear();
        game::LevelSelect::s_iPage = -1;
    }

    using ScreenTest::Tap;
    // The using declaration keeps the base's (x, y) overloads visible; without it, this overload
    // would hide them.
    void Tap(Point p) { ScreenTest::Tap(p.x, p.y); }
    bool RunToScene(std::uint32_t id)
    {
        // True only if the scene id reaches id and everything then goes quiet. The quiet run is
        // skipped when the id is never reached.
        return RunUntil([this, id] { return SceneId() == id; }) && RunUntilQuiet();
    }
};

TEST_F(LevelFlowTest, CampusLevelSelectLevelOnesPopupAndBackAgain)
{
    // The campus (64) is built over the title and its instructions are heard out before Grimbolt
    // is tapped.
    EnterTitle();
    MakeCurrent(64);
    ASSERT_TRUE(RunUntilQuiet());  // the campus's instructions
    Tap(kCampusGrimbolt);
    ASSERT_TRUE(RunUntil([this] { return View<game::LevelSelect>() != nullptr; }));
    ClearPlays();
    Settle();

    // A new record: page 0 and level 1 prompted after half a second.
    game::LevelSelect* const levels = View<game::LevelSelect>();
    ASSERT_NE(nullptr, levels);
    EXPECT_EQ(0, game::LevelSelect::s_iPage);
    // The prompt must finish; the 20 extra frames show that no other line follows it.
    ASSERT_TRUE(RunUntil([] { return StateOf("GVNA106") == PlatformControl::AudioPlayState::Finished; }));
    Frames(20);
    EXPECT_EQ(Names{"GVNA106"}, PlayedNames());
    EXPECT_TRUE(levels->GetLevelButton(0)->IsEnabled());
    EXPECT_FALSE(levels->GetLevelButton(1)->IsEnabled());

    // Level 1: its line, then the first popup, heard out with input locked.
    ClearPlays();
    Tap(kLevel1);
    EXPECT_TRUE(levels->IsPopupShown());
    EXPECT_TRUE(levels->IsInputLocked());
    // Tapping a level leaves the difficulty byte at 0.
    EXPECT_EQ(0, Record().U8(Data::kDifficultySelect));
    ASSERT_TRUE(RunUntilQuiet());
    // The order is the select effect, the level's line, then the popup's lines.
    EXPECT_EQ((Names{"h_OROM_MenuSelectSfx_6", "GVNA082", "GVNA364", "GVNA365", "GVNA329"}), PlayedNames());
    EXPECT_FALSE(levels->GetHardButton()->IsEnabled());
    EXPECT_FALSE(levels->IsInputLocked());

    ClearPlays();
    Tap(kPopupBack);
    EXPECT_FALSE(levels->IsPopupShown());
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_EQ(Names{"h_OROM_BackSfx_6"}, PlayedNames());

    Tap(kBack);
    ASSERT_TRUE(RunToScene(64));
    // Back ends the level select with reason 2, then the campus is reached again after reason 5.
    EXPECT_EQ((std::vector<std::uint32_t>{2, 5}), Reasons());
    EXPECT_EQ(0, game::LevelSelect::s_iPage) << "kept for the next visit";
}

TEST_F(LevelFlowTest, TallyOfALevelCountsKeepsTheBestAndContinuesAlongTheChain)
{
    EnterTitle();
    game::GameSceneManager* const manager = m_title.m_pManager;
    // Level 14's result is set as if it had just finished: index 1, 65 400 ms, 3 tokens, scare
    // card found.
    manager->m_LastLevelId = 14;
    manager->m_LevelResult.levelIndex = 1;
    manager->m_LevelResult.timeMs = 65400;
    manager->m_LevelResult.tokens = 3;
    manager->m_LevelResult.flags[game::GameSceneManager::LevelResult::kHasScareCard] = 1;
    MakeCurrent(66);
    game::TallyScreen* const tally = View<game::TallyScreen>();
    ASSERT_NE(nullptr, tally);
    // The best time is stored in whole seconds (65 400 ms becomes 65). The record's second 32-bit
    // entry, +4, belongs to level index 1, and the most-tokens value sits at the same place.
    EXPECT_EQ(65u, Record().U32(Data::kBestTime + 4));
    EXPECT_EQ(3u, Record().U32(Data::kMostTokens + 4));

    // The count-up's effects are memory sounds, which the log shows without names.
    ASSERT_TRUE(RunUntil([] { return StateOf("GVNA329") == PlatformControl::AudioPlayState::Finished; }, 1200));
    ASSERT_EQ(1u, tally->GetTimeText()->GetTexts().size()) << "the package's font draws the time";
    Names const played = PlayedNames();
    // Only the voice lines are checked, by presence rather than order, because the memory effects
    // appear in the log without names.
    for (char const* name : {"GVNA326", "GVNA327", "GVNA328", "GVNA329"}) {
        EXPECT_NE(played.end(), std::find(played.begin(), played.end(), name)) << name;
    }

    Tap(kContinue);
    ASSERT_TRUE(RunUntil([this] { return !Reasons().empty(); }));
    // Continue ends the tally with reason 2 alone.
    EXPECT_EQ(std::vector<std::uint32_t>{2}, Reasons());
}

}  // namespace
