/*
 * Tests the game's scene manager on the fixture: the scene table and game-mode row swaps,
 * next-scene choice by current scene, exit reason and selection, achievements and learning-log
 * rows, save-record writes, music per scene, menus and pause, pop-ups, and the frame timing of a
 * whole scene change. Most tests are case tables under SCOPED_TRACE. Some call ChooseNextScene
 * directly, and others go through Start and DoneScene, then Settle to run the queued steps.
 */
#include "tests/game/shell/GameSceneManagerFixture.h"

#include "game/shell/GameSaveGame.h"

#include "engine/core/Settings.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/ScreenTransition.h"
#include "platform/control/PlatformControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shelltest {
namespace {

namespace Reason = kafw::ExitReason;
using game::GameSceneManager;
using Rows = std::vector<std::vector<std::string>>;

// A plain cast with no range check, so the case tables can hold bare numbers.
Reason::eExitReason R(std::uint32_t reason)
{
    return static_cast<Reason::eExitReason>(reason);
}

// Valid only between SetUp and TearDown, which create and destroy the save game.
game::GameSaveGame& Save()
{
    return *game::GameSaveGame::s_pSaveGame;
}

TEST_F(GameSceneManagerTest, CreateEntersTheGameTablesOverTheFrameworkRows)
{
    // A second Create keeps an existing instance (checked below), so the fixture's manager must go
    // first for a real game manager to be built.
    game::GameSceneManager::Destroy();
    m_pManager = nullptr;
    GameSceneManager::Create();
    GameSceneManager* const manager = GameSceneManager::Get();
    ASSERT_NE(nullptr, manager);
    GameSceneManager::Create();
    EXPECT_EQ(manager, GameSceneManager::Get()) << "a second Create keeps the instance";

    EXPECT_STREQ("Main", manager->GetSceneDataFromTable(1).name);
    EXPECT_STREQ("Settings", manager->GetSceneDataFromTable(3).name);
    EXPECT_STREQ("Level1", manager->GetSceneDataFromTable(13).name);
    EXPECT_EQ(64u, manager->GetSceneDataFromTable(41).next[0]) << "story mode at start";
    EXPECT_STREQ("MUS_Grimbolt_LIB_A", manager->GetGameData(13)->music);
    EXPECT_EQ(nullptr, manager->GetGameData(66));
    EXPECT_EQ(GameSceneManager::eGameModeStory, manager->GetGameMode());
    EXPECT_FALSE(manager->IsRepeatedScene()) << "no scene ever had id 70";
    EXPECT_TRUE(manager->IsScenePaused()) << "no scene";
    EXPECT_EQ(&manager->GetBackgroundMusic(), ka::SoundManager::sm_pInstance->GetBackgroundMusic());
    EXPECT_EQ(24u, GameSceneManager::s_LevelCollectableIdMap.size());

    GameSceneManager::Destroy();
    EXPECT_EQ(nullptr, GameSceneManager::Get());
    // A fresh test manager goes back in, so m_pManager and the instance TearDown destroys agree
    // again.
    m_pManager = new TestManager(m_journal);
    kafw::SceneManager::sm_pInstance = m_pManager;
}

TEST_F(GameSceneManagerTest, NextSceneByCurrentSceneReasonAndSelection)
{
    // The level that play again (scene 67) returns to, as in {67, 2, -1, 20}.
    m_pManager->m_LastLevelId = 20;
    struct {
        std::uint32_t current;
        std::uint32_t reason;
        std::int32_t selection;
        std::uint32_t expected;
    } const cases[] = {
        // Main menu: the selection counts except on quitting.
        {58, 2, 2, 44}, {58, 2, 3, 61}, {58, 5, 4, 60}, {58, 1, 3, 61}, {58, 2, 1, 58}, {58, 0, 3, 1}, {58, 7, 2, 1},
        // Activity picker.
        {59, 2, 1, 13}, {59, 2, 2, 41}, {59, 2, 3, 42}, {59, 5, 4, 43}, {59, 2, 5, 64}, {59, 0, 1, 64},
        // Play again after a level: the level again, unless declined.
        {67, 2, -1, 20}, {67, 6, -1, 20}, {67, 0, -1, 65},
        // Campus.
        {64, 2, 1, 65}, {64, 2, 2, 63}, {64, 2, 3, 43}, {64, 2, 4, 59}, {64, 2, 7, 64}, {64, 0, 1, 58},
        // Level select: the styles' first levels start with their intros.
        {65, 2, 1, 46}, {65, 2, 9, 48}, {65, 2, 17, 50}, {65, 2, 2, 14}, {65, 2, 24, 36}, {65, 5, 2, 64},
        // Levels: finished to the tally, else the table.
        {13, 2, -1, 66}, {40, 2, -1, 66}, {13, 3, -1, 67}, {13, 5, -1, 65}, {13, 4, -1, 13},
        // Anything else.
        {12, 2, 3, 58}, {41, 2, 1, 59},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.current) + " reason " + std::to_string(c.reason) + " selection " +
                     std::to_string(c.selection));
        // Reset each case because campus choices switch the mode, and the mode rewrites rows 41
        // and 42.
        m_pManager->SetGameMode(GameSceneManager::eGameModeStory);
        m_pManager->SetSceneData(m_pManager->GetSceneDataFromTable(c.current));
        EXPECT_EQ(c.expected, m_pManager->ChooseNextScene(R(c.reason), c.selection).id);
    }
}

TEST_F(GameSceneManagerTest, TheFrameworksChoiceOfTheSettingsSceneStands)
{
    // A copy of the row, so the table itself is untouched. next[2] points at 3, the Settings row,
    // and the choice stays 3 for a level and for the main menu despite its selection 2.
    kafw::SceneData row = m_pManager->GetSceneDataFromTable(13);
    row.next[2] = 3;
    m_pManager->SetSceneData(row);
    EXPECT_EQ(3u, m_pManager->ChooseNextScene(Reason::eExitReason2, -1).id);
    row = m_pManager->GetSceneDataFromTable(58);
    row.next[2] = 3;
    m_pManager->SetSceneData(row);
    EXPECT_EQ(3u, m_pManager->ChooseNextScene(Reason::eExitReason2, 2).id);
}

TEST_F(GameSceneManagerTest, PickingActivityTwoOrThreeIsAnAchievementEachTime)
{
    m_pManager->SetSceneData(m_pManager->GetSceneDataFromTable(59));
    // Selection 1 earns nothing; 2 and 3 each log achievement 24, while the record marks slot 3.
    m_pManager->ChooseNextScene(Reason::eExitReason2, 1);
    m_pManager->ChooseNextScene(Reason::eExitReason2, 2);
    m_pManager->ChooseNextScene(Reason::eExitReason2, 3);
    EXPECT_EQ((Rows{{"AchievementEarned", "24"}, {"AchievementEarned", "24"}}), LogRows());
    EXPECT_EQ(1u, Save().Record().U8(game::GameSaveGameData::kAchievement + 3));
}

TEST_F(GameSceneManagerTest, AchievementElevenIsRecordedOnce)
{
    using game::GameBadge::eGameAchievement;
    // Achievements 0, 10, 11 and 4 log as 21, 31, 32 and 25. A second 11 is refused and logs
    // nothing, while 4 is granted and logged both times.
    EXPECT_TRUE(m_pManager->AwardAchievement(game::GameBadge::eGameAchievement0));
    EXPECT_TRUE(m_pManager->AwardAchievement(game::GameBadge::eGameAchievement10));
    EXPECT_TRUE(m_pManager->AwardAchievement(game::GameBadge::eGameAchievement11));
    EXPECT_FALSE(m_pManager->AwardAchievement(game::GameBadge::eGameAchievement11));
    EXPECT_TRUE(m_pManager->AwardAchievement(game::GameBadge::eGameAchievement4));
    EXPECT_TRUE(m_pManager->AwardAchievement(game::GameBadge::eGameAchievement4));
    EXPECT_EQ((Rows{{"AchievementEarned", "21"},
                    {"AchievementEarned", "31"},
                    {"AchievementEarned", "32"},
                    {"AchievementEarned", "25"},
                    {"AchievementEarned", "25"}}),
              LogRows());
    for (std::uint32_t const a : {0u, 4u, 10u, 11u}) {
        EXPECT_EQ(1u, Save().Record().U8(game::GameSaveGameData::kAchievement + a)) << a;
    }
}

// The campus switches the mode after choosing, so the rows of 41 and 42 follow
// the choice; the frat room leaves the mode alone.
TEST_F(GameSceneManagerTest, CampusChoicesSetTheGameMode)
{
    struct {
        std::int32_t selection;
        GameSceneManager::GameMode before;
        GameSceneManager::GameMode after;
    } const cases[] = {
        {1, GameSceneManager::eGameModeActivity, GameSceneManager::eGameModeStory},
        {2, GameSceneManager::eGameModeActivity, GameSceneManager::eGameModeActivity},
        {2, GameSceneManager::eGameModeStory, GameSceneManager::eGameModeStory},
        {3, GameSceneManager::eGameModeStory, GameSceneManager::eGameModeActivity},
        {4, GameSceneManager::eGameModeStory, GameSceneManager::eGameModeActivity},
        {0, GameSceneManager::eGameModeStory, GameSceneManager::eGameModeStory},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.selection);
        m_pManager->SetGameMode(c.before);
        m_pManager->SetSceneData(m_pManager->GetSceneDataFromTable(64));
        m_pManager->ChooseNextScene(Reason::eExitReason2, c.selection);
        EXPECT_EQ(c.after, m_pManager->GetGameMode());
        // The mode shows in row 41's first next: 64 in story mode, 59 in activity mode.
        EXPECT_EQ(c.after == GameSceneManager::eGameModeStory ? 64u : 59u,
                  m_pManager->GetSceneDataFromTable(41).next[0]);
    }
}

TEST_F(GameSceneManagerTest, GameModeSwapsTheActivityRowsBothWays)
{
    struct {
        std::uint32_t id;
        std::uint32_t storyNext0;
        std::uint32_t activityNext0;
    } const rows[] = {{41, 64, 59}, {42, 64, 59}, {43, 64, 64}};
    // Activity, story, activity checks the swap in both directions and ends in activity mode.
    for (GameSceneManager::GameMode const mode :
         {GameSceneManager::eGameModeActivity, GameSceneManager::eGameModeStory, GameSceneManager::eGameModeActivity}) {
        m_pManager->SetGameMode(mode);
        EXPECT_EQ(mode, m_pManager->GetGameMode());
        for (auto const& r : rows) {
            SCOPED_TRACE(std::to_string(r.id) + " in mode " + std::to_string(mode));
            EXPECT_EQ(mode == GameSceneManager::eGameModeStory ? r.storyNext0 : r.activityNext0,
                      m_pManager->GetSceneDataFromTable(r.id).next[0]);
        }
        EXPECT_EQ(65u, m_pManager->GetSceneDataFromTable(13).next[0]) << "other rows stay";
    }

    // Setting the mode it has touches no row.
    static kafw::SceneData const custom = {41, "Custom", {9, 9, 9, 9, 0, 9, 9}, 0};
    // The loop left activity mode set, so setting it again must not rewrite this replaced row.
    m_pManager->SetTableRow(&custom);
    m_pManager->SetGameMode(GameSceneManager::eGameModeActivity);
    EXPECT_STREQ("Custom", m_pManager->GetSceneDataFromTable(41).name);
}

TEST_F(GameSceneManagerTest, DoneMarksStoryLevelsCompletedAndUnlocked)
{
    struct {
        char const* name;
        std::uint32_t id;
        std::uint32_t reason;
        GameSceneManager::GameMode mode;
        bool marked;
    } const cases[] = {
        {"finished level", 13, 2, GameSceneManager::eGameModeStory, true},
        {"failed level", 40, 3, GameSceneManager::eGameModeStory, true},
        {"level left", 14, 5, GameSceneManager::eGameModeStory, false},
        {"level quit", 15, 0, GameSceneManager::eGameModeStory, false},
        {"activity mode", 16, 2, GameSceneManager::eGameModeActivity, false},
        {"not a level", 41, 2, GameSceneManager::eGameModeStory, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        m_pManager->SetGameMode(c.mode);
        m_pManager->SetTitleExitReason(0);  // only leave: no change steps
        Start(c.id);
        m_pManager->DoneScene(R(c.reason));
        EXPECT_EQ(c.marked, Save().GetData_SceneCompleted(static_cast<int>(c.id)));
        EXPECT_EQ(c.marked, Save().GetData_SceneUnlocked(static_cast<int>(c.id)));
        EXPECT_EQ(c.id, m_pManager->LastSceneId());
        EXPECT_TRUE(m_pManager->IsRepeatedScene());
        m_pManager->SetTitleExitReason(7);
    }
}

TEST_F(GameSceneManagerTest, LeavingCountsVisitsAndWritesTheSaveGame)
{
    m_pManager->SetTitleExitReason(0);
    Start(60);
    struct {
        std::uint32_t reason;
        std::uint16_t before;
        std::uint16_t after;
    } const cases[] = {{2, 0, 1}, {3, 1, 2}, {5, 2, 2}, {0, 2, 2}, {7, 2, 2}, {2, 0xFFFF, 0}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.reason);
        Save().SetData_SceneCount(60, c.before);
        m_pManager->DoneScene(R(c.reason));
        EXPECT_EQ(c.after, Save().GetData_SceneCount(60));
        std::vector<std::uint8_t> const saved = SavedRecord();
        ASSERT_EQ(1768u, saved.size()) << "written on every change";
        // Counts sit at 636 as two little-endian bytes per id, so id 60 starts at 636 + 120 = 756.
        EXPECT_EQ(c.after, saved[636 + 2 * 60] | saved[636 + 2 * 60 + 1] << 8);
    }
    EXPECT_FALSE(m_pManager->IsFirstScene());
}

TEST_F(GameSceneManagerTest, EraseSaveGameResetsWritesAndTurnsItselfOff)
{
    m_pManager->SetTitleExitReason(0);
    Start(60);
    Save().SetData_Badge(4, true);
    Save().SetData_SceneCount(60, 7);
    ka::Settings::s_pSettings->SetBoolValue("Erase Save Game", true);
    // With the setting on, DoneScene counts the visit, resets the save, writes it and turns the
    // setting off.
    m_pManager->DoneScene(Reason::eExitReason2);
    EXPECT_FALSE(ka::Settings::s_pSettings->GetBoolValue("Erase Save Game"));
    EXPECT_FALSE(Save().GetData_Badge(4));
    EXPECT_EQ(0u, Save().GetData_SceneCount(60)) << "the count goes up before the reset";
    std::vector<std::uint8_t> const saved = SavedRecord();
    ASSERT_EQ(1768u, saved.size());
    // Badge 4's byte, at 916 + 4 = 920 in the written file, is cleared.
    EXPECT_EQ(0u, saved[916 + 4]);

    Save().SetData_Badge(4, true);
    // The setting is off now, so the badge set again survives.
    m_pManager->DoneScene(Reason::eExitReason2);
    EXPECT_TRUE(Save().GetData_Badge(4)) << "once only";
}

TEST_F(GameSceneManagerTest, ActivitiesLogTheirStartsWithTheirLevels)
{
    Save().SetData_ActivityLevel(0, 2);
    Save().SetData_ActivitySublevel(0, 1);
    Save().SetData_ActivityLevel(1, 3);
    Save().SetData_ActivitySublevel(1, 4);
    Save().SetData_ActivityLevel(2, 1);
    Save().SetData_ActivitySublevel(2, 1);
    struct {
        std::uint32_t id;
        Rows expected;
    } const cases[] = {
        {41, {{"ActivityStart", "3", "", "2.1"}}},
        {42, {{"ActivityStart", "2", "", "3.4"}}},
        {43, {{"ActivityStart", "4", "", "1.1"}}},
        {13, {{"ActivityStart", "1", "", "1.1"}}},
        {36, {{"ActivityStart", "1", "", "1.1"}}},
        {58, {}},
        {66, {}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.id);
        // Start is avoided here because it clears the log after building, and the start record
        // must be read.
        PlatformControl::ClearLearningLog();
        m_pManager->m_Buildable.insert(c.id);
        m_pManager->SetSceneData(m_pManager->GetSceneDataFromTable(c.id));
        ASSERT_TRUE(m_pManager->CreateCurrScene());
        EXPECT_EQ(c.expected, LogRows());
        // Apart from creates, exactly one entry is journalled: the enter. Nothing settles, so no
        // play follows.
        EXPECT_EQ(1u, m_journal.entries.size() - m_journal.FramesOf("create " + std::to_string(c.id)).size())
            << "the scene is entered";
        m_pManager->DestroyScene();
        m_pManager->GetSequencer().Empty();
        m_journal.entries.clear();
    }
}

TEST_F(GameSceneManagerTest, ActivitiesAndLevelsLogTheirExits)
{
    m_pManager->SetTitleExitReason(0);
    struct {
        std::uint32_t id;
        std::uint32_t reason;
        Rows expected;
    } const cases[] = {
        {41, 2, {{"ActivityExit", "0", "1"}}},
        {43, 0, {{"ActivityExit", "0", "3"}}},
        {42, 7, {{"ActivityExit", "0", "5"}}},
        {13, 3, {{"ActivityExit", "0", "1"}}},
        {58, 2, {}},
        {66, 5, {}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.id);
        Start(c.id);
        m_pManager->DoneScene(R(c.reason));
        EXPECT_EQ(c.expected, LogRows());
    }
}

// A level finished: the tally follows, then the level's own next scene, which
// returns to the level; the level's exit is logged once.
TEST_F(GameSceneManagerTest, TallyScreenContinuesFromTheLevel)
{
    // 37 is built as level 13's own next scene after the tally.
    m_pManager->m_Buildable = {13, 66, 37};
    m_pManager->m_LastLevelId = 13;
    Start(13);
    m_pManager->DoneScene(Reason::eExitReason2);
    Settle();
    EXPECT_EQ(66u, m_pManager->GetSceneId());
    EXPECT_EQ(13u, m_pManager->GetSceneData().previous);
    EXPECT_EQ((Rows{{"ActivityExit", "0", "1"}}), LogRows());

    PlatformControl::ClearLearningLog();
    m_pManager->DoneScene(Reason::eExitReason2);
    EXPECT_EQ(13u, m_pManager->GetSceneId()) << "the tally reads as the level";
    EXPECT_EQ(37u, m_pManager->GetNextSceneData().id);
    EXPECT_EQ(13u, m_pManager->GetNextSceneData().previous);
    EXPECT_FALSE(m_pManager->IsLevelExitLogged()) << "cleared by the leave";
    Settle();
    EXPECT_EQ(37u, m_pManager->GetSceneId());
    EXPECT_EQ((Rows{{"ActivityStart", "1", "", "1.1"}}), LogRows()) << "no second exit record for level 13";
    // Both the level's done and the tally's done count for 13, and nothing counts for 66.
    EXPECT_EQ(2u, Save().GetData_SceneCount(13)) << "the tally's visit counts as the level's";
    EXPECT_EQ(0u, Save().GetData_SceneCount(66));
}

TEST_F(GameSceneManagerTest, PlayStartsKeepsOrStopsTheMusic)
{
    for (char const* name : {"MUS_Grimbolt_LIB_A", "MUS_Gorvath_Minigames", "MUS_Gorvath_MenuMX"}) {
        WriteOgg(std::string("Music/") + name + ".ogg", 60000);
    }
    ka::StreamingSound& music = m_pManager->GetBackgroundMusic();
    struct {
        std::uint32_t id;
        char const* name;
        bool playing;
    } const steps[] = {
        {13, "MUS_Grimbolt_LIB_A", true},      {37, "MUS_Grimbolt_LIB_A", true},  {44, "MUS_Grimbolt_LIB_A", true},
        {41, "MUS_Gorvath_Minigames", true},   {66, "", false},                   {58, "", false},
        {59, "MUS_Gorvath_MenuMX", true},
    };
    for (auto const& s : steps) {
        SCOPED_TRACE(s.id);
        m_pManager->SetSceneData(m_pManager->GetSceneDataFromTable(s.id));
        m_pManager->PlayScene();
        EXPECT_EQ(s.playing, music.IsPlaying());
        if (s.playing) {
            EXPECT_EQ(s.name, music.GetName());
        }
    }
}

TEST_F(GameSceneManagerTest, DuckMusicDucksTheBackgroundMusic)
{
    m_pManager->DuckMusic(true);
    EXPECT_TRUE(m_pManager->GetBackgroundMusic().GetIsDucked());
    m_pManager->DuckMusic(false);
    EXPECT_FALSE(m_pManager->GetBackgroundMusic().GetIsDucked());
}

// A menu that answers a fixed selection and says when it goes.
class FixedMenu : public kafw::Menu {
public:
    // The flag outlives the menu, so the test can see when the manager deletes it.
    FixedMenu(std::int32_t selection, bool& deleted) : Menu(nullptr, nullptr), m_selection(selection), m_deleted(deleted)
    {
    }
    ~FixedMenu() override { m_deleted = true; }
    std::int32_t GetSelectedId() const override { return m_selection; }

private:
    std::int32_t m_selection;
    bool& m_deleted;
};

TEST_F(GameSceneManagerTest, AMenuScenesSelectionAndPauseAreItsMenus)
{
    Start(58);
    bool deleted = false;
    FixedMenu* const menu = new FixedMenu(3, deleted);
    m_pManager->SetMenu(menu);
    // Selection 3 from the main menu gives 61, as in the choice table.
    EXPECT_EQ(61u, m_pManager->GetNextScene(Reason::eExitReason2).id);
    EXPECT_FALSE(m_pManager->IsScenePaused());
    // Pausing the menu alone makes the manager report a pause while the scene itself runs.
    menu->Pause();
    EXPECT_TRUE(m_pManager->IsScenePaused()) << "the menu's pause, not the scene's";
    EXPECT_FALSE(m_pManager->GetScene()->IsPaused());
    // SetMenu handed the menu over, so destroying the scene deletes it.
    m_pManager->DestroyScene();
    EXPECT_TRUE(deleted);
    m_pManager->SetSceneData(m_pManager->GetSceneDataFromTable(58));
    EXPECT_EQ(58u, m_pManager->GetNextScene(Reason::eExitReason2).id) << "no menu, no selection";
}

TEST_F(GameSceneManagerTest, EnteringASceneClosesTheExitPrompt)
{
    // The prompt is opened by hand only to check that entering a scene closes it.
    ka::WindowManager::Get()->OpenWindow(&m_pManager->GetExitPopUp(), false);
    ASSERT_EQ(ka::Window::eOpen, m_pManager->GetExitPopUp().GetWindowState());
    Start(41);
    EXPECT_EQ(ka::Window::eClosed, m_pManager->GetExitPopUp().GetWindowState());
}

TEST_F(GameSceneManagerTest, ScenePausedFollowsTheScene)
{
    // With no scene at all the manager reports paused.
    EXPECT_TRUE(m_pManager->IsScenePaused());
    Start(41);
    EXPECT_FALSE(m_pManager->IsScenePaused());
    m_pManager->GetScene()->Pause();
    EXPECT_TRUE(m_pManager->IsScenePaused());
}

// A pop-up that ends only records its result and closes over the level,
// which then resumes; the level stays current.
TEST_F(GameSceneManagerTest, PopupEndClosesThePopupAndResumesTheLevel)
{
    struct {
        std::uint32_t reason;
        std::uint32_t resultBefore;
        std::uint32_t resultAfter;
    } const cases[] = {{2, 0, 2}, {3, 0, 1}, {0, 0, 1}, {3, 2, 2}};
    std::uint32_t serial = 0;
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.reason) + " after " + std::to_string(c.resultBefore));
        // The serial never resets in the manager, so each round's level and pop-up names run 20#1,
        // 41#2, then 20#3, 41#4, and so on.
        std::string const level = "20#" + std::to_string(++serial);
        std::string const game = "41#" + std::to_string(++serial);
        Start(20);
        // The level is paused as a pop-up's owner would be, so its resume shows up later in the
        // journal.
        m_pManager->GetScene()->Pause();
        JournalScene* const popup = m_pManager->OpenTestPopup(41);
        ka::Window const* const popupView = popup->GetView(0);
        m_pManager->m_PopupResult = c.resultBefore;
        Frame();
        EXPECT_TRUE(m_journal.Has("update " + game)) << "the pop-up runs instead of the level";
        EXPECT_FALSE(m_journal.Has("update " + level));

        std::uint16_t const count = Save().GetData_SceneCount(20);
        m_pManager->DoneScene(R(c.reason));
        EXPECT_EQ(c.resultAfter, m_pManager->m_PopupResult);
        // Input is locked as soon as the end is asked for, before any step runs.
        EXPECT_TRUE(popup->IsInputLocked());
        EXPECT_EQ(20u, m_pManager->GetSceneId());
        Settle();
        EXPECT_EQ(nullptr, m_pManager->GetPopupScene());
        EXPECT_TRUE(m_journal.Has("leave " + game));
        EXPECT_TRUE(m_journal.Has("delete " + game));
        EXPECT_TRUE(m_journal.Has("resume " + level));
        EXPECT_FALSE(m_journal.Has("leave " + level));
        EXPECT_FALSE(m_pManager->IsScenePaused());
        EXPECT_EQ(count, Save().GetData_SceneCount(20)) << "no visit counted";
        // An exit record then a level start record, with no visit counted.
        EXPECT_EQ((Rows{{"ActivityExit", "0", "1"}, {"ActivityStart", "1", "", "1.1"}}), LogRows());
        EXPECT_EQ(ka::Window::eOpen, m_pManager->GetScene()->GetView(0)->GetWindowState());
        EXPECT_EQ(1, std::count(ka::WindowManager::Get()->GetNormalWindows().begin(),
                                ka::WindowManager::Get()->GetNormalWindows().end(), m_pManager->GetScene()->GetView(0)));
        EXPECT_EQ(0, std::count(ka::WindowManager::Get()->GetNormalWindows().begin(),
                                ka::WindowManager::Get()->GetNormalWindows().end(), popupView))
            << "the pop-up's view is gone with it";

        m_pManager->DestroyScene();
        m_journal.entries.clear();
    }
}

// One whole change on the title's frames: the fade out, the scene's leave,
// its deletion, the next scene's creation, the fade in and its play, one step
// a frame; the record is written when the change is asked for.
TEST_F(GameSceneManagerTest, ChangeRunsFrameByFrameAndWritesTheRecord)
{
    WriteOgg("Music/MUS_Gorvath_MenuMX.ogg", 60000);
    m_pManager->m_Buildable = {41, 59};
    Start(41);
    // One running frame before the change is asked for.
    Frame();
    m_pManager->DoneScene(Reason::eExitReason2);
    // The frame on which the change was asked; the fade-out timing is measured from here.
    std::uint32_t const asked = m_journal.frame;
    std::vector<std::uint8_t> const saved = SavedRecord();
    ASSERT_EQ(1768u, saved.size());
    // Id 41's count sits at 636 + 82 = 718 and was written already.
    EXPECT_EQ(1u, saved[636 + 2 * 41]);
    EXPECT_EQ((Rows{{"ActivityExit", "0", "1"}}), LogRows());

    std::uint32_t fadedOut = 0;
    std::uint32_t fadedIn = 0;
    // Runs until the new scene (serial 2 after 41#1) plays, at most 200 frames.
    for (int i = 0; i < 200 && !m_journal.Has("play 59#2"); ++i) {
        Frame();
        kafw::ScreenTransition const* const transition = kafw::ScreenTransition::Get();
        // Fade-out ends on the first frame the transition reports complete.
        if (fadedOut == 0 && transition->IsTransitionComplete()) {
            fadedOut = m_journal.frame;
        }
        // Fade-in ends once the new scene has entered and the transition is complete with nothing
        // faded or moving.
        if (fadedOut != 0 && fadedIn == 0 && m_journal.Has("enter 59#2") && transition->IsTransitionComplete() &&
            !transition->IsFadedOrTransitioning()) {
            fadedIn = m_journal.frame;
        }
    }
    ASSERT_NE(0u, fadedOut);
    ASSERT_NE(0u, fadedIn);
    EXPECT_GT(fadedOut, asked + 10) << "500 ms of fade at 50 ms a frame";
    // For example, with asked at 2 and fadedOut at 14: leave on 16, delete on 17, create and enter
    // on 18, fade-in done no sooner than 28, and play two frames after it.
    std::uint32_t const leave = fadedOut + 2;
    EXPECT_EQ(std::vector<std::uint32_t>{leave}, m_journal.FramesOf("leave 41#1"));
    EXPECT_EQ(std::vector<std::uint32_t>{leave + 1}, m_journal.FramesOf("delete 41#1"));
    EXPECT_EQ(std::vector<std::uint32_t>{leave + 2}, m_journal.FramesOf("create 59"));
    EXPECT_EQ(std::vector<std::uint32_t>{leave + 2}, m_journal.FramesOf("enter 59#2"));
    EXPECT_GE(fadedIn, leave + 3 + 10);
    EXPECT_EQ(std::vector<std::uint32_t>{fadedIn + 2}, m_journal.FramesOf("play 59#2"));
    EXPECT_EQ("MUS_Gorvath_MenuMX", m_pManager->GetBackgroundMusic().GetName());
    EXPECT_TRUE(m_pManager->GetBackgroundMusic().IsPlaying()) << "the music follows the play";
    EXPECT_EQ(41u, m_pManager->GetSceneData().previous);
    EXPECT_TRUE(m_pManager->GetSequencer().IsEmpty());
}

}  // namespace
}  // namespace shelltest
