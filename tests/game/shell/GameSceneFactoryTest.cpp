// The game's scene factory: which scene each id gets and with what, the
// state it prepares for levels and the main menu, and what it does once.
#include "tests/game/shell/GameFactoryFixture.h"

#include "game/shell/GameCutScenes.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneCreators.h"

#include "engine/core/DownloadManager.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics2d/WindowManager.h"
#include "framework/app/SimpleScene.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/PackageFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>
#include <typeinfo>

namespace shelltest {
namespace {

using game::GameSceneManager;
using game::GameSaveGameData;

// Dereferences the singleton, so it requires an instance to exist.
game::GameSaveGame& Save()
{
    return *game::GameSaveGame::s_pSaveGame;
}

// Keeps the built entries of one kind, in the order they were built.
std::vector<Built> BuiltOnly(char const* what)
{
    std::vector<Built> found;
    for (Built const& b : g_Built) {
        if (b.what == what) {
            found.push_back(b);
        }
    }
    return found;
}

TEST_F(GameFactoryTest, CutScenesGetTheirClassSkipAndFirstPictures)
{
    struct Case {
        std::uint32_t id;
        std::type_index type;
        bool skippable;
        char const* first;   // held first; null: not checked
        char const* second;
        bool secondShown;
    };
    using namespace game;
    Case const cases[] = {
        {9, typeid(UlmaraLogoNis), false, nullptr, nullptr, false},
        {10, typeid(TirrowLogoNis), false, nullptr, nullptr, false},
        {11, typeid(BrannocLogoNis), true, nullptr, nullptr, false},
        {12, typeid(GameTitleCardNis), false, nullptr, nullptr, false},
        {44, typeid(IntroScene), true, "Intro1", nullptr, false},
        {45, typeid(OutroScene), true, "Intro1", nullptr, false},
        {46, typeid(LibraryIntroScene), true, "Intro1", "Intro2", true},
        {47, typeid(LibraryOutroScene), true, "Outro1", nullptr, false},
        {48, typeid(YUFIntroScene), true, "Intro1", "Intro2", true},
        {49, typeid(YUFOutroScene), true, "Outro1", "Intro2", true},
        {50, typeid(ScareSimIntroScene), true, "Intro1", "Intro2", true},
        {51, typeid(ScareSimOutroScene), true, "Outro1", nullptr, false},
        {52, typeid(IntroA2Scene), true, nullptr, nullptr, false},
        {53, typeid(OutroA2Scene), true, nullptr, nullptr, false},
        {54, typeid(IntroA3Scene), true, nullptr, nullptr, false},
        {55, typeid(OutroA3Scene), true, nullptr, nullptr, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Create(c.id));
        ka::Scene* const built = m_pManager->GetScene();
        ASSERT_NE(nullptr, built);
        // Compares the exact dynamic type of the object, not just its base class.
        EXPECT_EQ(c.type, std::type_index(typeid(*built)));
        auto* const scene = dynamic_cast<game::GameNisScene*>(built);
        ASSERT_NE(nullptr, scene);
        EXPECT_EQ(c.skippable, scene->IsSkippable());
        if (c.first != nullptr) {
            // The first animation starts at the sequence for the named picture, on frame 0.
            EXPECT_EQ(SequenceIndex(c.first), scene->GetFirstAnim()->GetCurrentSequenceIndex());
            EXPECT_EQ(0, scene->GetFirstAnim()->GetCurrentFrame());
        }
        if (c.second != nullptr) {
            EXPECT_EQ(SequenceIndex(c.second), scene->GetSecondAnim()->GetCurrentSequenceIndex());
        }
        // Exactly one of the two animations is visible; a scene that shows its second picture
        // hides the first.
        EXPECT_EQ(!c.secondShown, scene->GetFirstAnim()->IsVisible());
        EXPECT_EQ(c.secondShown, scene->GetSecondAnim()->IsVisible());
        EXPECT_EQ(ka::Window::eOpen, scene->GetView(0)->GetWindowState()) << "entered";
    }
    // No game creator was called for any cut-scene.
    EXPECT_TRUE(g_Built.empty()) << "cut-scenes are the shell's own";
}

TEST_F(GameFactoryTest, TheGameIntroClearsItsSkippedFlag)
{
    Save().Record().SetU8(GameSaveGameData::kIntroSkipped, 1);
    // The outro leaves the flag set; only the intro (44) clears it.
    ASSERT_TRUE(Create(45));
    EXPECT_EQ(1, Save().Record().U8(GameSaveGameData::kIntroSkipped));
    ASSERT_TRUE(Create(44));
    EXPECT_EQ(0, Save().Record().U8(GameSaveGameData::kIntroSkipped));
}

TEST_F(GameFactoryTest, IdsWithoutAClassBuildNothing)
{
    // 56 and 57 have story rows but no scene class; none of these ids builds a scene.
    for (std::uint32_t id : {56u, 57u, 70u, 200u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(m_pManager->CreateScene(id));
        EXPECT_EQ(nullptr, m_pManager->GetScene());
    }
    // A menu whose creator is missing builds nothing either.
    game::GameSceneCreators::SetMenu(63, nullptr);
    // The id maps to a menu, but with no creator set, creation fails and nothing is recorded.
    EXPECT_FALSE(m_pManager->CreateScene(63));
    EXPECT_TRUE(g_Built.empty());
}

TEST_F(GameFactoryTest, TheFrameworksScenesComeFirst)
{
    // The framework builds id 3 itself, so the game's factory never runs for it.
    ASSERT_TRUE(Create(3));
    EXPECT_STREQ("DebugSettingsScene", m_pManager->GetScene()->GetTypeInfo()->m_szName);
    EXPECT_EQ(ka::Window::eClosed, m_pManager->GetRewardPopUp().GetWindowState()) << "the game's part did not run";
}

// Levels: the slot, page and difficulty rules, story mode, a cleared result
// and the last level, each for the level built.
TEST_F(GameFactoryTest, LevelsGetTheirSlotPageDifficultyAndACleanResult)
{
    struct Case {
        std::uint32_t id;
        std::int32_t slot;
        std::int32_t page;
        std::uint32_t difficulty;    // asked for
        bool normalDone;             // the slot's completed-on-normal flag
        bool unlockAll;
        std::uint32_t played;        // the difficulty the level sees
    };
    // The page is slot / 8 (slot 8 is page 1, slot 16 is page 2). The level keeps the asked
    // difficulty only when the slot's normal flag or Unlock All is set; otherwise it plays at 0,
    // as for id 21.
    Case const cases[] = {
        {13, 0, 0, 0, false, false, 0}, {20, 7, 0, 1, true, false, 1},   {21, 8, 1, 1, false, false, 0},
        {28, 15, 1, 1, false, true, 1}, {29, 16, 2, 1, true, false, 1},  {36, 23, 2, 0, true, false, 0},
        {37, 0, 0, 1, true, false, 1},  {38, 0, 0, 1, false, false, 0},  {39, 7, 0, 1, true, false, 1},
        {40, 15, 1, 1, false, false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.slot, GameSceneManager::LevelSlot(c.id));
        for (int slot = 0; slot < GameSaveGameData::kLevelSlots; ++slot) {
            // Only this case's slot has its completed-normal flag set; every other slot is
            // cleared.
            Save().Record().SetU8(GameSaveGameData::kLevelCompletedNormal + slot, slot == c.slot && c.normalDone);
        }
        ka::Settings::s_pSettings->SetBoolValue("Unlock All Levels", c.unlockAll);
        m_pManager->m_Difficulty = c.difficulty;
        // Activity mode is set first so the switch to story mode can be seen.
        m_pManager->SetGameMode(GameSceneManager::eGameModeActivity);
        // A filled result, so that its clearing can be seen.
        m_pManager->m_LevelResult = GameSceneManager::LevelResult{5, 6, 7, {1, 1, 1}};
        g_Built.clear();

        ASSERT_TRUE(Create(c.id));
        ASSERT_EQ(1u, g_Built.size());
        EXPECT_EQ("level", g_Built[0].what);
        EXPECT_EQ(c.id, g_Built[0].id);
        EXPECT_EQ(c.played, m_pManager->m_Difficulty);
        EXPECT_EQ(c.page, g_iLevelSelectPage);
        EXPECT_EQ(GameSceneManager::eGameModeStory, m_pManager->GetGameMode());
        GameSceneManager::LevelResult const& result = m_pManager->m_LevelResult;
        // A sum of 0 stands for every field cleared from the 5, 6, 7 and 1s set above.
        EXPECT_EQ(0u, result.levelIndex + result.timeMs + result.tokens + result.flags[0] + result.flags[1] +
                          result.flags[2]);
        EXPECT_EQ(c.id, m_pManager->m_LastLevelId);
        EXPECT_EQ(c.id, m_pManager->GetSceneId());
    }
}

TEST_F(GameFactoryTest, FirstVisitIsPerIdAndPlayAgainIsBuiltAsSixtyTwo)
{
    // Repeats of 41 and 13 test the first-visit flag per id; 67 and 68 are built as 62 and share
    // its flag.
    for (std::uint32_t id : {41u, 41u, 13u, 14u, 13u, 62u, 67u, 68u, 43u}) {
        ASSERT_TRUE(Create(id));
    }
    std::vector<std::pair<std::uint32_t, bool>> seen;
    for (Built const& b : g_Built) {
        seen.emplace_back(b.id, b.firstVisit);
    }
    std::vector<std::pair<std::uint32_t, bool>> const expected = {
        {41, true}, {41, false}, {13, true}, {14, true}, {13, false}, {62, true}, {62, false}, {62, false}, {43, true}};
    EXPECT_EQ(expected, seen);
}

TEST_F(GameFactoryTest, ActivitiesAreTheirCreatorsScenesInActivityMode)
{
    for (std::uint32_t id : {41u, 42u, 43u}) {
        SCOPED_TRACE(id);
        // Story mode is set first so each build can be seen switching to activity mode.
        m_pManager->SetGameMode(GameSceneManager::eGameModeStory);
        ASSERT_TRUE(Create(id));
        ASSERT_FALSE(g_Built.empty());
        EXPECT_EQ("activity", g_Built.back().what);
        EXPECT_EQ(id, g_Built.back().id);
        EXPECT_EQ(GameSceneManager::eGameModeActivity, m_pManager->GetGameMode());
        EXPECT_TRUE(m_pManager->IsScenePaused() == false);
    }
}

// A menu becomes the manager's menu, shown as the single view of a plain
// scene on the current screen; the manager deletes it with the scene.
TEST_F(GameFactoryTest, MenusAreWrappedInASimpleSceneOnTheScreen)
{
    // Play-again ids report 62 as their menu id, so they share one menu.
    for (std::uint32_t id : {58u, 59u, 60u, 61u, 62u, 63u, 64u, 65u, 66u, 67u, 69u}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Create(id));
        auto* const scene = dynamic_cast<kafw::SimpleScene*>(m_pManager->GetScene());
        ASSERT_NE(nullptr, scene);
        auto* const menu = dynamic_cast<JournalMenu*>(scene->GetView(0));
        ASSERT_NE(nullptr, menu);
        EXPECT_EQ(GameSceneManager::IsPlayAgainMenu(id) ? 62u : id, menu->m_uId);
        EXPECT_EQ(ka::ScreenManager::Get(), menu->GetScreen());
        EXPECT_EQ(ka::Window::eOpen, menu->GetWindowState());
        EXPECT_FALSE(m_pManager->IsScenePaused());
        // Pausing the menu pauses the manager's scene, because the menu is the manager's own.
        menu->Pause();
        EXPECT_TRUE(m_pManager->IsScenePaused()) << "the menu is the manager's";
    }
}

// The reward pop-up opens with the first scene built, as an overlay, and
// only once.
TEST_F(GameFactoryTest, TheFirstSceneOpensTheRewardPopUpOnce)
{
    game::GameRewardPopUp* const popUp = &m_pManager->GetRewardPopUp();
    // Counts how often the pop-up appears in the overlay list, so a second insertion would show as
    // 2.
    auto const overlays = [popUp] {
        ka::WindowManager::WindowList const& list = ka::WindowManager::Get()->GetOverlayWindows();
        return std::count(list.begin(), list.end(), popUp);
    };
    EXPECT_EQ(0, overlays());
    ASSERT_TRUE(Create(9));
    EXPECT_EQ(1, overlays());
    // Later scenes, including the main menu, do not add the pop-up again.
    ASSERT_TRUE(Create(10));
    ASSERT_TRUE(Create(58));
    EXPECT_EQ(1, overlays());
    EXPECT_EQ(ka::Window::eOpen, popUp->GetWindowState());
}

// The first main menu's news: badges earned since start-up (not those of the
// save game), mods once when there are more packages than the save game knew.
TEST_F(GameFactoryTest, TheMainMenuReportsNewBadgesAndNewModsOnce)
{
    Earn(3);  // earned before the first scene: not news
    ASSERT_TRUE(Create(9));
    // The first scene left: the count stays as the first scene took it.
    m_pManager->SetTitleExitReason(0);
    // Leaving with title exit reason 0 closes the first scene, and later builds use reason 7.
    m_pManager->LeaveScene(kafw::ExitReason::eExitReason2);
    m_pManager->SetTitleExitReason(7);
    // A badge earned after the first scene is news for the first main menu only.
    Earn(4);
    ASSERT_TRUE(Create(58));
    ASSERT_TRUE(Create(58));

    std::string const downloads = PlatformControl::GetDeviceRoot() + "/Downloads/";
    // Two downloaded packages while the save records one mod, so the next menu reports new mods.
    ASSERT_TRUE(testsupport::WritePackageFolder(downloads + "One", "ZDK-PKG-0001-00-000001-EN", "One", true));
    ASSERT_TRUE(testsupport::WritePackageFolder(downloads + "Two", "ZDK-PKG-0001-00-000002-EN", "Two", true));
    PlatformControl::SetDownloadedPackages({"One", "Two"});
    ka::DownloadManager::Create();
    Save().SetData_ModCount(1);
    ASSERT_TRUE(Create(58));
    ASSERT_TRUE(Create(58));
    ka::DownloadManager::Destroy();

    std::vector<Built> const menus = BuiltOnly("menu");
    ASSERT_EQ(4u, menus.size());
    // Badges are news on the first menu only; mods are news on the third menu, the first built
    // after the downloads appeared.
    bool const badges[] = {true, false, false, false};
    bool const mods[] = {false, false, true, false};
    for (std::size_t i = 0; i < menus.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i == 0, menus[i].firstVisit);
        EXPECT_EQ(badges[i], menus[i].newBadges);
        EXPECT_EQ(mods[i], menus[i].newMods);
    }
    // The new count replaces the old one, which is why the fourth menu reports no mods.
    EXPECT_EQ(2u, Save().GetData_ModCount()) << "stored";
}

}  // namespace
}  // namespace shelltest
