// A pennant; once every pennant of the level is taken the exits open.
// So far the pickup as its scene drives it: type record and collection.
#pragma once

#include "game/stealth/PickupBase.h"

namespace game {

class Pennant : public PickupBase {
    KA_DECLARE_TYPE_INFO()

    Pennant(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Pennant() override;

    // No states yet.
    void InitStateMachine() override;
    void SetStateMachineStates() override;
};

}  // namespace game
