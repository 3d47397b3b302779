// A tile animation of a level object drawn in the context pool's second
// animation engine, which the stealth scene draws last, over the world (the
// sparkles and highlight rings of props and pickups), or in the world's own
// engine among the level's objects (exit arrows, door flourishes, alert
// bubbles). It joins its engine at construction and leaves it before it is
// deleted. Without an animation-data cache in the pool there is no animation
// (Get() is null).
#pragma once

#include "engine/core/NoCopy.h"
#include "engine/core/Timer.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <string>

namespace ka {
class AnimationEngine;
class ContextPool;
class TileAnimation;
}  // namespace ka

namespace game {

class OverlayAnimation : public ka::NoCopy {
public:
    enum Layer { kOverlay, kWorld };

    // Animation data name from the pool's cache, anchored at "Origin",
    // hidden; in the second engine.
    OverlayAnimation(ka::ContextPool& pool, std::string const& name);
    // The same in the engine of layer.
    OverlayAnimation(ka::ContextPool& pool, std::string const& name, Layer layer);
    ~OverlayAnimation() override;

    ka::TileAnimation* Get() const { return m_pAnimation.get(); }
    ka::TileAnimation* operator->() const { return m_pAnimation.get(); }

private:
    std::unique_ptr<ka::TileAnimation> m_pAnimation;
    ka::AnimationEngine* m_pEngine;  // not owned; null when the pool has no second engine
};

// The sparkle rules that props and pickups share: a new random period of 5.0
// up to 9.0 s (remaining cut to it), and one sparkle played at a hull's
// position at depth 10.0, made visible and never hidden again.
void SetRandomSparklePeriod(ka::Timer& timer);
void PlaySparkle(ka::TileAnimation* sparkle, ka::Vector3 const& at);

}  // namespace game
