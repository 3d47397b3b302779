// A creature card of the deduction board: shows frame id of "Idle", flips
// over (with "SFX_FlipCard") when the answer rules it out and turns back to
// its face for the next board.
#pragma once

#include "game/minigames/A3MonsterTileInfo.h"

namespace game {

class A3MonsterCard : public A3MonsterTileInfo {
public:
    static char const* const kFlipSound;

    A3MonsterCard(std::uint32_t id, ka::ContextPool* pool, std::string const& animName,
                  std::string const& highlightName);
    ~A3MonsterCard() override;

    void Update(std::uint32_t ms) override;
    // Drops the flash steps (a running flash stays reported until
    // StopFlashing), hides the highlight, then the flip sound and "Flip" (or
    // "Flip_Flourish") to its end.
    void FlipOver(bool flourish);
    // The face at once.
    void UnFlip();
};

}  // namespace game
