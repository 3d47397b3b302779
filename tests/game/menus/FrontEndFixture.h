// Fixture for the front-end screens: the game scene manager's fixture (sound
// manager, save game, screen 0 of 320 x 240, input) with the debug settings
// the screens read, a badge manager of 20 badges, short sound files for the
// names a test lists, and writers for layout and tiled animations. Screens
// are driven frame by frame without the window manager; what they queue is
// read back as text, what they play from the audio log.
#pragma once

#include "tests/game/shell/GameSceneManagerFixture.h"

#include "framework/app/BadgeManager.h"
#include "framework/app/Sequencer.h"
#include "tests/support/AnimWriter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kafw {
class Menu;
}

namespace menutest {

// Controller bits of player 0.
enum : std::uint32_t {
    kUp = 0x1,
    kA = 0x10,
    kB = 0x20,
    kLeftShoulder = 0x40,
    kHome = 0x100,
    kHint = 0x200,
};

// A named point of a layout sequence.
struct NamedPoint {
    char const* name;
    std::int16_t x;
    std::int16_t y;
};

class FrontEndFixture : public shelltest::GameSceneManagerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // name.anim: one-frame sequences without tiles, each with these points,
    // and, when hotspot is given, the rectangle "Hotspot0".
    void WriteLayout(std::string const& name, std::vector<char const*> const& sequences,
                     std::vector<NamedPoint> const& points, testsupport::AnimRect const* hotspot = nullptr) const;
    // The same with each sequence's own points.
    void WriteLayouts(std::string const& name,
                      std::vector<std::pair<char const*, std::vector<NamedPoint>>> const& sequences,
                      testsupport::AnimRect const* hotspot = nullptr) const;
    // name.anim: sequences of frames frames of size x size pixels of tiles,
    // point "Origin" at (0, 0), bounds and "Hotspot0" over the tiles, and
    // any extra points on every frame.
    void WriteTiles(std::string const& name, std::vector<std::pair<char const*, int>> const& sequences,
                    std::int16_t size, std::vector<NamedPoint> const& extra = {}) const;
    // A button's looks, size x size.
    void WriteButton(std::string const& name, std::int16_t size = 16) const;
    // Short ".ogg" files for streamed names, ".wav" for memory ones.
    void WriteSounds(std::vector<std::string> const& streamed, std::vector<std::string> const& memory = {}) const;

    // Screen 0 made again 480 x 272 wide; before any screen is built.
    void UseWideScreen();
    // The menu gets the screen and is drawn once; frames then drive it.
    void Attach(kafw::Menu& menu);
    // One 50-ms frame: input into the menu, its update, its draw; the input's answer.
    bool Step();
    bool Press(std::uint32_t buttons);
    bool Tap(std::int16_t x, std::int16_t y);
    // Only the frame the touch goes down, and only the one it comes up.
    bool TouchDown(std::int16_t x, std::int16_t y);
    void Release();
    // Frames until the menu's sequencer is empty (at most frames).
    void RunSteps(kafw::Sequencer& sequencer, int frames = 400);

    // B, home and a tap on the back button at (x, y): each leaves a screen
    // that make builds afresh with reason 5 and its own sound, and leaves it
    // locked (B then does nothing more). The answers to B and home are
    // keysAnswer.
    void CheckLeaving(std::function<kafw::Menu&()> const& make, std::int16_t x, std::int16_t y, bool keysAnswer);

    // The queued steps as text, e.g. "play GVNA126 c1 id0 wait".
    static std::vector<std::string> Script(kafw::Sequencer& sequencer);
    // How often the audio service was asked to play a file whose name holds name.
    static std::size_t Plays(std::string const& name);
    // A sound of that name plays in the category now.
    static bool PlaysIn(std::uint32_t category, std::string const& name);

    void SetSetting(char const* name, bool on);
    void SetRecord(std::size_t offset, std::uint8_t value);
    std::uint8_t Record(std::size_t offset) const;
    void EarnBadge(std::uint32_t badge);
    // The reasons the scene was ended with, in order.
    std::vector<std::uint32_t> Reasons() const;

    kafw::Menu* m_pMenu = nullptr;
    std::uint16_t m_TouchX = 0;
    std::uint16_t m_TouchY = 0;
    kafw::BadgeManager::Badge m_Badges[20] = {};
};

}  // namespace menutest
