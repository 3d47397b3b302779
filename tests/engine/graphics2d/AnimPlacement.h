// A tile animation's placement as one value, for tests that run a table of
// flips, scales and rotations through the same checks.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace ka {
class TileAnimation;
}  // namespace ka

namespace animtest {

struct AnimPlacement {
    bool hFlip = false;
    bool vFlip = false;
    std::int32_t hScale = 0x10000;  // raw 16.16
    std::int32_t vScale = 0x10000;
    int rotX = 0;  // degrees
    int rotY = 0;
    int rotZ = 0;
};

// Anchors the animation on "Origin", plays "Walk" from frame 0 with the
// placement's flips, scales and rotations, and puts the anchor at (x, y).
void PlaceAnchored(ka::TileAnimation& anim, AnimPlacement const& placement, ka::FixedPoint<long, 16u> x,
                   ka::FixedPoint<long, 16u> y);

}  // namespace animtest
