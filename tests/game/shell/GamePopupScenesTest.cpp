// Pop-up minigames over a stealth level, pause and resume for the exit prompt,
// and badges, on the game's factory with journal scenes.
#include "tests/game/shell/GameFactoryFixture.h"

#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneCreators.h"

#include "engine/core/Settings.h"
#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/ActivityScene.h"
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

char const kLevelMusic[] = "MUS_Gorvath_Level";
char const kPopupMusic[] = "MUS_Gorvath_Minigames";

// Dereferences the save game's static pointer without a check, so it can only be used while a save
// game exists, as it does between the fixture's SetUp and TearDown.
game::GameSaveGame& Save()
{
    return *game::GameSaveGame::s_pSaveGame;
}

// Counts the audio log's plays whose file name contains the name anywhere, so "h_OROM_BadgeSfx_6"
// also matches a longer path around it; only plays since the log was last cleared are counted.
std::size_t CountPlays(std::string const& name)
{
    std::size_t count = 0;
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        count += play.file.find(name) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The state of the last matching play in the log, or Failed when none matches, so a sound that
// never reached the log reads as Failed rather than as Paused or Playing.
PlatformControl::AudioPlayState LastState(std::string const& name)
{
    PlatformControl::AudioPlayState state = PlatformControl::AudioPlayState::Failed;
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        if (play.file.find(name) != std::string::npos) {
            state = play.state;
        }
    }
    return state;
}

// Tells which scene's view the window manager draws: the level's view leaves this list while a
// pop-up is open and comes back when it closes.
bool Listed(ka::Window* window)
{
    ka::WindowManager::WindowList const& list = ka::WindowManager::Get()->GetNormalWindows();
    return std::find(list.begin(), list.end(), window) != list.end();
}

// Adds the level's and the minigames' music files to the factory fixture, so that both background
// tracks named below can really start playing.
class GamePopupTest : public GameFactoryTest {
protected:
    void SetUp() override
    {
        GameFactoryTest::SetUp();
        WriteOgg(std::string("Music/") + kLevelMusic + ".ogg", 60000);
        WriteOgg(std::string("Music/") + kPopupMusic + ".ogg", 60000);
    }

    // Level 20 current and played, with its music.
    void StartLevel()
    {
        // ASSERT_TRUE inside a void helper returns only from this helper, so a failed Create lets
        // the calling test carry on.
        ASSERT_TRUE(Create(20));
        Settle();
        ka::SoundManager::sm_pInstance->PlayBackgroundMusic(kLevelMusic, true);
        // Clearing the journal and the learning log here means later expectations see only what
        // happened after the level started, not its creation.
        m_journal.entries.clear();
        PlatformControl::ClearLearningLog();
    }
    // Frames until the manager's steps are done; how many it took.
    std::uint32_t StepFrames()
    {
        // The cap of 200 frames keeps a sequencer that never empties from hanging the test; the
        // count is returned so callers can check a minimum number of frames, such as 4 to open and
        // 5 to close a pop-up.
        std::uint32_t frames = 0;
        for (; frames < 200 && !m_pManager->GetSequencer().IsEmpty(); ++frames) {
            Frame();
        }
        return frames;
    }
    std::string Name(char const* what, std::uint32_t id)
    {
        // Returns the rest of the first journal entry that contains "<what> <id>#", starting after
        // "<what> ": for what "enter", id 41 and an entry "enter 41#2", the prefix is "enter 41#"
        // and the result is "41#2"; an empty string when no entry matches.
        for (std::string const& entry : m_journal.entries) {
            std::string const prefix = std::string(what) + " " + std::to_string(id) + "#";
            std::string::size_type const at = entry.find(prefix);
            if (at != std::string::npos) {
                return entry.substr(at + std::string(what).size() + 1);
            }
        }
        return "";
    }
};

// Opening: the level paused, a fade out, the pop-up built and entered (not
// played) in place of the level's view with the minigames' music, a fade in;
// achievement 4 at once. Closing: input locked, enemies reset, a fade out,
// the pop-up left and deleted, the level's view and music back, a fade in,
// the level resumed. The minigames alternate, starting with the memory match.
TEST_F(GamePopupTest, PopupsAlternateOpenOverFourFramesAndCloseOverFive)
{
    // Entry 0 is set to 2.3 and entry 1 to 1.2; the expected ActivityStart rows below show "2.3"
    // for pop-up 41 and "1.2" for 42, which ties entry 0 to activity 41 and entry 1 to activity
    // 42.
    Save().SetData_ActivityLevel(0, 2);
    Save().SetData_ActivitySublevel(0, 3);
    Save().SetData_ActivityLevel(1, 1);
    Save().SetData_ActivitySublevel(1, 2);
    StartLevel();
    ka::Scene* const level = m_pManager->GetScene();
    // Three openings alternate 41, 42, 41; only the return to 41 is not a first visit.
    std::uint32_t const expected[] = {41, 42, 41};
    bool const firstVisit[] = {true, true, false};
    char const* const levelText[] = {"2.3", "1.2", "2.3"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        g_Built.clear();
        // Reset so that the value checked after DoneScene comes from this round's close.
        m_pManager->m_PopupResult = 0;
        m_pManager->OpenPopupScene();
        // The achievement row is logged at the call while the pop-up is still null; building it
        // waits for the sequencer's frames.
        EXPECT_EQ((Rows{{"AchievementEarned", "25"}}), LogRows()) << "achievement 4 at once";
        EXPECT_EQ(nullptr, m_pManager->GetPopupScene());
        EXPECT_GE(StepFrames(), 4u);
        ka::Scene* const popup = m_pManager->GetPopupScene();
        ASSERT_NE(nullptr, popup);
        ASSERT_EQ(1u, g_Built.size());
        EXPECT_EQ(expected[i], g_Built[0].id);
        EXPECT_EQ(firstVisit[i], g_Built[0].firstVisit);
        EXPECT_TRUE(level->IsPaused());
        std::string const name = Name("enter", expected[i]);
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(m_journal.Has("play " + name)) << "the manager does not play the pop-up";
        EXPECT_EQ(kPopupMusic, m_pManager->GetBackgroundMusic().GetName());
        EXPECT_TRUE(m_pManager->GetBackgroundMusic().IsPlaying());
        // The log writes an exit {reason, value} as value, then its code of the reason.
        Rows const opened = {{"AchievementEarned", "25"},
                             {"ActivityExit", "0", "3"},
                             {"ActivityStart", expected[i] == 41 ? "3" : "2", "", levelText[i]}};
        EXPECT_EQ(opened, LogRows());
        EXPECT_FALSE(Listed(level->GetView(0)));
        EXPECT_TRUE(Listed(popup->GetView(0)));
        // With the journal emptied, one frame must leave exactly one entry, the pop-up's update,
        // which shows that the paused level gets no update.
        m_journal.entries.clear();
        Frame();
        EXPECT_TRUE(m_journal.Has("update " + name));
        EXPECT_EQ(1u, m_journal.entries.size()) << "the level is not updated";

        // Emptied so that the closing rows compared below contain only what closing logs.
        PlatformControl::ClearLearningLog();
        // Closing locks the pop-up's input at once and sets the result to 2 for eExitReason2;
        // eExitReason3 gives 1 in the camera test below.
        m_pManager->DoneScene(Reason::eExitReason2);
        EXPECT_TRUE(popup->IsInputLocked());
        EXPECT_EQ(2u, m_pManager->m_PopupResult);
        EXPECT_GE(StepFrames(), 5u);
        EXPECT_EQ(std::vector<std::uint32_t>{20}, g_ResetLevels);
        // Cleared so that the next round's reset check sees only its own level 20.
        g_ResetLevels.clear();
        EXPECT_EQ(nullptr, m_pManager->GetPopupScene());
        EXPECT_TRUE(m_journal.Has("leave " + name));
        EXPECT_TRUE(m_journal.Has("delete " + name));
        EXPECT_FALSE(level->IsPaused());
        EXPECT_EQ((Rows{{"ActivityExit", "0", "1"}, {"ActivityStart", "1", "", "1.1"}}), LogRows());
        EXPECT_TRUE(Listed(level->GetView(0)));
        EXPECT_EQ(kLevelMusic, m_pManager->GetBackgroundMusic().GetName());
        EXPECT_TRUE(m_pManager->GetBackgroundMusic().IsPlaying());
        EXPECT_EQ(20u, m_pManager->GetSceneId());
        // Emptied so that the next round's first row check holds only that opening's achievement
        // row.
        m_journal.entries.clear();
        PlatformControl::ClearLearningLog();
    }
}

// The level's view camera is the current camera again once the pop-up is gone.
TEST_F(GamePopupTest, ClosingMakesTheLevelsCameraCurrent)
{
    // Real activity scenes replace the journal creators so that the level's view 0 can be cast to
    // ActivityView, whose camera is compared below.
    game::GameSceneCreators::SetLevel(
        [](std::uint32_t, bool) -> ka::Scene* { return new kafw::ActivityScene(false); }, nullptr);
    game::GameSceneCreators::SetActivity(
        41, [](bool) -> ka::Scene* { return new kafw::ActivityScene(false); });
    ASSERT_TRUE(Create(20));
    Settle();
    auto* const view = dynamic_cast<kafw::ActivityView*>(m_pManager->GetScene()->GetView(0));
    ASSERT_NE(nullptr, view);
    m_pManager->OpenPopupScene();
    StepFrames();
    ASSERT_NE(nullptr, m_pManager->GetPopupScene());
    // While the pop-up is up, some other camera is current; closing must bring the level's camera
    // back.
    EXPECT_NE(&view->GetCamera(), ka::Camera::s_pCurrentCamera);
    m_pManager->DoneScene(Reason::eExitReason3);
    EXPECT_EQ(1u, m_pManager->m_PopupResult);
    StepFrames();
    EXPECT_EQ(nullptr, m_pManager->GetPopupScene());
    EXPECT_EQ(&view->GetCamera(), ka::Camera::s_pCurrentCamera);
}

// Pausing leaves category 11 (the prompt's) playing; resuming resumes 1 to 11
// and, during a pop-up, only the pop-up; a menu scene pauses its menu.
TEST_F(GamePopupTest, PauseAndResumeTheMusicCategoriesAndTheRightScene)
{
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    // A streaming limit of 8 leaves room for the five voices below plus the level's music, six
    // sounds at once.
    sound->SetGlobalLimit(ka::SoundClass::Streaming, 8);
    struct Voice {
        char const* name;
        std::uint32_t category;
        bool paused;
    };
    // Only categories 1 and 10 are expected to pause: 0 and 12 lie outside 1 to 11, and 11 is the
    // prompt's.
    Voice const voices[] = {{"Zero", 0, false}, {"One", 1, true}, {"Ten", 10, true}, {"Eleven", 11, false},
                            {"Twelve", 12, false}};
    for (Voice const& v : voices) {
        WriteOgg(std::string(v.name) + ".ogg", 60000);
    }
    StartLevel();
    for (Voice const& v : voices) {
        ASSERT_TRUE(sound->Play(v.name, v.category, 100)) << v.name;
    }
    ka::Scene* const level = m_pManager->GetScene();
    m_pManager->PauseScene();
    // A clock step of zero comes before each read of the audio log's states; no time passes, so no
    // sound can end in between.
    PlatformControl::AdvanceClock(0);
    EXPECT_TRUE(m_pManager->GetBackgroundMusic().IsPaused());
    for (Voice const& v : voices) {
        EXPECT_EQ(v.paused ? PlatformControl::AudioPlayState::Paused : PlatformControl::AudioPlayState::Playing,
                  LastState(v.name))
            << v.name;
    }
    EXPECT_TRUE(level->IsPaused());
    m_pManager->ResumeScene();
    PlatformControl::AdvanceClock(0);
    EXPECT_FALSE(m_pManager->GetBackgroundMusic().IsPaused());
    for (Voice const& v : voices) {
        // After resuming, every voice plays, both the ones that were paused and the ones that were
        // left alone.
        EXPECT_EQ(PlatformControl::AudioPlayState::Playing, LastState(v.name)) << v.name;
    }
    EXPECT_FALSE(level->IsPaused());

    m_pManager->OpenPopupScene();
    StepFrames();
    ka::Scene* const popup = m_pManager->GetPopupScene();
    ASSERT_NE(nullptr, popup);
    // During a pop-up, pause and resume act on the pop-up only; the level stays paused from the
    // opening.
    m_pManager->PauseScene();
    EXPECT_TRUE(popup->IsPaused());
    m_pManager->ResumeScene();
    EXPECT_FALSE(popup->IsPaused());
    EXPECT_TRUE(level->IsPaused()) << "the level waits for the pop-up's end";

    m_pManager->DoneScene(Reason::eExitReason2);
    StepFrames();
    // Id 64 builds a menu scene, whose view 0 is the menu; pausing acts on that menu, not on the
    // scene.
    ASSERT_TRUE(Create(64));
    kafw::Menu* const menu = dynamic_cast<kafw::Menu*>(m_pManager->GetScene()->GetView(0));
    ASSERT_NE(nullptr, menu);
    m_pManager->PauseScene();
    EXPECT_TRUE(menu->IsPaused());
    EXPECT_FALSE(m_pManager->GetScene()->IsPaused());
    m_pManager->ResumeScene();
    EXPECT_FALSE(menu->IsPaused());
}

// The prompt opens over a paused scene; not again while open, and not during
// a fade (the home button during a pop-up's fade).
TEST_F(GamePopupTest, TheExitPromptWaitsForFadesAndOpensOnce)
{
    StartLevel();
    m_pManager->OpenPopupScene();
    // Two frames into the opening steps, the screen transition is still under way, which is when
    // the prompt must refuse to open.
    Frame();
    Frame();
    ASSERT_TRUE(kafw::ScreenTransition::Get()->IsFadedOrTransitioning());
    m_pManager->ExitPrompt();
    EXPECT_EQ(ka::Window::eClosed, m_pManager->GetExitPopUp().GetWindowState());
    // Runs out the opening steps, then waits up to 40 more frames for the fade to finish before
    // the prompt is tried again.
    StepFrames();
    for (int i = 0; i < 40 && kafw::ScreenTransition::Get()->IsFadedOrTransitioning(); ++i) {
        Frame();
    }
    m_pManager->ExitPrompt();
    EXPECT_EQ(ka::Window::eOpen, m_pManager->GetExitPopUp().GetWindowState());
    EXPECT_TRUE(m_pManager->GetPopupScene()->IsPaused());
    // Resumed by hand so that a second ExitPrompt that paused again would show; the pop-up staying
    // unpaused, and the prompt appearing once in the window list, prove that call was ignored.
    m_pManager->GetPopupScene()->Resume();
    m_pManager->ExitPrompt();
    EXPECT_FALSE(m_pManager->GetPopupScene()->IsPaused()) << "ignored while open";
    ka::WindowManager::WindowList const& list = ka::WindowManager::Get()->GetNormalWindows();
    EXPECT_EQ(1, std::count(list.begin(), list.end(), &m_pManager->GetExitPopUp()));
}

// A badge is awarded once (notice, badge manager, save game); at 19 earned
// badge 19 follows; 6 and 10 together give achievement 11 once; "Award All
// Badges" shows and awards nothing yet still gives achievement 11.
TEST_F(GamePopupTest, BadgesAreAwardedOnceWithTheirNotices)
{
    WriteOgg("h_OROM_BadgeSfx_6.ogg", 50);
    StartLevel();  // the reward pop-up opens with the first scene
    // Runs 60 frames, counts the badge jingle's plays, then clears the audio log, so each call
    // counts only the notices since the previous call.
    auto const notices = [this] {
        for (int i = 0; i < 60; ++i) {
            Frame();
        }
        std::size_t const count = CountPlays("h_OROM_BadgeSfx_6");
        PlatformControl::ClearAudioLog();
        return count;
    };
    kafw::BadgeManager* const badges = kafw::BadgeManager::sm_pInstance;
    EXPECT_TRUE(m_pManager->AwardBadge(game::GameBadge::eGameBadge6));
    EXPECT_TRUE(badges->m_pBadges[6].awarded);
    EXPECT_TRUE(Save().GetData_Badge(6));
    EXPECT_FALSE(m_pManager->AwardBadge(game::GameBadge::eGameBadge6));
    EXPECT_EQ(1u, notices());
    // Badge 6 alone must not end on achievement row "32"; that row needs badge 10 as well.
    EXPECT_TRUE(LogRows().empty() || LogRows().back() != (std::vector<std::string>{"AchievementEarned", "32"}));

    PlatformControl::ClearLearningLog();
    EXPECT_TRUE(m_pManager->AwardBadge(game::GameBadge::eGameBadge10));
    EXPECT_TRUE(m_pManager->AwardBadge(game::GameBadge::eGameBadge11));
    // Two jingles, one for 10 and one for 11, while row "32" appears once, because awarding 11
    // after 10 does not log it again.
    EXPECT_EQ(2u, notices());
    Rows achievements;
    for (auto const& row : LogRows()) {
        if (row[0] == "AchievementEarned") {
            achievements.push_back(row);
        }
    }
    EXPECT_EQ((Rows{{"AchievementEarned", "32"}}), achievements) << "achievement 11 once";

    // Up to 18 earned; the 19th brings badge 19 with it, and an earned
    // badge asked for again at 19 does too.
    for (std::uint32_t b = 0; b < 17; ++b) {
        Earn(b);
    }
    // Earning 0 to 16 includes 6, 10 and 11, which were already awarded, yet the count is 17, so
    // re-earning an awarded badge does not raise it; Earn plays no jingle either, because the next
    // notice count is 3, for 17, 18 and 19.
    ASSERT_EQ(17u, badges->m_numAwarded);
    EXPECT_TRUE(m_pManager->AwardBadge(game::GameBadge::eGameBadge17));
    EXPECT_EQ(18u, badges->m_numAwarded);
    EXPECT_FALSE(m_pManager->AwardBadge(game::GameBadge::eGameBadge17));
    EXPECT_TRUE(m_pManager->AwardBadge(game::GameBadge::eGameBadge18));
    EXPECT_TRUE(badges->m_pBadges[19].awarded);
    EXPECT_TRUE(Save().GetData_Badge(19));
    EXPECT_EQ(20u, badges->m_numAwarded);
    EXPECT_EQ(3u, notices());
}

TEST_F(GamePopupTest, AwardAllBadgesShowsNothingYetGivesAchievementEleven)
{
    WriteOgg("h_OROM_BadgeSfx_6.ogg", 50);
    // With this setting on, AwardBadge returns false and saves, counts and plays nothing, yet it
    // still logs row "32" and sets achievement byte 11 in the save record; no level is started in
    // this test.
    ka::Settings::s_pSettings->SetBoolValue("Award All Badges", true);
    EXPECT_FALSE(m_pManager->AwardBadge(game::GameBadge::eGameBadge2));
    EXPECT_FALSE(Save().GetData_Badge(2));
    EXPECT_EQ(0u, kafw::BadgeManager::sm_pInstance->m_numAwarded);
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(0u, CountPlays("h_OROM_BadgeSfx_6"));
    EXPECT_EQ((Rows{{"AchievementEarned", "32"}}), LogRows());
    EXPECT_EQ(1u, Save().Record().U8(game::GameSaveGameData::kAchievement + 11));
}

}  // namespace
}  // namespace shelltest
