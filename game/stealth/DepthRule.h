// The depth of a stealth level object from where it stands: the lower its
// collision rectangle's vertical centre c, the nearer it is drawn:
// depth = 292.0 - ((c x 240) >> 16) x 272.0, all 16.16.
#pragma once

#include "engine/core/FixedPoint.h"

namespace ka {
class TileAnimation;
}

namespace game {

enum class HalfRounding { kFloor, kTowardZero };

// From the default collision rectangle of the animation's current frame (all
// zero when it has none, or without an animation). The factories halve by a
// 16.16 product (rounding down), the parent alarm by a division (toward zero).
ka::FixedPoint<long, 16u> DepthOfCollisionRect(ka::TileAnimation const* animation,
                                               HalfRounding rounding = HalfRounding::kFloor);
// The rule for a vertical centre already known.
ka::FixedPoint<long, 16u> DepthOfCentre(ka::FixedPoint<long, 16u> centre);

}  // namespace game
