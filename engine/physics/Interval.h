// The extent of a hull along one axis: the smallest and largest projection of
// its points, in world units (16.16).
#pragma once

#include "engine/core/FixedPoint.h"

namespace ka {

struct Interval {
    FixedPoint<long, 16u> min;
    FixedPoint<long, 16u> max;
};

}  // namespace ka
