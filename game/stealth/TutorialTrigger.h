// A volume in the pool "Trigger" that starts a tutorial when the player
// enters it. It keeps the volume's type record. So far the volume only.
#pragma once

#include "framework/level/Volume.h"

#include <cstdint>

namespace game {

class TutorialTrigger : public kafw::Volume {
public:
    explicit TutorialTrigger(ka::ContextPool& pool);
    ~TutorialTrigger() override;

    std::uint32_t m_uTutorialId;  // the tutorial to start
    bool m_bTriggered;
};

}  // namespace game
