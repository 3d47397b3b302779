// The invisible exit of a pennant level, in the pool "Trigger"; the scene
// highlights it once every pennant is taken. So far the volume as the scene
// drives it.
#pragma once

#include "framework/level/Volume.h"

namespace game {

class EndLevelVolume : public kafw::Volume {
    KA_DECLARE_TYPE_INFO()

    explicit EndLevelVolume(ka::ContextPool& pool);
    ~EndLevelVolume() override;

    // Shows the exit arrow; kept as a flag so far.
    virtual void Highlight();

    bool m_bHighlighted;
    bool m_bTriggered;  // the level end has been asked for
};

}  // namespace game
