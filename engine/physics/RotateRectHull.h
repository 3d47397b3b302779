// A rectangle hull turned by an angle: it projects along its own axes, so its
// sweep-and-prune intervals are its true extents. Its ray test stays the aligned
// box test of the rectangle.
#pragma once

#include "engine/physics/RectangleHull.h"

namespace ka {

class RotateRectHull : public RectangleHull {
public:
    // As the rectangle hull, turned by 0.
    RotateRectHull();
    RotateRectHull(Particle* particle, Scalar width, Scalar height, Scalar elasticity, Scalar friction,
                   CollisionNotifier* notifier, RTTIBase* owner, Scalar depth);
    ~RotateRectHull() override;

    Interval getProjection(Vector2 const& axis) const override;
    Interval GetProjectionX() const override;
    Interval GetProjectionY() const override;
    bool IsAABB() const override;

    // Turns the axes to angle (radians): first (cos, sin), second (-sin, cos);
    // marks the projections dirty.
    void setAxes(Scalar angle);
};

}  // namespace ka
