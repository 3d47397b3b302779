/*
 * Recentres a character's circular collision hull on a rectangle and resizes it, keeping the
 * particle's motion and reporting the character's offset from the new centre.
 */
#include "game/stealth/CircleHullFit.h"

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/physics/CircleHull.h"
#include "engine/physics/Particle.h"

namespace game {

void FitCircleToRect(ka::Rectangle const& rect, ka::Fixed z, ka::Vector3 const& characterPosition,
                     ka::Particle& particle, ka::CircleHull& circle, ka::Vector3& offset)
{
    ka::Fixed const half = ka::Fixed::FromRaw(0x8000);
    ka::Vector3& position = particle.m_vPosition;
    ka::Vector3 const centre((rect.left + rect.right) * half, (rect.top + rect.bottom) * half, z);
    if (position.x != centre.x || position.y != centre.y || position.z != centre.z) {
        particle.m_bMoved = true;
    }
    particle.m_vPreviousPosition += centre - position;
    position = centre;
    // Example: left 10, right 30, top 0 and bottom 20 give centre (20, 10) and radius |(10, 10)|,
    // about 14.14.
    circle.SetRadius(ka::Vector2(centre.x - rect.left, centre.y - rect.top).magnitude());
    circle.SetProjectionDirty(true);
    offset = characterPosition - centre;
}

}  // namespace game
