/*
 * Holds the two particles and the stiffness shared by every constraint kind, and gives subclasses
 * helpers that measure the tie and push the particles back. The base resolve and Draw do nothing.
 */
#include "engine/physics/AbstractConstraint.h"

#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace ka {

AbstractConstraint::AbstractConstraint(Particle& first, Particle& second, Scalar stiffness)
    : m_rStiffness(stiffness)
    , m_First(first)
    , m_Second(second)
{
}

AbstractConstraint::~AbstractConstraint() = default;

void AbstractConstraint::resolve()
{
}

void AbstractConstraint::Draw(Vector2 const&, std::uint32_t)
{
}

bool AbstractConstraint::BothFixed() const
{
    return m_First.m_bFixed && m_Second.m_bFixed;
}

Vector3 AbstractConstraint::Separation() const
{
    return m_First.m_vPosition - m_Second.m_vPosition;
}

void AbstractConstraint::ShareCorrection(Vector3 const& correction)
{
    if (BothFixed()) {
        return;
    }
    if (!m_First.m_bFixed && !m_Second.m_bFixed) {
        Scalar const inverse = InverseTotalMass();
        // With masses 1 and 3 and correction c, first moves by -c x 3/4 and second by +c x 1/4, so
        // the heavier particle moves less and the two moves add up to c.
        m_First.m_vPosition -= (correction * m_Second.m_rMass) * inverse;
        m_Second.m_vPosition += (correction * m_First.m_rMass) * inverse;
    } else if (m_Second.m_bFixed) {
        m_First.m_vPosition -= correction;
    } else {
        m_Second.m_vPosition += correction;
    }
}

AbstractConstraint::Scalar AbstractConstraint::InverseTotalMass() const
{
    return Scalar(1) / (m_First.m_rMass + m_Second.m_rMass);
}

void AbstractConstraint::DrawLine(std::uint32_t colour) const
{
    PhysicsDebugLine(m_First.m_vPosition, m_Second.m_vPosition, PhysicsDebugColour(colour));
}

}  // namespace ka
