// How the objects of a stealth level measure angles and distances, one rule
// for all: an angle from ka::atan2 (radians) becomes degrees by a 16.16
// product with 57.2958 (raw 0x394BBB), 0 pointing right and 90 down; two
// positions are compared in squared whole pixels, each 16.16 difference
// shifted right by 16, squared and summed in 32 bits and compared unsigned.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

#include <cstdint>

namespace game {

constexpr std::int32_t kDegreesPerRadianRaw = 0x394BBB;  // 57.2958

// radians x 57.2958, a 16.16 product.
ka::FixedPoint<long, 16u> DegreesOfRadians(ka::FixedPoint<long, 16u> radians);
// (dx >> 16)^2 + (dy >> 16)^2 in 32 bits, wrapping as the device's longs do;
// callers compare it unsigned with their squared limit.
std::uint32_t SquaredPixelDistance(ka::Vector2 const& a, ka::Vector2 const& b);

}  // namespace game
