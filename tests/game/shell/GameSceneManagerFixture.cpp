/*
 * Builds the scene-manager test environment, records what scenes go through, and drives the
 * title's frame loop. The exit prompt's animation files are written to disk, and the scenes'
 * lifecycle calls go into a Journal stamped with the current frame. SetUp creates the engine
 * singletons one after another and installs a TestManager as the scene manager instance, and
 * TearDown destroys them again. Frame bumps the journal's frame before anything runs, so each
 * entry made during a frame carries that frame's number. Start leaves the manager with one settled
 * scene and empties the journal and log, so a test sees only what it causes.
 */
#include "tests/game/shell/GameSceneManagerFixture.h"

#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSoundManager.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Input.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/WindowManager.h"
#include "framework/app/Logger.h"
#include "framework/app/ScreenTransition.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/AnimWriter.h"
#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

namespace shelltest {

namespace {

// The exit prompt's layout, its two buttons (40 x 20 from their origin,
// bounds and hot spot alike) and its caption.
void WriteExitPopUpAnimations(std::string const& folder)
{
    // ASSERT returns only from this helper, so SetUp goes on after a failure here with the test
    // already failed.
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    testsupport::AnimSequence idle = animfolder::Sequence("Idle", 1);
    // Idle has one frame, so each named point holds exactly one position.
    idle.points = {{ka::HashString("YesButton"), {{60, 100}}},
                   {ka::HashString("NoButton"), {{180, 100}}},
                   {ka::HashString("Text"), {{160, 40}}}};
    ASSERT_TRUE(testsupport::WriteAnimFiles(folder, "ExitPopUp", animfolder::Description({idle})));

    std::vector<testsupport::AnimSequence> looks;
    for (char const* name : {"Inactive", "Active", "Select", "Trigger", "Activate", "Prompt"}) {
        // Two frames per look, so every rect and point list below holds two entries, one per
        // frame.
        testsupport::AnimSequence look = animfolder::Sequence(name, 2);
        animfolder::AddRect(look, "Hotspot0", {0, 0, 40, 20});
        look.rects.push_back({ka::AnimInfo::kBoundsRect, {{0, 0, 40, 20}, {0, 0, 40, 20}}});
        look.points.push_back({ka::HashString("Origin"), {{0, 0}, {0, 0}}});
        looks.push_back(look);
    }
    // Both buttons are written from the same six looks.
    for (char const* name : {"YesButton", "NoButton"}) {
        ASSERT_TRUE(testsupport::WriteAnimFiles(folder, name, animfolder::Description(looks)));
    }

    std::vector<testsupport::AnimSequence> captions;
    // Each caption is its own one-frame sequence, placed 5, 5 from its origin.
    for (char const* name : {"Main", "Activity", "Exit"}) {
        testsupport::AnimSequence caption = animfolder::Sequence(name, 1);
        caption.points.push_back({ka::HashString("Origin"), {{5, 5}}});
        captions.push_back(caption);
    }
    ASSERT_TRUE(testsupport::WriteAnimFiles(folder, "ExitPopUpText", animfolder::Description(captions)));
}

}  // namespace

// Each entry is split at its first space: the text after it must equal what exactly, and the
// number before it is the frame. For example, "7 enter 59#2" gives 7 for "enter 59#2" but nothing
// for "enter 59".
std::vector<std::uint32_t> Journal::FramesOf(std::string const& what) const
{
    std::vector<std::uint32_t> frames;
    for (std::string const& entry : entries) {
        std::string::size_type const space = entry.find(' ');
        if (entry.compare(space + 1, std::string::npos, what) == 0) {
            frames.push_back(static_cast<std::uint32_t>(std::stoul(entry.substr(0, space))));
        }
    }
    return frames;
}

// Scene 41 built with serial 2 journals as "41#2", so a rebuilt id gets a new name.
JournalScene::JournalScene(Journal& journal, std::uint32_t id, std::uint32_t serial)
    : m_journal(journal), m_name(std::to_string(id) + "#" + std::to_string(serial))
{
}

// Journalling from the destructor shows the frame on which the manager deletes the scene.
JournalScene::~JournalScene()
{
    m_journal.Add("delete " + m_name);
}

void JournalScene::Update(std::uint32_t)
{
    m_journal.Add("update " + m_name);
}

void JournalScene::Enter()
{
    m_journal.Add("enter " + m_name);
}

void JournalScene::Leave()
{
    m_journal.Add("leave " + m_name);
}

void JournalScene::Play()
{
    m_journal.Add("play " + m_name);
}

// The base runs first so the scene's own resume handling still happens; the other overrides only
// journal.
void JournalScene::Resume()
{
    ka::Scene::Resume();
    m_journal.Add("resume " + m_name);
}

// The attempt is journalled before any factory runs, so failed builds show up too. The game
// factory is used when flagged; otherwise the framework's rows come first, and only ids in
// m_Buildable fall through to a journal scene.
bool TestManager::CreateScene(std::uint32_t id)
{
    m_journal.Add("create " + std::to_string(id));
    if (m_bGameFactory) {
        return GameSceneManager::CreateScene(id);
    }
    // The framework's scenes only: the game's factory has tests of its own.
    if (kafw::SceneManager::CreateScene(id)) {
        return true;
    }
    if (m_Buildable.count(id) == 0) {
        return false;
    }
    // The serial counts up across every build, including pop-ups.
    return SetCurrentScene(new JournalScene(m_journal, id, ++m_uSerial));
}

// The pop-up shares the serial with CreateScene, so after Start(20) the level is 20#1 and this
// pop-up 41#2. Its view opens before the level's view closes.
JournalScene* TestManager::OpenTestPopup(std::uint32_t id)
{
    // As the pop-up opens: the level's view makes way for the pop-up's.
    JournalScene* const popup = new JournalScene(m_journal, id, ++m_uSerial);
    m_pPopupScene = popup;
    ka::WindowManager::Get()->OpenWindow(popup->GetView(0), false);
    // With no current scene there is no level view to close.
    if (GetScene() != nullptr) {
        ka::WindowManager::Get()->CloseWindow(GetScene()->GetView(0));
    }
    return popup;
}

void GameSceneManagerTest::SetUp()
{
    SoundFixture::SetUp();
    // Registered here so the setting already exists whenever a test sets or reads it.
    ka::Settings::s_pSettings->RegisterBool("Erase Save Game", false, "1.Global");
    // A zero width means no test asked for a size, and the platform's size stands.
    if (m_uScreenWidth != 0) {
        PlatformControl::SetScreenSize(m_uScreenWidth, m_uScreenHeight);
    }
    ka::ScreenManager::Create();
    // Without a context SetUp stops here and gtest skips the test body.
    ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized()) << "no headless OpenGL ES 1.1 context";
    ka::ScreenManager::Get()->SetActiveScreen(0);
    ka::GameHost::Create();
    ka::GameHost::s_pGameHost->Update();
    ka::Input::Create(1);
    // The exit prompt's files are written under the device's title path before the manager is
    // built at the end of SetUp.
    WriteExitPopUpAnimations(m_device.TitlePath() + "/AnimData");
    ka::WindowManager::Create();
    kafw::ScreenTransition::Create("");
    ka::WindowManager::Get()->OpenWindow(kafw::ScreenTransition::Get(), true);
    game::GameSoundManager::Create();
    game::GameSaveGame::Create();
    // The record is loaded so tests start from what the device holds.
    game::GameSaveGame::s_pSaveGame->ReadAllData();
    kafw::Logger::Create();
    m_pManager = new TestManager(m_journal);
    // Code that reaches the manager through the framework's instance now gets the test manager.
    kafw::SceneManager::sm_pInstance = m_pManager;
    // Entries logged during setup are dropped so tests see only their own.
    PlatformControl::ClearLearningLog();
}

void GameSceneManagerTest::TearDown()
{
    // This destroys whatever instance is current, including one a test put in its place.
    // m_pManager then dangles, so it is cleared.
    game::GameSceneManager::Destroy();
    m_pManager = nullptr;
    kafw::Logger::Destroy();
    game::GameSaveGame::Destroy();
    ka::SoundManager::Destroy();
    if (ka::WindowManager::Get() != nullptr) {
        ka::WindowManager::Get()->CloseWindow(kafw::ScreenTransition::Get());
    }
    kafw::ScreenTransition::Destroy();
    ka::WindowManager::Destroy();
    // Clears the button state so no pressed button carries into the next test.
    PlatformControl::SetButtons(0);
    ka::Input::Destroy();
    ka::GameHost::Destroy();
    ka::ScreenManager::Destroy();
    SoundFixture::TearDown();
}

bool GameSceneManagerTest::Frame(std::function<bool()> const& handle)
{
    // Bumped first, so everything journalled during this frame carries its number.
    ++m_journal.frame;
    // The clock moves the same 50 ms that every Update below is given.
    PlatformControl::AdvanceClock(50);
    ka::GameHost::s_pGameHost->Update();
    ka::Input::s_pInput->Update(0);
    // The handle runs after input is read and before the manager updates, so it sees this frame's
    // input first.
    bool const used = handle ? handle() : false;
    Player()->Update(50);
    m_pManager->Update(50);
    ka::WindowManager::Get()->Update(50);
    ka::SoundManager::sm_pInstance->Update(50);
    return used;
}

void GameSceneManagerTest::Settle()
{
    // 200 frames is 10 s of clock; the assertion after the loop fails if steps remain.
    for (int i = 0; i < 200 && !m_pManager->GetSequencer().IsEmpty(); ++i) {
        Frame();
    }
    ASSERT_TRUE(m_pManager->GetSequencer().IsEmpty());
}

void GameSceneManagerTest::Start(std::uint32_t id)
{
    // Any earlier scene is destroyed and its queued steps dropped, so only the new scene's steps
    // run.
    if (m_pManager->GetScene() != nullptr) {
        m_pManager->DestroyScene();
    }
    m_pManager->GetSequencer().Empty();
    m_pManager->m_Buildable.insert(id);
    // The table's row becomes current before CreateCurrScene builds from it.
    m_pManager->SetSceneData(m_pManager->GetSceneDataFromTable(id));
    ASSERT_TRUE(m_pManager->CreateCurrScene());
    Settle();
    m_journal.entries.clear();
    PlatformControl::ClearLearningLog();
}

std::vector<std::vector<std::string>> LearningLogRows()
{
    std::vector<std::vector<std::string>> rows;
    for (PlatformControl::LogRecord const& record : PlatformControl::GetLearningLog()) {
        // A record of type "AchievementEarned" with fields {"24"} becomes the row
        // {"AchievementEarned", "24"}.
        std::vector<std::string> row{record.type};
        row.insert(row.end(), record.fields.begin(), record.fields.end());
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::vector<std::string>> GameSceneManagerTest::LogRows()
{
    return LearningLogRows();
}

std::vector<std::uint8_t> GameSceneManagerTest::SavedRecord() const
{
    std::string folder = m_pRegistry->m_strLocalDataPath;
    // One trailing slash is dropped so the path never holds "//".
    if (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return testsupport::ReadFile(folder + "/SaveGame.bin");
}

}  // namespace shelltest
