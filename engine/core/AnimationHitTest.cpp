/*
 * Holds one linked hit-test function in a file-level pointer and forwards each query to it.
 */
#include "engine/core/AnimationHitTest.h"

namespace ka {

namespace {

AnimationHitTestFunction s_pfnHitTest = nullptr;

}  // namespace

void SetAnimationHitTest(AnimationHitTestFunction function)
{
    s_pfnHitTest = function;
}

bool AnimationHitTest(Animation const* animation, Vector2 const& point)
{
    // Short-circuit evaluation runs both null checks before the function is called.
    return animation != nullptr && s_pfnHitTest != nullptr && s_pfnHitTest(*animation, point);
}

}  // namespace ka
