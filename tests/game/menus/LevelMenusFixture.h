// Fixture for the level select, the tally screen and the play-again prompt:
// the game scene manager's fixture (device, sound, screen 0, input, save
// game) with the screens' animations written (layouts below), a manager that
// records the reasons scenes end with, and the screens' queued steps as text.
#pragma once

#include "tests/game/shell/GameSceneManagerFixture.h"

#include "framework/app/Menu.h"
#include "framework/app/Sequencer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace menustest {

// Every button is 40 x 20 from its origin (hot spot and bounds).
// Level select: back (0, 210), hint (270, 210), previous page (30, 160),
// next page (280, 160) (their hot spots 20 each side of x) on "Idle_Tovi" and the page sequences; on "Idle" back and
// hint lie at (0, 0) and (270, 0). Level positions 1 to 8 at x 40, 100, 160,
// 220 and y 40 (1 to 4) or 100 (5 to 8). Popup: Easy (60, 130), Hard
// (160, 130), popup back (60, 170), popup hint (160, 170).
// Tally: continue (270, 210), back (0, 210), hint (270, 0); boxes: time
// (100, 20)-(140, 40), coins (100, 80)-(140, 100), collectable
// (100, 140)-(140, 160); point "Time" (120, 30).
// Play-again: yes (60, 100), no (180, 100).
struct Layout {
    static const std::uint16_t kLevelX[4];
    static const std::uint16_t kLevelY[2];
};

// The game's manager whose DoneScene only records the reason.
class MenuTestManager : public shelltest::TestManager {
public:
    explicit MenuTestManager(shelltest::Journal& journal) : TestManager(journal) {}
    void DoneScene(kafw::ExitReason::eExitReason reason) override { m_Reasons.push_back(reason); }
    void SetLastSceneId(std::uint32_t id) { m_LastSceneId = id; }

    std::vector<std::uint32_t> m_Reasons;
};

// A screen with its sequencer in view.
template <class Screen>
class Probe : public Screen {
public:
    using Screen::Screen;
    kafw::Sequencer& Queue() { return this->m_sequencer; }
};

class LevelMenusTest : public shelltest::GameSceneManagerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    MenuTestManager& Manager() { return *m_pMenuManager; }
    // Takes the screen (Drop the one before first, so that two never live
    // at once) and opens it with screen 0, as the factory does; Tick and RunQueue update it. Input frames
    // (ScreenFrame, Tap) do not, so a test reads what the input queued
    // before any of it runs.
    template <class Screen>
    Screen& Show(Screen* screen)
    {
        m_pScreen.reset(screen);
        screen->SetScreen(ScreenZero());
        screen->Open();
        return *screen;
    }
    // Closes and deletes the screen.
    void Drop();
    // One frame in which screen takes the input.
    bool ScreenFrame(kafw::Menu* screen, std::uint32_t buttons);
    // A tap at (x, y) taken by screen (down frame, then up frame); the down frame's answer.
    bool Tap(kafw::Menu* screen, std::uint16_t x, std::uint16_t y);
    // Frames that update the open screen.
    void Tick(int frames);
    // Ticks until the sequencer is empty (at most frames); false if it never empties.
    bool RunQueue(kafw::Sequencer& queue, int frames = 400);
    // Short sound files for these names (Dialogue/ for "GVNA...", else SFX/).
    void WriteSounds(std::vector<std::string> const& names) const;
    static ka::Screen* ScreenZero();
    // Forgets the plays so far (ClearAudioLog keeps those still playing).
    void ClearPlays();
    // The names (file stem) of the plays the audio service was asked for
    // since the last ClearPlays.
    std::vector<std::string> Played() const;
    // Record helpers.
    static void SetByte(std::uint32_t offset, std::uint8_t value);
    static std::uint8_t Byte(std::uint32_t offset);
    static std::uint32_t Word(std::uint32_t offset);
    static void SetWord(std::uint32_t offset, std::uint32_t value);
    // The settings the screens read, registered off.
    static void SetSetting(char const* name, bool on);

    MenuTestManager* m_pMenuManager = nullptr;
    std::unique_ptr<kafw::Menu> m_pScreen;  // the open screen
    std::size_t m_uPlaysSeen = 0;
};

// The queued steps, one line each: "vo NAME", "sfx NAME c<category>[ wait]",
// "wait MS", "duck on|off", "done REASON", "state ID=STATE", "unlock",
// "deselect", "enable ID", "stop", "time S", "hold SEQ", "show", "hide",
// "play SEQ[ wait]", "loop c<category>"; a step id other than 0 is added as
// " #ID".
std::vector<std::string> QueueText(kafw::Sequencer& queue);

}  // namespace menustest
