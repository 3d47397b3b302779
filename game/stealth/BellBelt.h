// A bell belt the player picks up and puts on an enemy.
// So far the pickup as its scene drives it: type record and collection.
#pragma once

#include "game/stealth/PickupBase.h"

namespace game {

class BellBelt : public PickupBase {
    KA_DECLARE_TYPE_INFO()

    BellBelt(ka::ContextPool& pool, ka::TileAnimData* data);
    ~BellBelt() override;

    // No states yet.
    void InitStateMachine() override;
    void SetStateMachineStates() override;
};

}  // namespace game
