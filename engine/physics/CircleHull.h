// A circle of a given radius centred on its particle, in the x-y plane, with
// the depth band of every hull in z. The radius can be changed gradually.
#pragma once

#include "engine/physics/AbstractHull.h"

namespace ka {

class CircleHull : public AbstractHull {
public:
    // No particle, depth 0, radius 0.
    CircleHull();
    CircleHull(Particle* particle, Scalar radius, Scalar elasticity, Scalar friction, CollisionNotifier* notifier,
               RTTIBase* owner, Scalar depth);
    ~CircleHull() override;

    using AbstractHull::Initialize;

    Interval getProjection(Vector2 const& axis) const override;
    // The diameter.
    Scalar GetHeight() const override;
    Scalar GetWidth() const override;
    // Steps a running radius change by the radius step toward its target.
    void update() override;
    // An octagon through the circle's eight compass points.
    void Draw(Vector2 const& offset, std::uint32_t colour) override;
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    CollisionInfo collide(PolyHull& other) override;
    // Only x and y count. A segment entering the circle reports its entry point,
    // one starting inside its exit point, a tangent line its touching point; a
    // crossing exactly at either end of the segment does not count.
    bool intersectsRay(Vector3 origin, Vector3 destination, Vector3& point) override;
    // Base initialisation (collides-with-same-owner off) with a new radius; a
    // radius change under way keeps running.
    virtual void Initialize(Particle* particle, Scalar radius, Scalar elasticity, Scalar friction,
                            CollisionNotifier* notifier, RTTIBase* owner, Scalar depth);

    // The extents of the circle in x and y.
    Interval getIntervalX() const;
    Interval getIntervalY() const;

    // Starts a gradual change of radius toward target.
    void SetTargetRadius(Scalar target);
    Scalar GetRadius() const { return m_rRadius; }
    // Sets the radius at once; the caller marks the projections dirty.
    void SetRadius(Scalar radius) { m_rRadius = radius; }
    bool IsRadiusChanging() const { return m_bRadiusChanging; }

private:
    Scalar m_rRadius;
    Scalar m_rTargetRadius;
    Scalar m_rRadiusStep;      // change per update: 0.5
    bool m_bRadiusChanging;
};

}  // namespace ka
