/*
 * Rectangle hull carried by two particles. Its position is their midpoint and its axes follow the
 * angle of the second minus the first. Every collide runs update first, so RectangleHull's test
 * sees the particles' current line. A collision response moves both particles by the same offset.
 * The first particle comes from the base hull through GetParticle and the second is stored here.
 * When either is null, the position falls back to the base one and the delta is zero.
 */
#include "engine/physics/TumbleRectangleHull.h"

#include "engine/physics/Particle.h"

namespace ka {

namespace {

typedef TumbleRectangleHull::Scalar Scalar;

Scalar HalfOf(Scalar value)
{
    // Halves by shifting the raw value right by one.
    return Scalar::FromRaw(value.GetRaw() >> 1);
}

void Respond(Particle* particle, Vector3 const& offset, Vector3 const& velocity)
{
    // Null and fixed particles are not moved.
    if (particle == nullptr || particle->m_bFixed) {
        return;
    }
    particle->m_vPosition += offset;
    // The previous position is set so that position minus previous equals the given velocity.
    particle->m_vPreviousPosition = particle->m_vPosition - velocity;
}

}  // namespace

TumbleRectangleHull::TumbleRectangleHull(Particle* first, Particle* second, Scalar width, Scalar height,
                                         Scalar elasticity, Scalar friction, CollisionNotifier* notifier,
                                         RTTIBase* owner, Scalar depth)
    : RotateRectHull(first, width, height, elasticity, friction, notifier, owner, depth)
    , m_pSecondParticle(second)
{
}

TumbleRectangleHull::~TumbleRectangleHull() = default;

Vector3 TumbleRectangleHull::getPosition() const
{
    Particle const* const first = GetParticle();
    if (first == nullptr || m_pSecondParticle == nullptr) {
        return RotateRectHull::getPosition();
    }
    Vector3 const sum = first->m_vPosition + m_pSecondParticle->m_vPosition;
    return Vector3(HalfOf(sum.x), HalfOf(sum.y), HalfOf(sum.z));
}

void TumbleRectangleHull::update()
{
    // getZRotation gives radians, which setAxes expects.
    setAxes(getZRotation());
}

void TumbleRectangleHull::resolveCollision(Vector3 offset, Vector3 velocity, Vector3, Scalar, Scalar)
{
    Respond(GetParticle(), offset, velocity);
    Respond(m_pSecondParticle, offset, velocity);
}

CollisionInfo TumbleRectangleHull::collide(AbstractHull& other)
{
    update();
    return RectangleHull::collide(other);
}

CollisionInfo TumbleRectangleHull::collide(RectangleHull& other)
{
    update();
    return RectangleHull::collide(other);
}

CollisionInfo TumbleRectangleHull::collide(CircleHull& other)
{
    update();
    return RectangleHull::collide(other);
}

bool TumbleRectangleHull::intersectsRay(Vector3, Vector3, Vector3&)
{
    return false;
}

Scalar TumbleRectangleHull::getZRotation()
{
    Vector2 delta;
    getDelta(delta);
    // The angle of the line from the first particle to the second.
    return ka::atan2(delta.y, delta.x);
}

void TumbleRectangleHull::setZRotation(Scalar)
{
}

void TumbleRectangleHull::getDelta(Vector2& out)
{
    Vector3 delta;
    getDelta(delta);
    out = Vector2(delta.x, delta.y);
}

void TumbleRectangleHull::getDelta(Vector3& out)
{
    Particle const* const first = GetParticle();
    if (first == nullptr || m_pSecondParticle == nullptr) {
        out = Vector3();
        return;
    }
    out = m_pSecondParticle->m_vPosition - first->m_vPosition;
}

}  // namespace ka
