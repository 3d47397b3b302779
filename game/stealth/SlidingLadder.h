// A ladder the player slides along; enemies hear it.
// So far the prop as its scene drives it: type record, pause, activation.
#pragma once

#include "game/stealth/InteractableBase.h"

namespace game {

class SlidingLadder : public InteractableBase {
    KA_DECLARE_TYPE_INFO()

    SlidingLadder(ka::ContextPool& pool, ka::TileAnimData* data);
    ~SlidingLadder() override;
};

}  // namespace game
