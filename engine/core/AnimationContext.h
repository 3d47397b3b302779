// A scene's record of one animation engine and the animation data cache its
// animations load from, reached through its context pool.
#pragma once

namespace ka {

class AnimationEngine;
class AnimDataMap;

// Owned by the scene; neither pointer is owned by the record.
struct AnimationContext {
    AnimationEngine* m_pEngine;
    AnimDataMap* m_pCache;
};

}  // namespace ka
