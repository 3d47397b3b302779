// A rectangle centred on its particle, stored as half sizes and two unit axes.
// This class is axis-aligned: its projections ignore the axes. y grows downward:
// the top edge is centre y - half height.
#pragma once

#include "engine/physics/AbstractHull.h"

namespace ka {

class RectangleHull : public AbstractHull {
public:
    // No particle, depth 0, size 0, axes (1, 0) and (0, 1).
    RectangleHull();
    RectangleHull(Particle* particle, Scalar width, Scalar height, Scalar elasticity, Scalar friction,
                  CollisionNotifier* notifier, RTTIBase* owner, Scalar depth);
    ~RectangleHull() override;

    using AbstractHull::Initialize;
    // The non-const edge queries are the base's (the centre); the const ones below
    // answer the edges. Which runs depends on the constness of the reference.
    using AbstractHull::GetLeft;
    using AbstractHull::GetTop;
    using AbstractHull::GetRight;
    using AbstractHull::GetBottom;

    Interval getProjection(Vector2 const& axis) const override;
    // Two additions each: the aligned sweep-and-prune intervals.
    Interval GetProjectionX() const override;
    Interval GetProjectionY() const override;
    Scalar GetHeight() const override;
    Scalar GetWidth() const override;
    // The outline, turned by the axes; offset is not used.
    void Draw(Vector2 const& offset, std::uint32_t colour) override;
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    CollisionInfo collide(PolyHull& other) override;
    // Aligned box test in x, y and z. A segment whose box overlaps the hull's
    // reports the face on its origin's side, even one behind the origin; point
    // may be written when the result is false.
    bool intersectsRay(Vector3 origin, Vector3 destination, Vector3& point) override;
    // Base initialisation (collides-with-same-owner off), new size, axes reset.
    virtual void Initialize(Particle* particle, Scalar width, Scalar height, Scalar elasticity, Scalar friction,
                            CollisionNotifier* notifier, RTTIBase* owner, Scalar depth);
    // Stored halved (an odd raw size loses its lowest bit); marks the projections dirty.
    virtual void SetWidth(Scalar width);
    virtual void SetHeight(Scalar height);
    virtual Scalar GetLeft() const;
    virtual Scalar GetTop() const;
    virtual Scalar GetRight() const;
    virtual Scalar GetBottom() const;
    // True for this class: pair tests may use the x and y intervals.
    virtual bool IsAABB() const;

    Scalar GetHalfWidth() const { return m_rHalfWidth; }
    Scalar GetHalfHeight() const { return m_rHalfHeight; }
    Vector2 const& GetFirstAxis() const { return m_vFirstAxis; }
    Vector2 const& GetSecondAxis() const { return m_vSecondAxis; }

protected:
    Scalar m_rHalfWidth;    // along the first axis
    Scalar m_rHalfHeight;   // along the second axis
    Vector2 m_vFirstAxis;   // unit direction of the width
    Vector2 m_vSecondAxis;  // unit direction of the height
};

}  // namespace ka
