// A bear rug the player hides under; enemies hear it.
// So far the prop as its scene drives it: type record, pause, activation.
#pragma once

#include "game/stealth/InteractableBase.h"

namespace game {

class BearRug : public InteractableBase {
    KA_DECLARE_TYPE_INFO()

    BearRug(ka::ContextPool& pool, ka::TileAnimData* data);
    ~BearRug() override;
};

}  // namespace game
