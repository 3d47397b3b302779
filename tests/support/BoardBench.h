// The board bench of the memory match: a device whose title holds the
// activity base's animations and the board's "A2_Background", "A2_Tiles",
// "A2_Key" and "A2_Timer"; the game's services (frame clock, screen 0 on the
// headless GL context, input, settings as the title registers them, the
// sound player on the manual clock, the game's sound manager, a save game on
// the temporary root, the game's scene manager in a chosen mode and lead);
// and the scene, built by the test. Each frame the audio stand-in ends every
// sound that plays, so voice queues move on at once.
//
// Places: "Tile" n lies at (100 + 40 x column, 20 + 40 x row) with row
// (n - 1) mod 4 and column (n - 1) / 4, on each of "Idle", "Bg2" and "Bg3";
// "Timer" at (30, 200). Every sequence has its "Origin" at (0, 0); each face
// of "A2_Tiles" is 32 x 32 from its place and answers HitTest once drawn
// (Frame draws the scene).
//
// The learning log has its logger; the scene manager journals the exit
// reasons of DoneScene (the test owns the scene, so no change of scene follows).
#pragma once

#include "game/minigames/A2Scene.h"
#include "game/shell/GameSceneManager.h"
#include "tests/support/SoundFixture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace boardbench {

struct BoardData {
    std::uint32_t pictures = 12;  // frames of the tiles' "Idle"
};

// The board's four animations under folder (the title's "AnimData").
bool WriteBoardAnimations(std::string const& folder, BoardData const& data = BoardData());

class BoardBench : public soundtest::SoundFixture {
public:
    // The place number (1 to 16) whose point is at the position, or 0.
    static std::uint32_t PlaceAt(ka::Vector3 const& position);
    // The point of place n.
    static ka::Vector2 PlacePoint(std::uint32_t place);

protected:
    typedef ka::FixedPoint<long, 16u> Fixed;
    static constexpr std::uint32_t kFrameMs = 50u;

    void SetUp() override;
    void TearDown() override;

    // The scene manager's game mode and the lead of the last stealth level.
    void SetMode(game::GameSceneManager::GameMode mode, bool leadIsPello = true);
    // Rewrites the board's animations (before Build).
    void WriteBoard(BoardData const& data);
    // A new scene (replacing any earlier one); not entered.
    game::A2Scene& Build(bool firstVisit = true);
    // A new scene, entered: its question manager runs Setup.
    game::A2Scene& Play();
    // Frames until the scene asks for its end (at most count); false if it does not.
    bool RunToDone(int count = 60);
    // count frames of 50 ms: clock and sound delivery, the frame clock, the
    // scene, the sound manager, the scene's view drawn; then every playing
    // sound is ended.
    void Frame(int count = 1);

    // The pen goes down (or up) at a screen point; input is read and handed
    // to the scene's view as in a frame of the title.
    void Touch(bool down, int x, int y);

    // Streamed sounds (".ogg") the test wants to hear started.
    void WriteVoices(std::vector<std::string> const& names) const;
    // Memory effects (".wav" in the groups' folder), loaded into the resident group.
    void WriteEffects(std::vector<std::string> const& names);
    // Names (without folder and extension) of the sounds started since the
    // last ForgetPlays, in order.
    std::vector<std::string> Played() const;
    void ForgetPlays();
    // The exit reasons of DoneScene so far, in order.
    static std::vector<int> DoneReasons();
    // The learning log as type-then-fields rows.
    static std::vector<std::vector<std::string>> LogRows();

    std::unique_ptr<game::A2Scene> m_pScene;

private:
    std::uint32_t m_uLastPlay = 0;
    std::map<std::uint32_t, std::string> m_Effects;  // by their bytes
};

}  // namespace boardbench
