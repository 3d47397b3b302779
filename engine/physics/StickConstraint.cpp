/*
 * Stick constraint with zero stiffness passed to LengthConstraint. resolve applies the whole
 * measured stretch, positive or negative, through ShareCorrection.
 */
#include "engine/physics/StickConstraint.h"

namespace ka {

StickConstraint::StickConstraint(Particle& first, Particle& second, Scalar restLength)
    : LengthConstraint(first, second, Scalar(), restLength)
{
}

StickConstraint::StickConstraint(Particle& first, Particle& second)
    : LengthConstraint(first, second, Scalar())
{
}

void StickConstraint::resolve()
{
    if (BothFixed()) {
        return;
    }
    // Unlike the rope there is no slack test, so compression is corrected too.
    Scalar const diff = MeasureStretch();
    ShareCorrection(m_vDelta * diff);
}

void StickConstraint::Draw(Vector2 const&, std::uint32_t colour)
{
    DrawLine(colour);
}

}  // namespace ka
