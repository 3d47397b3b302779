// A turned rectangle carried by two particles: it sits at their midpoint and
// turns with the line from the first to the second. A response moves both
// particles. It does not answer ray tests.
#pragma once

#include "engine/physics/RotateRectHull.h"

namespace ka {

class TumbleRectangleHull : public RotateRectHull {
public:
    // Built on first; second is not owned either.
    TumbleRectangleHull(Particle* first, Particle* second, Scalar width, Scalar height, Scalar elasticity,
                        Scalar friction, CollisionNotifier* notifier, RTTIBase* owner, Scalar depth);
    ~TumbleRectangleHull() override;

    using RectangleHull::collide;

    // The midpoint of the two particles.
    Vector3 getPosition() const override;
    // Turns the axes with the particles.
    void update() override;
    // Each particle that is not fixed moves by offset and takes velocity; the
    // moved flags are left alone.
    void resolveCollision(Vector3 offset, Vector3 velocity, Vector3 normal, Scalar depth, Scalar sign) override;
    // These turn the hull first, so the test sees the particles' current line.
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    // Always false; point is not written.
    bool intersectsRay(Vector3 origin, Vector3 destination, Vector3& point) override;
    // The angle of second - first, in radians.
    virtual Scalar getZRotation();
    // The angle follows the particles: nothing to set.
    virtual void setZRotation(Scalar angle);
    // second - first.
    virtual void getDelta(Vector2& out);
    virtual void getDelta(Vector3& out);

    Particle* GetSecondParticle() const { return m_pSecondParticle; }

private:
    Particle* m_pSecondParticle;
};

}  // namespace ka
