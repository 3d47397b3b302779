#include "engine/physics/StickConstraint.h"

#include "engine/physics/Particle.h"

namespace ka {

StickConstraint::StickConstraint(Particle& first, Particle& second, Scalar restLength)
    : AbstractConstraint(first, second, Scalar())
    , m_rRestLength(restLength)
{
}

StickConstraint::StickConstraint(Particle& first, Particle& second)
    : AbstractConstraint(first, second, Scalar())
    , m_vDelta(Separation())
{
    m_rRestLength = m_vDelta.magnitude();
}

void StickConstraint::resolve()
{
    if (BothFixed()) {
        return;
    }
    Scalar const diff = MeasureStretch(m_rRestLength, m_vDelta, m_rLength);
    ShareCorrection(m_vDelta * diff);
}

void StickConstraint::Draw(Vector2 const&, std::uint32_t colour)
{
    DrawLine(colour);
}

}  // namespace ka
