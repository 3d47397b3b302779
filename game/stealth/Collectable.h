// A souvenir or scare card the player collects.
// So far the pickup as its scene drives it: type record and collection.
#pragma once

#include "game/stealth/PickupBase.h"

namespace game {

class Collectable : public PickupBase {
    KA_DECLARE_TYPE_INFO()

    Collectable(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Collectable() override;

    // No states yet.
    void InitStateMachine() override;
    void SetStateMachineStates() override;
};

}  // namespace game
