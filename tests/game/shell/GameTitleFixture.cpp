/*
 * Runs the game's title or its application object for the title tests on a fresh device. The
 * fixture writes the title's sounds, enters and leaves the app or the test title, and drives
 * frames on a 50 ms manual clock. It can also settle the scene manager, start a scene and read
 * back the learning and audio logs. The test title can swap in a journalled scene manager, built
 * only when a journal is given. The flag m_bTitleEntered and the app pointer tell TearDown what
 * still needs to be left.
 */
#include "tests/game/shell/GameTitleFixture.h"

#include "game/shell/GameSceneManager.h"
#include "game/shell/GameSoundManager.h"

#include "engine/graphics2d/ScreenManager.h"
#include "framework/app/ScreenTransition.h"
#include "platform/SystemData.h"
#include "tests/support/OggWriter.h"

#include <gtest/gtest.h>

namespace shelltest {

void TestTitle::RegisterSettings()
{
    game::GameTitle::RegisterSettings();
    // Without a journal the title runs on the game's own settings and managers.
    if (m_pJournal == nullptr) {
        return;
    }
    // The game's sound manager and the journalled manager are made before the title makes its own.
    // Because Create makes none while one exists, these two stay in use.
    game::GameSoundManager::Create();
    m_pManager = new ReasonManager(*m_pJournal);
    m_pManager->m_Buildable = m_Buildable;
    kafw::SceneManager::sm_pInstance = m_pManager;
}

// Every title test gets the home sound (300 ms) and the default click (100 ms) in the title's
// Audio folder.
void GameTitleTest::SetUp()
{
    DeviceTest::SetUp();
    WriteSound(game::GameTitle::kHomeSound, 300);
    WriteSound("h_OROM_DefaultClickSfx_6", 100);
}

void GameTitleTest::TearDown()
{
    // Buttons are released and the app or the title is left before the device is torn down, so no
    // state carries into the next test.
    PlatformControl::SetButtons(0);
    if (m_pApp) {
        ExitApp();
    }
    if (m_bTitleEntered) {
        LeaveTitle();
    }
    DeviceTest::TearDown();
}

void GameTitleTest::WriteSound(std::string const& name, std::uint32_t msecs) const
{
    // ASSERT in a void helper returns only from this helper; the calling test goes on.
    std::string const folder = m_device.TitlePath() + "/Audio";
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    ASSERT_TRUE(testsupport::WriteOggTone(folder + "/" + name + ".ogg", msecs));
}

std::string GameTitleTest::SaveGamePath() const
{
    CSystemData* const system = CSystemData::Instance();
    // The local data path is joined directly with the file name, as in the local Audio/SFX path
    // the app registers.
    return system->GetLocalDataPath(system->GetCurrentPlayerID(), system->GetCurrentGamePackageID()).raw() +
           "SaveGame.bin";
}

void GameTitleTest::EnterApp()
{
    m_pApp.reset(new game::GameApp(nullptr));
    m_pApp->Enter();
    // The check comes after Enter, so a missing headless context is reported with its cause
    // instead of as later failures.
    ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized()) << "no headless OpenGL ES 1.1 context";
}

void GameTitleTest::ExitApp()
{
    m_pApp->Exit();
    m_pApp.reset();
}

void GameTitleTest::EnterTitle(std::set<std::uint32_t> const& buildable)
{
    // The journal and the buildable ids are set before Enter, because the overriding
    // RegisterSettings reads them.
    m_title.m_pJournal = &m_journal;
    m_title.m_Buildable = buildable;
    m_title.Enter();
    // The flag is raised before the context assertion, so TearDown still leaves the title if that
    // assertion ends the test.
    m_bTitleEntered = true;
    ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized()) << "no headless OpenGL ES 1.1 context";
}

void GameTitleTest::LeaveTitle()
{
    // The flag is cleared first, so a failure during Leave cannot make TearDown leave the title a
    // second time.
    m_bTitleEntered = false;
    m_title.Leave();
    // The title's scene manager slot owns the manager, so the pointer is dropped once the title
    // has left.
    m_title.m_pManager = nullptr;
}

void GameTitleTest::Frame(std::uint32_t buttons)
{
    // Journal entries are stamped with this frame count, which FramesOf reports.
    ++m_journal.frame;
    PlatformControl::SetButtons(buttons);
    PlatformControl::AdvanceClock(50);
    if (m_pApp) {
        m_pApp->Update();
        return;
    }
    m_title.HandleInput();
    m_title.Update();
    m_title.Draw();
    m_title.Throttle();
}

void GameTitleTest::Settle()
{
    kafw::SceneManager* const manager = kafw::SceneManager::sm_pInstance;
    // Runs at most 200 frames, 10 s of clock, while steps are queued or a fade or transition is
    // running; the assertion then catches a sequencer that never empties.
    for (int i = 0; i < 200 && (!manager->GetSequencer().IsEmpty() ||
                                kafw::ScreenTransition::Get()->IsFadedOrTransitioning());
         ++i) {
        Frame();
    }
    ASSERT_TRUE(manager->GetSequencer().IsEmpty());
}

void GameTitleTest::StartScene(std::uint32_t id)
{
    kafw::SceneManager* const manager = kafw::SceneManager::sm_pInstance;
    if (manager->GetScene() != nullptr) {
        // Any current scene is destroyed and queued steps are dropped before the new scene's data
        // is set and created.
        manager->DestroyScene();
    }
    manager->GetSequencer().Empty();
    manager->SetSceneData(manager->GetSceneDataFromTable(id));
    manager->CreateCurrScene();
    Settle();
    // The journal and learning log are cleared after settling, so a test sees only what follows
    // the scene's start.
    m_journal.entries.clear();
    PlatformControl::ClearLearningLog();
}

std::vector<std::vector<std::string>> GameTitleTest::LogRows()
{
    return LearningLogRows();
}

std::vector<PlatformControl::AudioPlay> GameTitleTest::Plays(std::string const& name)
{
    std::vector<PlatformControl::AudioPlay> plays;
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        // Matching is by substring, so a name matches every play whose file path contains it.
        if (play.file.find(name) != std::string::npos) {
            plays.push_back(play);
        }
    }
    return plays;
}

}  // namespace shelltest
