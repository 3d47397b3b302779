/*
 * Advances one particle by a damped Verlet step and draws it as a debug point.
 */
#include "engine/physics/Particle.h"

#include "engine/physics/PhysicsDebugDraw.h"

namespace ka {

void Particle::update(Scalar dt2, Scalar damping)
{
    if (m_bFixed) {
        m_vForce = Vector3();
        return;
    }
    // The position is kept before the move so that the next step's displacement is exactly this
    // step's motion.
    Vector3 const old = m_vPosition;
    m_vForce *= dt2;
    Vector3 const displacement = m_vForce + m_vPosition - m_vPreviousPosition;
    m_vPosition += displacement * damping;
    m_vPreviousPosition = old;
    m_vForce = Vector3();
    // Only x and y count as motion; a change in depth alone leaves m_bMoved as it was.
    if (m_vPreviousPosition.x != m_vPosition.x || m_vPreviousPosition.y != m_vPosition.y) {
        m_bMoved = true;
    }
}

void Particle::Draw(Vector2 const&, std::uint32_t colour) const
{
    PhysicsDebugPoint(m_vPosition, PhysicsDebugColour(colour));
}

}  // namespace ka
