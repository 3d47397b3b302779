// The creature maker's bench: a device whose title holds the activity base's
// animations and every animation the creature maker opens (tool and part
// buttons with their states, every part variant in plain, "_Photo" and
// "_HL" forms, the scream test's props, the popup); the game's services
// (frame clock, screen 0 on the headless GL context at the bench's size,
// input with the accelerometer, settings as the title registers them, the
// sound player on the manual clock, the game's sound manager, a save game on
// the temporary root, the game's scene manager); and the scene, built by the
// test. Each frame the audio stand-in ends every sound that plays, so voice
// queues move on at once. The creature maker's once-a-run flags start fresh
// in every test.
//
// Background points: each name of kPoints at its own place, twelve a row
// from (10, 60), 25 apart across and 40 down, the same on "Idle" and "Room". Every animation's "Origin" is (0, 0); buttons are hit in
// "Hotspot0" (0, 0)-(20, 20).
#pragma once

#include "game/creaturemaker/A4Scene.h"
#include "game/shell/GameSaveGameData.h"
#include "tests/support/SoundFixture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace creaturebench {

// The creature maker's animations under folder (the title's "AnimData").
bool WriteCreatureAnimations(std::string const& folder);

class CreatureBench : public soundtest::SoundFixture {
public:
    // Where the background has the named point; (-1, -1) for names it lacks.
    static ka::Vector2 BackgroundPoint(std::string const& name);

protected:
    typedef ka::FixedPoint<long, 16u> Fixed;
    static constexpr std::uint32_t kFrameMs = 50u;

    // The screen the services start on (set before SetUp runs).
    explicit CreatureBench(std::uint16_t width = 320, std::uint16_t height = 240)
        : m_uWidth(width), m_uHeight(height)
    {
    }

    void SetUp() override;
    void TearDown() override;

    // A new scene (replacing any earlier one); not entered.
    game::A4Scene& Build(bool firstVisit = true);
    // Takes a scene the test made (a derived one), replacing any earlier one.
    game::A4Scene& Adopt(game::A4Scene* scene);
    // Build, with "Skip Tutorials" on, then Enter: the scene is building (state 5).
    game::A4Scene& BuildEntered();
    // count frames of 50 ms: clock and sound delivery, the frame clock, the
    // scene, the sound manager; then every playing sound is ended.
    void Frame(int count = 1);
    // One frame whose input reaches the scene first: the buttons held this
    // frame, the input service's update, the scene's HandleInput (its
    // answer), then Frame.
    bool InputFrame(std::uint32_t buttons = 0);
    // The stylus goes down (then up) at the point, in an input frame each.
    bool PenDown(ka::Vector2 const& at);
    bool PenUp(ka::Vector2 const& at);
    // A point inside the button placed at the background point.
    static ka::Vector2 On(std::string const& point);
    // The files of every play the audio service was asked for, in order.
    std::vector<std::string> PlayedFiles() const;
    // Whether a play of a file whose name holds the text was asked for.
    bool Played(std::string const& text) const;
    // The game's save record.
    static game::GameSaveGameData& Record();
    // Captured debug lines equal to line.
    static std::size_t CountDebug(std::string const& line);

    std::uint16_t m_uWidth;
    std::uint16_t m_uHeight;
    std::unique_ptr<game::A4Scene> m_pScene;
};

}  // namespace creaturebench
