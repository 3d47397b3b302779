// A toy pig decoy that runs when released; enemies hear it.
// So far the prop as its scene drives it: type record, pause, activation.
#pragma once

#include "game/stealth/InteractableBase.h"

namespace game {

class Pig : public InteractableBase {
    KA_DECLARE_TYPE_INFO()

    Pig(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Pig() override;
};

}  // namespace game
