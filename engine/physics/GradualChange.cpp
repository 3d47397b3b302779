/*
 * Moves a value one step toward its target, snapping it to the target and reporting the end once
 * it lies strictly within a step.
 */
#include "engine/physics/GradualChange.h"

namespace ka {

bool StepTowardTarget(FixedPoint<long, 16u>& value, FixedPoint<long, 16u> target, FixedPoint<long, 16u> step)
{
    if (value < target) {
        value += step;
    } else {
        value -= step;
    }
    FixedPoint<long, 16u> const left = target - value;
    // For example, value 0, target 2.5 and step 1 give 1 on the first call (left 1.5, goes on),
    // then 2, where left 0.5 is inside a step, so the value becomes 2.5 and the call returns
    // false.
    if (-step < left && left < step) {
        value = target;
        return false;
    }
    return true;
}

}  // namespace ka
