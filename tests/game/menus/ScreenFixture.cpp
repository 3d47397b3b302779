/*
 * Runs the screen fixture: each test gets a copy of one generated title package, enters the game's
 * title under a scene manager that keeps every exit reason, and drives it frame by frame.
 * MakeCurrent builds a scene and settles it. Frame, Press and Tap feed input and advance the
 * manual clock 50 ms per frame. RunUntil, RunUntilQuiet and Settle loop frames until a condition
 * holds. Sounds are read back from the platform's audio log by file stem, with music told apart by
 * its MUS_ prefix.
 */
#include "tests/game/menus/ScreenFixture.h"

#include "game/menus/ActivityPicker.h"
#include "game/menus/Campus.h"
#include "game/menus/GameSceneRegistry.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSoundManager.h"

#include "engine/core/RandomExhaustiveBase.h"
#include "engine/graphics2d/ScreenManager.h"
#include "framework/app/ScreenTransition.h"
#include "tools/package/Description.h"
#include "tools/package/Generator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace menutest {

namespace {

namespace fs = std::filesystem;

// The package is generated once per run and copied into each test's root.
std::string const& GeneratedTitle()
{
    // Cached for the run and set even when a step failed, so failures are reported once, by the
    // first test that asks.
    static std::string folder;
    if (!folder.empty()) {
        return folder;
    }
    std::ifstream in(KA_PACKAGE_DESCRIPTION, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    package::Description const description = package::ParseDescription(text.str(), errors);
    for (std::string const& error : errors) {
        ADD_FAILURE() << error;
    }
    for (std::string const& error : package::CheckDescription(description)) {
        ADD_FAILURE() << error;
    }
    // The process id keeps test programs running at the same time out of each other's folder.
    std::string const target = (fs::temp_directory_path() / ("ka_menus_" + std::to_string(::getpid()))).string();
    std::string error;
    if (!package::WritePackage(target + "/Title", package::BuildPackage(description), error)) {
        ADD_FAILURE() << error;
    }
    folder = target + "/Title";
    // Removed when the test program ends.
    static struct Remover {
        std::string path;
        ~Remover() { fs::remove_all(path); }
    } remover{target};
    return folder;
}

bool IsMusic(std::string const& name)
{
    // On a name shorter than four characters compare sees only what is there, so "MUS" is not
    // music.
    return name.compare(0, 4, "MUS_") == 0;
}

std::string Stem(std::string const& file)
{
    // "Sounds/X.wav" gives "X".
    return fs::path(file).stem().string();
}

}  // namespace

void PrintTo(ChoiceCase const& choice, std::ostream* out)
{
    *out << choice.what;
}

// gtest names parameterised cases by this, so each what must be unique and made of letters, digits
// and underscores.
std::string ChoiceName(::testing::TestParamInfo<ChoiceCase> const& info)
{
    return info.param.what;
}

void ScreenSceneManager::DoneScene(kafw::ExitReason::eExitReason reason)
{
    // Kept before the base class acts, so the reason is in m_Reasons even if the base ends or
    // replaces the scene.
    m_Reasons.push_back(reason);
    game::GameSceneManager::DoneScene(reason);
}

void ScreenTitle::RegisterSettings()
{
    game::GameTitle::RegisterSettings();
    game::GameSoundManager::Create();
    m_pManager = new ScreenSceneManager();
    // Installed in the global slot that kafw code reads; m_pManager is only a typed view of it.
    kafw::SceneManager::sm_pInstance = m_pManager;
}

void ScreenTest::SetUp()
{
    DeviceTest::SetUp();
    std::error_code failed;
    fs::copy(GeneratedTitle(), m_device.TitlePath(), fs::copy_options::recursive, failed);
    ASSERT_FALSE(failed) << failed.message();
    PlatformControl::SetScreenSize(480, 272);
    // Shuffling off makes random picks repeat from run to run; TearDown turns it back on.
    ka::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    game::RegisterGameScenes();
    // Run flags of these menus are reset so one test's visits do not carry into the next.
    game::Campus::ResetRunFlags();
    game::ActivityPicker::ResetRunFlags();
}

void ScreenTest::TearDown()
{
    PlatformControl::SetButtons(0);
    if (m_bEntered) {
        m_title.Leave();
        // Cleared after leaving, as the manager belongs to the slot.
        m_title.m_pManager = nullptr;
    }
    ka::RandomExhaustiveBase::SetAllShufflingEnabled(true);
    DeviceTest::TearDown();
}

void ScreenTest::EnterTitle()
{
    m_title.Enter();
    m_bEntered = true;
    ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized()) << "no headless OpenGL ES 1.1 context";
}

game::GameSaveGameData& ScreenTest::Record()
{
    return game::GameSaveGame::s_pSaveGame->Record();
}

void ScreenTest::MakeCurrent(std::uint32_t id)
{
    kafw::SceneManager* const manager = kafw::SceneManager::sm_pInstance;
    // Any current scene, its queued steps, the audio log and the reasons are dropped first, so
    // what the test reads comes from the new scene only.
    if (manager->GetScene() != nullptr) {
        manager->DestroyScene();
    }
    manager->GetSequencer().Empty();
    PlatformControl::ClearAudioLog();
    m_title.m_pManager->m_Reasons.clear();
    manager->SetSceneData(manager->GetSceneDataFromTable(id));
    ASSERT_TRUE(manager->CreateCurrScene()) << "scene " << id;
    Settle();
    // Checks that the settled scene is still the one asked for.
    ASSERT_EQ(id, SceneId());
}

void ScreenTest::Frame(std::uint32_t buttons)
{
    PlatformControl::SetButtons(buttons);
    // The clock moves 50 ms before the title runs input, update, draw and throttle, in that order.
    PlatformControl::AdvanceClock(50);
    m_title.HandleInput();
    m_title.Update();
    m_title.Draw();
    m_title.Throttle();
}

void ScreenTest::Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

void ScreenTest::Press(std::uint32_t buttons)
{
    Frame(buttons);
    // The empty frame releases the buttons, so a later Press is a new press.
    Frame();
}

void ScreenTest::Tap(int x, int y)
{
    // A nonzero first value holds the touch down for one frame; zero lifts it at the same point.
    PlatformControl::InjectTouch(100, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    Frame();
    PlatformControl::InjectTouch(0, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    Frame();
}

bool ScreenTest::RunUntil(std::function<bool()> const& done, int maxFrames)
{
    // done is checked before each frame and once after the last, so a condition already true costs
    // no frames and at most maxFrames frames run.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        Frame();
    }
    return done();
}

bool ScreenTest::RunUntilQuiet(int quietFrames, int maxFrames)
{
    int quiet = 0;
    return RunUntil(
        [&quiet, quietFrames] {
            bool playing = false;
            for (Played const& play : Plays()) {
                playing = playing || (play.state == PlatformControl::AudioPlayState::Playing && !IsMusic(play.name));
            }
            // Any non-music sound playing resets the count; with quietFrames 6 it takes 7 quiet
            // checks in a row.
            quiet = playing ? 0 : quiet + 1;
            return quiet > quietFrames;
        },
        maxFrames);
}

void ScreenTest::Settle()
{
    kafw::SceneManager* const manager = kafw::SceneManager::sm_pInstance;
    // Fails the test if steps or a fade still run after the default 400 frames.
    ASSERT_TRUE(RunUntil([manager] {
        return manager->GetSequencer().IsEmpty() && !kafw::ScreenTransition::Get()->IsFadedOrTransitioning();
    }));
}

std::uint32_t ScreenTest::SceneId() const
{
    return kafw::SceneManager::sm_pInstance->GetSceneId();
}

std::vector<std::uint8_t> ScreenTest::LastFrame()
{
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!PlatformControl::GetLastFrame(rgba, width, height)) {
        // Cleared so the result is empty whenever no frame was returned.
        rgba.clear();
    }
    return rgba;
}

std::vector<Played> ScreenTest::Plays()
{
    std::vector<Played> plays;
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        // Log entries without a file are skipped.
        if (!play.file.empty()) {
            plays.push_back({Stem(play.file), play.state});
        }
    }
    return plays;
}

std::vector<std::string> ScreenTest::PlayedNames()
{
    std::vector<std::string> names;
    for (Played const& play : Plays()) {
        if (!IsMusic(play.name)) {
            names.push_back(play.name);
        }
    }
    return names;
}

std::vector<std::string> ScreenTest::MusicNames()
{
    std::vector<std::string> names;
    for (Played const& play : Plays()) {
        if (IsMusic(play.name)) {
            names.push_back(play.name);
        }
    }
    return names;
}

bool ScreenTest::IsPlaying(std::string const& name)
{
    for (Played const& play : Plays()) {
        if (play.name == name && play.state == PlatformControl::AudioPlayState::Playing) {
            return true;
        }
    }
    return false;
}

PlatformControl::AudioPlayState ScreenTest::StateOf(std::string const& name)
{
    PlatformControl::AudioPlayState state = PlatformControl::AudioPlayState::Failed;
    for (Played const& play : Plays()) {
        if (play.name == name) {
            // Later plays overwrite earlier ones, so the last play of name decides.
            state = play.state;
        }
    }
    return state;
}

}  // namespace menutest
