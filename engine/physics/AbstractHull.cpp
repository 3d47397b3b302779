/*
 * Gives every hull shape its shared state (particle, surface values, z depth, owner, notifier list
 * and flags) and its default behaviour. By default a hull has an empty projection at 0, unit width
 * and height, edges at the particle's centre, and a response that moves the particle directly.
 * Subclasses override the shape-specific parts. The notifier list is intrusive, linked through
 * each notifier's own next pointer.
 */
#include "engine/physics/AbstractHull.h"

#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Particle.h"

namespace ka {

namespace {

// 500.0: half of the default depth of 1000.0.
const AbstractHull::Scalar kDefaultHalfDepth = AbstractHull::Scalar::FromRaw(0x1F40000);

}  // namespace

AbstractHull::AbstractHull()
    : m_pParticle(nullptr)
    , m_bCollidable(true)
    , m_rFriction()
    , m_rElasticity()
    , m_rHalfDepth(kDefaultHalfDepth)
    , m_pNotifiers(nullptr)
    , m_pOwner(nullptr)
    , m_pResolveHandler(nullptr)
    , m_bProjectionDirty(true)
    , m_bResolved(false)
    , m_bCollidesWithSameOwner(false)
{
}

AbstractHull::AbstractHull(Particle* particle, Scalar elasticity, Scalar friction, CollisionNotifier* notifier,
                           RTTIBase* owner, Scalar depth, bool collidesWithSameOwner)
    : m_pParticle(particle)
    , m_bCollidable(true)
    , m_rFriction(friction)
    , m_rElasticity(elasticity)
    , m_rHalfDepth(depth / Scalar(2))
    , m_pNotifiers(notifier)
    , m_pOwner(owner)
    , m_pResolveHandler(nullptr)
    , m_bProjectionDirty(true)
    , m_bResolved(false)
    , m_bCollidesWithSameOwner(collidesWithSameOwner)
{
}

AbstractHull::~AbstractHull() = default;

void AbstractHull::Initialize(Particle* particle, Scalar elasticity, Scalar friction, CollisionNotifier* notifier,
                              RTTIBase* owner, Scalar depth, bool collidesWithSameOwner)
{
    if (notifier != nullptr) {
        AddNotifier(notifier);
    }
    m_pParticle = particle;
    m_pOwner = owner;
    m_bCollidesWithSameOwner = collidesWithSameOwner;
    m_pResolveHandler = nullptr;
    m_bResolved = false;
    // Computed before m_bCollidable is set true: a hull that was off comes back dirty, and one
    // that was on has any dirty mark cleared.
    m_bProjectionDirty = !m_bCollidable;
    m_bCollidable = true;
    m_rElasticity = elasticity;
    m_rFriction = friction;
    m_rHalfDepth = depth / Scalar(2);
}

Interval AbstractHull::getProjection(Vector2 const&) const
{
    // The base has no points, so every axis gives an empty interval at 0.
    return Interval{Scalar(), Scalar()};
}

Interval AbstractHull::GetProjectionX() const
{
    return getProjection(Vector2(Scalar(1), Scalar()));
}

Interval AbstractHull::GetProjectionY() const
{
    return getProjection(Vector2(Scalar(), Scalar(1)));
}

Interval AbstractHull::GetProjectionZ() const
{
    // z comes from the particle, or is 0 when there is none, so a hull without a particle spans
    // minus half depth to plus half depth.
    Scalar const z = getPosition().z;
    return Interval{z - m_rHalfDepth, z + m_rHalfDepth};
}

AbstractHull::Scalar AbstractHull::GetHeight() const
{
    return Scalar(1);
}

AbstractHull::Scalar AbstractHull::GetWidth() const
{
    return Scalar(1);
}

void AbstractHull::SetResolveHandler(ResolveHandler* handler)
{
    m_pResolveHandler = handler;
}

Vector3 AbstractHull::getPosition() const
{
    return m_pParticle != nullptr ? m_pParticle->m_vPosition : Vector3();
}

void AbstractHull::update()
{
}

void AbstractHull::resolveCollision(Vector3 offset, Vector3 velocity, Vector3, Scalar, Scalar)
{
    if (m_pParticle == nullptr || m_pParticle->m_bFixed) {
        return;
    }
    Vector3 const moved = m_pParticle->m_vPosition + offset;
    // The moved flag is raised only when the offset actually changes the position, and it is never
    // cleared here.
    if (moved != m_pParticle->m_vPosition) {
        m_pParticle->m_bMoved = true;
    }
    // Previous is set from the new position, so position minus previous equals velocity after the
    // move.
    m_pParticle->m_vPreviousPosition = moved - velocity;
    m_pParticle->m_vPosition = moved;
}

AbstractHull::Scalar AbstractHull::GetLeft()
{
    return getPosition().x;
}

AbstractHull::Scalar AbstractHull::GetTop()
{
    return getPosition().y;
}

AbstractHull::Scalar AbstractHull::GetRight()
{
    return getPosition().x;
}

AbstractHull::Scalar AbstractHull::GetBottom()
{
    return getPosition().y;
}

void AbstractHull::AddNotifier(CollisionNotifier* notifier)
{
    // Linking a notifier twice would close the list into a loop that every
    // contact would then walk forever.
    if (notifier == nullptr) {
        return;
    }
    for (CollisionNotifier* linked = m_pNotifiers; linked != nullptr; linked = linked->m_pNext) {
        if (linked == notifier) {
            return;
        }
    }
    // Pushing at the head is why notifiers run newest first.
    notifier->m_pNext = m_pNotifiers;
    m_pNotifiers = notifier;
}

void AbstractHull::RemoveNotifier(CollisionNotifier* notifier)
{
    // Walking the addresses of the links lets removing the head and removing a later notifier take
    // the same path.
    CollisionNotifier** link = &m_pNotifiers;
    while (*link != nullptr) {
        if (*link == notifier) {
            *link = notifier->m_pNext;
            return;
        }
        link = &(*link)->m_pNext;
    }
}

void AbstractHull::SetCollidable(bool on)
{
    // Only an off-to-on switch marks the projections dirty; switching off leaves the mark as it
    // was.
    if (on && !m_bCollidable) {
        m_bProjectionDirty = true;
    }
    m_bCollidable = on;
}

}  // namespace ka
