// Small 16.16 helpers shared by the level kit's characters, detectors and movers.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace kafw {

// Half of a 16.16 value, rounded toward zero.
inline ka::Fixed Half(ka::Fixed value)
{
    return ka::Fixed::FromRaw(value.GetRaw() / 2);
}

inline ka::Fixed Abs(ka::Fixed value)
{
    return value < ka::Fixed() ? -value : value;
}

// Distance in the plane of play: depths do not part two characters.
inline ka::Fixed PlaneDistance(ka::Vector3 const& a, ka::Vector3 const& b)
{
    return ka::Vector2(a.x - b.x, a.y - b.y).magnitude();
}

}  // namespace kafw
