// A 4x4 matrix of 16.16 values in GL's column-major order, as GLState keeps them.
#pragma once

#include "engine/core/FixedPoint.h"

namespace ka {

struct StateMatrix4x4 {
    // All sixteen values 0.
    StateMatrix4x4() : m() {}

    FixedPoint<long, 16u> m[16];
};

}  // namespace ka
