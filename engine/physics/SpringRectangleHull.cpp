/*
 * Rectangle whose width follows its particles. update turns the hull through the tumble update,
 * then sets the half width to half the particles' distance, and SetWidth does nothing.
 */
#include "engine/physics/SpringRectangleHull.h"

namespace ka {

SpringRectangleHull::SpringRectangleHull(Particle* first, Particle* second, Scalar height, Scalar elasticity,
                                         Scalar friction, CollisionNotifier* notifier, RTTIBase* owner, Scalar depth)
    : TumbleRectangleHull(first, second, Scalar(1), height, elasticity, friction, notifier, owner, depth)
{
}

SpringRectangleHull::~SpringRectangleHull() = default;

void SpringRectangleHull::update()
{
    TumbleRectangleHull::update();
    Vector2 delta;
    getDelta(delta);
    // The extent is about to change, so the projections are marked dirty.
    SetProjectionDirty(true);
    m_rHalfWidth = Scalar::FromRaw(delta.magnitude().GetRaw() >> 1);
}

void SpringRectangleHull::SetWidth(Scalar)
{
}

}  // namespace ka
