// Entities hold animations, which belong to the 2D graphics layer above the
// core. That layer links its hit test here (each animation does as it is
// made), so the core can ask whether a point hits an entity's animation
// without knowing the animation type.
#pragma once

#include "engine/core/Vector2.h"

namespace ka {

class Animation;

typedef bool (*AnimationHitTestFunction)(Animation const& animation, Vector2 const& point);

// Links the hit test (null unlinks). Main thread.
void SetAnimationHitTest(AnimationHitTestFunction function);
// Whether point hits animation; false for a null animation or while no hit
// test is linked (then no animation can exist).
bool AnimationHitTest(Animation const* animation, Vector2 const& point);

}  // namespace ka
