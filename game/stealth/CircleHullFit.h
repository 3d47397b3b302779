// The circular hull of the stealth level's moving characters (enemies, the
// pig): centred on the collider rectangle of the animation's current frame
// and reaching its corners.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"

namespace ka {
class CircleHull;
struct Particle;
}  // namespace ka

namespace game {

// The particle moves to the rectangle's centre at depth z (its previous
// position by as much, so the velocity stays; marked moved when it changes), the circle
// takes half the rectangle's diagonal as radius (marked changed), and offset
// becomes the character's position minus the centre.
void FitCircleToRect(ka::Rectangle const& rect, ka::Fixed z, ka::Vector3 const& characterPosition,
                     ka::Particle& particle, ka::CircleHull& circle, ka::Vector3& offset);

}  // namespace game
