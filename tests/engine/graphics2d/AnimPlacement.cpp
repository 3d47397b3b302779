/*
 * Applies an AnimPlacement to a tile animation in one call: it sets the anchor, plays with the
 * flips, then applies the scales and rotations, and finally the position.
 */
#include "tests/engine/graphics2d/AnimPlacement.h"

#include "engine/graphics2d/TileAnimation.h"
#include "tests/engine/graphics2d/AnimFixture.h"

namespace animtest {

void PlaceAnchored(ka::TileAnimation& anim, AnimPlacement const& placement, ka::FixedPoint<long, 16u> x,
                   ka::FixedPoint<long, 16u> y)
{
    typedef ka::FixedPoint<long, 16u> Fixed;
    anim.SetAnchor(kPointOrigin);
    anim.Play(kSeqWalk, 0, placement.hFlip, placement.vFlip);
    // Scales arrive as raw 16.16 words, where 0x10000 is 1, while rotations are whole degrees
    // converted through Fixed(int).
    anim.SetHScale(Fixed::FromRaw(placement.hScale));
    anim.SetVScale(Fixed::FromRaw(placement.vScale));
    anim.SetXRotation(Fixed(placement.rotX));
    anim.SetYRotation(Fixed(placement.rotY));
    anim.SetZRotation(Fixed(placement.rotZ));
    anim.SetPosition(x, y);
}

}  // namespace animtest
