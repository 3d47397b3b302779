// The collision shape on one particle: its projections for sweep and prune, its
// pair tests (reached by double dispatch), its response and its ray test. Pools
// hold hulls; the owner keeps the hull alive while a pool holds it.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Interval.h"

#include <cstdint>

namespace ka {

class RTTIBase;
class RectangleHull;
class CircleHull;
class PolyHull;
struct Particle;
struct CollisionNotifier;
struct ResolveHandler;

class AbstractHull : public NoCopy {
public:
    typedef FixedPoint<long, 16u> Scalar;

    // No particle, friction and elasticity 0, depth 1000.0.
    AbstractHull();
    // depth is the full extent in z; the hull keeps half of it.
    AbstractHull(Particle* particle, Scalar elasticity, Scalar friction, CollisionNotifier* notifier,
                 RTTIBase* owner, Scalar depth, bool collidesWithSameOwner);
    ~AbstractHull() override;

    // Re-initialises in place; a non-null notifier joins the front of those
    // already linked. A hull that was collidable keeps its projections clean.
    virtual void Initialize(Particle* particle, Scalar elasticity, Scalar friction, CollisionNotifier* notifier,
                            RTTIBase* owner, Scalar depth, bool collidesWithSameOwner);

    // The interval of the hull's points projected on axis (of length 1.0).
    virtual Interval getProjection(Vector2 const& axis) const;
    // World extents along x and y (the sweep-and-prune intervals) and z.
    virtual Interval GetProjectionX() const;
    virtual Interval GetProjectionY() const;
    virtual Interval GetProjectionZ() const;
    virtual Scalar GetHeight() const;
    virtual Scalar GetWidth() const;
    // Not owned; null removes.
    virtual void SetResolveHandler(ResolveHandler* handler);
    virtual Vector3 getPosition() const;
    // Called by a pool just before it reads the projections.
    virtual void update();
    virtual void Draw(Vector2 const& offset, std::uint32_t colour) = 0;
    // Moves the particle by offset and gives it velocity; normal, depth and sign
    // are for hulls that need them. A fixed particle is not moved.
    virtual void resolveCollision(Vector3 offset, Vector3 velocity, Vector3 normal, Scalar depth, Scalar sign);
    // collide(other) calls other's typed collide with this hull as its concrete
    // type. A typed collide on hull x returns normal and depth such that moving x
    // by depth x normal separates it from the argument.
    virtual CollisionInfo collide(AbstractHull& other) = 0;
    virtual CollisionInfo collide(RectangleHull& other) = 0;
    virtual CollisionInfo collide(CircleHull& other) = 0;
    virtual CollisionInfo collide(PolyHull& other) = 0;
    // True when the segment meets the hull, with the meeting point in hit.
    virtual bool intersectsRay(Vector3 start, Vector3 end, Vector3& hit) = 0;
    // The centre's x or y; rectangles add const forms that answer their edges.
    virtual Scalar GetLeft();
    virtual Scalar GetTop();
    virtual Scalar GetRight();
    virtual Scalar GetBottom();

    // Notifiers run newest first. Adding one already linked changes nothing.
    void AddNotifier(CollisionNotifier* notifier);
    // Unlinks notifier if linked; its own link is left as it was.
    void RemoveNotifier(CollisionNotifier* notifier);
    // Switching on a hull that was off marks its projections dirty.
    void SetCollidable(bool on);

    Particle* GetParticle() const { return m_pParticle; }
    bool IsCollidable() const { return m_bCollidable; }
    Scalar GetFriction() const { return m_rFriction; }
    void SetFriction(Scalar friction) { m_rFriction = friction; }
    Scalar GetElasticity() const { return m_rElasticity; }
    void SetElasticity(Scalar elasticity) { m_rElasticity = elasticity; }
    Scalar GetHalfDepth() const { return m_rHalfDepth; }
    void SetHalfDepth(Scalar halfDepth) { m_rHalfDepth = halfDepth; }
    CollisionNotifier* GetNotifiers() const { return m_pNotifiers; }
    RTTIBase* GetOwner() const { return m_pOwner; }
    ResolveHandler* GetResolveHandler() const { return m_pResolveHandler; }
    // Makes the pool take the projections again in its next pass; the pool clears it.
    bool IsProjectionDirty() const { return m_bProjectionDirty; }
    void SetProjectionDirty(bool dirty) { m_bProjectionDirty = dirty; }
    // Touched another hull in the current pass; the engine clears it every pass.
    bool IsResolved() const { return m_bResolved; }
    void SetResolved(bool resolved) { m_bResolved = resolved; }
    // Two hulls of one owner collide only when both allow it.
    bool CollidesWithSameOwner() const { return m_bCollidesWithSameOwner; }
    void SetCollidesWithSameOwner(bool collides) { m_bCollidesWithSameOwner = collides; }

private:
    Particle* m_pParticle;  // not owned
    bool m_bCollidable;     // off: kept in its pool, left out of tests, drawing and traces
    Scalar m_rFriction;
    Scalar m_rElasticity;
    Scalar m_rHalfDepth;    // z extent is position z +/- this
    CollisionNotifier* m_pNotifiers;  // head of a list the listeners own
    RTTIBase* m_pOwner;
    ResolveHandler* m_pResolveHandler;
    bool m_bProjectionDirty;
    bool m_bResolved;
    bool m_bCollidesWithSameOwner;
};

}  // namespace ka
