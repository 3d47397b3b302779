// A spitball the player picks up and throws at candles and gongs.
// So far the pickup as its scene drives it: type record and collection.
#pragma once

#include "game/stealth/PickupBase.h"

namespace game {

class Spitball : public PickupBase {
    KA_DECLARE_TYPE_INFO()

    Spitball(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Spitball() override;

    // No states yet.
    void InitStateMachine() override;
    void SetStateMachineStates() override;
};

}  // namespace game
