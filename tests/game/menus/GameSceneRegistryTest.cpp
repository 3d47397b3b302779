// The registration of the game's higher scenes in the shell's factory: the
// factory then builds the real stealth level, activities and menus, and what
// the shell asks of a level (its page, its enemies' reset) reaches it.
#include "game/creaturemaker/A4Scene.h"
#include "game/menus/ActivityPicker.h"
#include "game/menus/BadgeMenu.h"
#include "game/menus/Campus.h"
#include "game/menus/FratRoom.h"
#include "game/menus/GameSceneRegistry.h"
#include "game/menus/LevelSelect.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MicroModMenu.h"
#include "game/menus/PlayAgain.h"
#include "game/menus/TallyScreen.h"
#include "game/minigames/A2Scene.h"
#include "game/minigames/A3Scene.h"
#include "game/shell/GameSaveGame.h"
#include "game/stealth/A1Scene.h"

#include "engine/graphics2d/WindowManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/shell/GameFactoryFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using game::GameSceneManager;
using Rows = std::vector<std::vector<std::string>>;

// Runs the base factory setup first, then adds the game's registrations on top of it. The first
// test checks that none of the fixture's creators ends up building a scene.
class GameSceneRegistryTest : public GameFactoryTest {
protected:
    void SetUp() override
    {
        GameFactoryTest::SetUp();
        game::RegisterGameScenes();
    }
};

// Predicate for scenes that are not menus: true when the scene object itself is a T. A null scene
// casts to null and gives false.
template <class T>
std::function<bool(ka::Scene*)> Is()
{
    return [](ka::Scene* scene) { return dynamic_cast<T*>(scene) != nullptr; };
}

// Menus live as view 0 of the scene they are built into, so that view is the one checked. A null
// scene gives false instead of being dereferenced.
template <class T>
std::function<bool(ka::Scene*)> MenuIs()
{
    return [](ka::Scene* scene) { return scene != nullptr && dynamic_cast<T*>(scene->GetView(0)) != nullptr; };
}

TEST_F(GameSceneRegistryTest, TheFactoryBuildsTheRealScenes)
{
    struct Case {
        std::uint32_t id;
        std::function<bool(ka::Scene*)> is;
    };
    Case const cases[] = {
        {41, Is<game::A2Scene>()},          {42, Is<game::A3Scene>()},
        {43, Is<game::A4Scene>()},          {58, MenuIs<game::MainMenu>()},
        {59, MenuIs<game::ActivityPicker>()}, {60, MenuIs<game::BadgeMenu>()},
        {61, MenuIs<game::MicroModMenu>()}, {67, MenuIs<game::PlayAgain>()},
        {63, MenuIs<game::FratRoom>()},     {64, MenuIs<game::Campus>()},
        {65, MenuIs<game::LevelSelect>()},  {66, MenuIs<game::TallyScreen>()},
        {20, Is<game::A1Scene>()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        // ASSERT stops the loop at the first id the factory refuses; SCOPED_TRACE names that id in
        // the failure.
        ASSERT_TRUE(Create(c.id));
        EXPECT_TRUE(c.is(m_pManager->GetScene()));
    }
    // g_Built records what the fixture's own creators built, so an empty list means every scene
    // above came from the game's registration.
    EXPECT_TRUE(g_Built.empty()) << "none of the fixture's creators is left";
}

// A level sets the level select's page; on hard it gives achievement 10.
TEST_F(GameSceneRegistryTest, LevelsSetThePageAndHardGivesAchievementTen)
{
    struct Case {
        std::uint32_t id;
        std::uint32_t difficulty;
        std::int32_t page;
    };
    // Example: id 40 at difficulty 1 must leave page 1 and log one achievement row. Id 14 at
    // difficulty 0 must leave page 0 and log none.
    Case const cases[] = {{14, 0, 0}, {39, 1, 0}, {40, 1, 1}, {30, 1, 2}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        // Each level's normal-completion byte is set first, at the offset its slot gives.
        game::GameSaveGame::s_pSaveGame->Record().SetU8(
            game::GameSaveGameData::kLevelCompletedNormal + GameSceneManager::LevelSlot(c.id), 1);
        m_pManager->m_Difficulty = c.difficulty;
        // Reset to -1 so a page left by the previous case cannot pass as this one's.
        game::LevelSelect::s_iPage = -1;
        // Cleared so only the rows logged by this creation are compared.
        PlatformControl::ClearLearningLog();
        ASSERT_TRUE(Create(c.id));
        EXPECT_EQ(c.page, game::LevelSelect::s_iPage);
        Rows achievements;
        for (auto const& row : LogRows()) {
            if (row[0] == "AchievementEarned") {
                achievements.push_back(row);
            }
        }
        Rows const expected = c.difficulty == 1 ? Rows{{"AchievementEarned", "31"}} : Rows{};
        EXPECT_EQ(expected, achievements);
    }
}

// The exit prompt (the home button's, in levels and the deduction game)
// opens over the real scene and pauses it.
TEST_F(GameSceneRegistryTest, ThePromptOpensOverALevelAndTheDeductionGame)
{
    // 13 is a level and 42 is the A3Scene. Settle lets the scene finish starting before the prompt
    // opens.
    for (std::uint32_t id : {13u, 42u}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Create(id));
        Settle();
        m_pManager->ExitPrompt();
        EXPECT_EQ(ka::Window::eOpen, m_pManager->GetExitPopUp().GetWindowState());
        EXPECT_TRUE(m_pManager->IsScenePaused());
        // Closed so the next case begins without the popup still open over it.
        ka::WindowManager::Get()->CloseWindow(&m_pManager->GetExitPopUp());
    }
}

}  // namespace
}  // namespace shelltest
