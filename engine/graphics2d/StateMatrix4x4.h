// A 4x4 matrix of 16.16 values in GL's column-major order, as GLState keeps them.
#pragma once

#include "engine/core/FixedPoint.h"

namespace ka {

struct StateMatrix4x4 {
    // All sixteen values 0.
    StateMatrix4x4() : m() {}

    // 1.0 on the diagonal, 0 elsewhere.
    static StateMatrix4x4 Identity()
    {
        StateMatrix4x4 identity;
        for (int i = 0; i < 4; ++i) {
            identity.m[i * 5] = FixedPoint<long, 16u>(1);
        }
        return identity;
    }

    FixedPoint<long, 16u> m[16];
};

}  // namespace ka
