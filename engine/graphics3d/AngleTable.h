// Angle tables of view-dependent sprites: each entry pairs a cosine threshold
// with the whole-degree angle whose drawing serves directions at least that
// close, and two helpers that turn a pair of directions into such an angle.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

struct AngleTableEntry {
    Fixed m_CosineThreshold;
    Fixed m_Angle;  // degrees; the whole part is used
};

// Every cosine is at least -1.0, so this one entry matches every direction.
inline constexpr AngleTableEntry SimpleAngleTableEntry[1] = {{Fixed::FromRaw(-2 * 65536), Fixed::FromRaw(0)}};

// v with component axis (0 x, 1 y, 2 z) cleared, then divided by its length;
// undivided when that length is not positive.
Vector3 NormalizeProject(Vector3 const& v, std::uint32_t axis);

// The whole-degree angle of the first entry whose threshold is at most b . a
// (0 when none is); with axis >= 0 negated when component axis of a x b is
// positive, so that the side the direction lies on gives the sign.
std::int32_t DetermineSequenceAngle(Vector3 const& a, Vector3 const& b, std::int32_t axis,
                                    AngleTableEntry const* table, std::uint32_t count);

}  // namespace ka
