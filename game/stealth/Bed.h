// The child's bed of the scare-simulation levels: reaching it ends the level
// with the scare tally; the fear meter makes it flash and scare. So far the
// bed as the scene and the fear meter drive it: its scare and highlight
// operations do nothing yet.
#pragma once

#include "engine/character/Character.h"

namespace game {

class Bed : public ka::Character {
    KA_DECLARE_TYPE_INFO()

    Bed(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Bed() override;

    // Nothing.
    void Update(std::uint32_t deltaMs) override;

    virtual void Highlight();
    virtual void PlayScare();
    virtual void PlayWeakScare();
};

}  // namespace game
