// A noise toy (rubber duck, stuffed toy, television, radio, robot, globe):
// its "type" attribute names the kind; a toy of a known kind scares by 2.
// Enemies hear it. So far the prop as its scene drives it.
#pragma once

#include "game/stealth/InteractableBase.h"

namespace game {

class SimpleInteractable : public InteractableBase {
    KA_DECLARE_TYPE_INFO()

    SimpleInteractable(ka::ContextPool& pool, ka::TileAnimData* data);
    ~SimpleInteractable() override;

    // "type" is taken here; the rest goes to the character.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;

    // The animation data of a "type" value; empty for an unknown kind.
    static char const* AnimationOfType(std::uint32_t type);

    std::uint32_t m_uType;  // the "type" value, 0 until given
};

}  // namespace game
