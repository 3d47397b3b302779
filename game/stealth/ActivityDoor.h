// A secret door that opens a pop-up minigame over the level.
// So far the prop as its scene drives it: type record, pause, activation.
#pragma once

#include "game/stealth/InteractableBase.h"

namespace game {

class ActivityDoor : public InteractableBase {
    KA_DECLARE_TYPE_INFO()

    ActivityDoor(ka::ContextPool& pool, ka::TileAnimData* data);
    ~ActivityDoor() override;
};

}  // namespace game
