// Axis-aligned box of the 3D code: minimum, maximum and the eight corners.
// Corner i takes x from the maximum when bit 2 of i is set (else from the
// minimum), y by bit 1 and z by bit 0: corner 0 is the minimum, 7 the maximum.
// Containment tests read only the corners, so they follow Set.
#pragma once

#include "engine/core/Vector3.h"

namespace ka {

struct Box {
    // All zero.
    Box();
    Box(Vector3 const& minimum, Vector3 const& maximum);

    // Stores both and rebuilds the corners.
    void Set(Vector3 const& minimum, Vector3 const& maximum);

    Vector3 m_Min;
    Vector3 m_Max;
    Vector3 m_Corners[8];
};

}  // namespace ka
