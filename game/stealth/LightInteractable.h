// A lamp the player switches; it scares by 2 and carries a light of the
// light map. So far the prop as its scene drives it.
#pragma once

#include "game/stealth/InteractableBase.h"
#include "game/stealth/LightSourceBase.h"

namespace game {

class LightInteractable : public InteractableBase, public LightSourceBase {
    KA_DECLARE_TYPE_INFO()

    LightInteractable(ka::ContextPool& pool, ka::TileAnimData* data);
    ~LightInteractable() override;

    // The light attribute first, then the character's keys.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // Moves the light with the lamp.
    void SetPosition(ka::Vector3 const& position) override;
};

}  // namespace game
