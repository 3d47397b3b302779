// Bounding volume of a 3D object: an axis-aligned box in the object's own
// space and the radius of a sphere about the object's origin that holds it.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace ka {

struct Volume {
    Vector3 m_Min;
    Vector3 m_Max;
    Fixed m_Radius;
};

}  // namespace ka
