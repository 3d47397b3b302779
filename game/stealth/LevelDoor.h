// A door or staircase out of a pennant level; the scene highlights it once
// every pennant is taken. So far the door as the scene drives it.
#pragma once

#include "engine/character/Character.h"

namespace game {

class LevelDoor : public ka::Character {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kKeyStaircase = 0xa4c66e86u;

    LevelDoor(ka::ContextPool& pool, ka::TileAnimData* data);
    ~LevelDoor() override;

    // Nothing.
    void Update(std::uint32_t deltaMs) override;
    // Shows or hides the exit highlight; kept as a flag so far.
    virtual void Highlight(bool on);

    bool m_bHighlighted;
};

}  // namespace game
