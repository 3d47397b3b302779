// Fixture for the front-end screens as the game runs them: the sample title
// package generated from tools/package/title-package.txt into a fresh device
// root (480 x 272 screen, no capabilities), the game's title entered on the
// manual clock with shuffling off, the save record preset in memory, scene N
// made current through the game's scene manager, and frames of 50 ms stepped
// in the title's order. Sounds are read back from the audio service's log;
// they end as the manual clock passes their length.
#pragma once

#include "game/shell/GameSaveGameData.h"
#include "game/shell/GameSceneManager.h"
#include "game/shell/GameTitle.h"

#include "engine/core/Scene.h"
#include "engine/graphics2d/Window.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/ControllerBits.h"
#include "tests/support/TempDeviceRoot.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace menutest {

// Controller bits of player 0.
using namespace testsupport::controller;

// The game's scene manager with the reasons of every DoneScene kept.
class ScreenSceneManager : public game::GameSceneManager {
public:
    void DoneScene(kafw::ExitReason::eExitReason reason) override;

    std::vector<std::uint32_t> m_Reasons;
};

// The game's title with ScreenSceneManager as its scene manager.
class ScreenTitle : public game::GameTitle {
public:
    void RegisterSettings() override;

    ScreenSceneManager* m_pManager = nullptr;  // owned by the manager slot
};

// One play of the audio service: the sound's name (file stem) and category
// as far as the log tells (the file's name only), and its state now.
struct Played {
    std::string name;
    PlatformControl::AudioPlayState state;
};

// A button chosen by a tap in a row of buttons: the tap's x, the voice-over
// it plays and the scene it leads to (parameters of choice tests).
struct ChoiceCase {
    char const* what;
    int x;
    char const* voiceOver;
    std::uint32_t next;
};
void PrintTo(ChoiceCase const& choice, std::ostream* out);
std::string ChoiceName(::testing::TestParamInfo<ChoiceCase> const& info);

class ScreenTest : public testsupport::DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Enters the title (screen, capabilities and downloads as set before).
    void EnterTitle();
    // The save record in memory, for presets before a scene is made current.
    game::GameSaveGameData& Record();
    // Scene id built, entered and faded in, with the scene manager's steps
    // done; the audio log and the reasons cleared before it is built.
    void MakeCurrent(std::uint32_t id);

    // One 50-ms frame, buttons held (pressed on the frame they go down).
    void Frame(std::uint32_t buttons = 0);
    void Frames(int count);
    // Buttons down for one frame, then up for one.
    void Press(std::uint32_t buttons);
    // A touch down at (x, y) for one frame, released on the next.
    void Tap(int x, int y);
    // Frames until done() holds, at most maxFrames; whether it held.
    bool RunUntil(std::function<bool()> const& done, int maxFrames = 400);
    // Frames until no sound but music has played for quietFrames frames in a
    // row (a screen's script between its sounds takes a frame or two).
    bool RunUntilQuiet(int quietFrames = 6, int maxFrames = 600);
    // Frames until the scene manager's steps are done and no fade runs.
    void Settle();

    std::uint32_t SceneId() const;
    // The last frame presented, RGBA rows (empty before the first).
    static std::vector<std::uint8_t> LastFrame();
    // The current scene's view as a window of type T, or null.
    template <class T>
    T* View() const
    {
        ka::Scene* const scene = kafw::SceneManager::sm_pInstance->GetScene();
        return scene != nullptr ? dynamic_cast<T*>(scene->GetView(0)) : nullptr;
    }
    std::vector<std::uint32_t> const& Reasons() const { return m_title.m_pManager->m_Reasons; }

    // Plays since the audio log was last cleared, in order.
    static std::vector<Played> Plays();
    // Their names, music ("MUS_...") left out.
    static std::vector<std::string> PlayedNames();
    // The music's names only.
    static std::vector<std::string> MusicNames();
    static bool IsPlaying(std::string const& name);
    // The state of the last play of name (Failed when there was none).
    static PlatformControl::AudioPlayState StateOf(std::string const& name);
    static void ClearPlays() { PlatformControl::ClearAudioLog(); }

    ScreenTitle m_title;
    bool m_bEntered = false;
};

}  // namespace menutest
