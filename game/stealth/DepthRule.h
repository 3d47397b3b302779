// The depth of a stealth level object from where it stands: the lower its
// collision rectangle's vertical centre c, the nearer it is drawn:
// depth = 292.0 - ((c x 240) >> 16) x 272.0, all 16.16. One rule for every
// element, the parent alarm included.
#pragma once

#include "engine/core/FixedPoint.h"

namespace ka {
class TileAnimation;
}

namespace game {

// From the default collision rectangle of the animation's current frame (all
// zero when it has none, or without an animation). The halving is a 16.16
// product formed in 64 bits, so it rounds down like the product with 240.
ka::FixedPoint<long, 16u> DepthOfCollisionRect(ka::TileAnimation const* animation);
// The rule for a vertical centre already known.
ka::FixedPoint<long, 16u> DepthOfCentre(ka::FixedPoint<long, 16u> centre);

}  // namespace game
