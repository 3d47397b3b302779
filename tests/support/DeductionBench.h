// The deduction bench, on the board bench's services: a title that also
// holds the deduction game's animations, and a game::A3Scene built by the
// test. The creature sheet is described by the test: one property mask per
// card frame and one property per question frame.
//
// Places: card slot n (1 to 16) at (40 + 50 x ((n - 1) mod 4), 20 + 50 x
// ((n - 1) / 4)); the question panel at (372, 0) with "Icon" 1 to 3 at
// (372, 60), (372, 120), (372, 180), "UpArrow" at (372, 20) and "DownArrow"
// at (372, 230); the tally at (300, 240). "A3_Wumple" has a sequence
// "Wumple" that "A3_Key" lacks. Cards and questions take taps
// within 15 pixels of their position, arrows within 10.
#pragma once

#include "game/minigames/A3Scene.h"
#include "tests/support/BoardBench.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace boardbench {

struct DeductionSheet {
    std::vector<std::uint32_t> cards;      // property mask of each "Idle" frame
    std::vector<std::uint32_t> questions;  // property of each "Questions" frame
    std::uint32_t flipFrames = 3;
};

// Property bit.
inline std::uint32_t Has(game::MonsterProperty::MonsterProperties p)
{
    return game::MonsterProperty::Bit(p);
}

// 16 creatures of four independent properties: card i has Pink when bit 0 of
// i is set (else Blue), Fur with bit 1, Horns with bit 2, Wings with bit 3;
// one question for each of the four.
DeductionSheet FourPropertySheet();

bool WriteDeductionAnimations(std::string const& folder, DeductionSheet const& sheet);

class DeductionBench : public BoardBench {
public:
    static ka::Vector2 CardSlot(std::uint32_t slot);
    static ka::Vector2 IconSlot(std::uint32_t slot);
    static ka::Vector2 UpArrow();
    static ka::Vector2 DownArrow();
    // The slot (1 to 16) whose point is at the position, or 0.
    static std::uint32_t CardSlotAt(ka::Vector3 const& position);
    // The icon slot (1 to 3) at the position, or 0.
    static std::uint32_t IconSlotAt(ka::Vector3 const& position);

    // Every voice id and direct sound of the game (each gets a short ".ogg").
    static std::vector<std::string> VoiceIds();

protected:
    void SetUp() override;
    void TearDown() override;

    void WriteSheet(DeductionSheet const& sheet);
    // A new scene (replacing any earlier one); entered when asked.
    game::A3Scene& BuildDeduction(bool enter = false);
    // count frames of 50 ms for the deduction scene; every playing sound is
    // then ended.
    void Step(int count = 1);
    // Frames until the scene's sequencer and the manager's are empty (at most limit).
    void Settle(int limit = 400);
    // A tap: down, then up, at the point, straight to the scene's handlers.
    void Tap(ka::Vector2 const& at);
    // The card in the slot, null when none.
    game::A3MonsterCard* CardIn(std::uint32_t slot) const;
    // The question whose tile stands at the icon slot, null when none.
    game::A3MonsterQuestion* QuestionIn(std::uint32_t slot) const;
    // Every streamed or memory sound started since the last call, by name.
    std::vector<std::string> PlayedSince();

    std::unique_ptr<game::A3Scene> m_pDeduction;

private:
    std::size_t m_uAudioSeen = 0;
};

}  // namespace boardbench
