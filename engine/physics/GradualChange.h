// The gradual change shared by a circle's radius and a spring's rest length:
// one step of a value toward its target.
#pragma once

#include "engine/core/FixedPoint.h"

namespace ka {

// Moves value by step toward target (down when they are equal); a value then
// closer to target than one step (strictly) becomes target. Returns whether
// the change goes on.
bool StepTowardTarget(FixedPoint<long, 16u>& value, FixedPoint<long, 16u> target, FixedPoint<long, 16u> step);

}  // namespace ka
