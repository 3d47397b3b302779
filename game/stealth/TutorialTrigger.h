// A volume in the pool "Trigger" that starts one tutorial of its scene the
// first time anything in contact with it is reported (the scene lets only
// the player's hull meet it). It keeps the volume's type record.
#pragma once

#include "framework/level/Volume.h"

#include <cstdint>

namespace game {

class TutorialTrigger : public kafw::Volume {
public:
    static constexpr std::uint32_t kKeyTutorial = 0x7c97c2c9u;

    explicit TutorialTrigger(ka::ContextPool& pool);
    ~TutorialTrigger() override;

    // Nothing.
    void Update(std::uint32_t deltaMs) override;
    // The tutorial attribute; the rest to the volume.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // The first one plays the tutorial; later ones are ignored.
    void OnCollision(ka::CollisionInfo const& info) override;

    std::uint32_t m_uTutorialId;  // the tutorial to start
    bool m_bTriggered;
};

}  // namespace game
