// A gong the player strikes; enemies hear it.
// So far the prop as its scene drives it: type record, pause, activation.
#pragma once

#include "game/stealth/InteractableBase.h"

namespace game {

class Gong : public InteractableBase {
    KA_DECLARE_TYPE_INFO()

    Gong(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Gong() override;
};

}  // namespace game
