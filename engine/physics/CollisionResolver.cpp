/*
 * Splits each particle's velocity (position minus previous position) into normal and tangential
 * parts. It combines the pair's elasticity sum and friction product, each clamped to [0,1]. When
 * exactly one particle is fixed, the free one takes the whole push with its normal velocity
 * reflected. Otherwise the push is shared by mass, with a one-dimensional restitution formula for
 * the normal velocities. All results go out through the hulls' resolveCollision.
 */
#include "engine/physics/CollisionResolver.h"

#include "engine/physics/AbstractHull.h"
#include "engine/physics/Particle.h"

namespace ka {

namespace {

typedef CollisionResolver::Scalar Scalar;

// Clamps to [0,1]; elasticities 0.7 and 0.6 sum to 1.3, which gives 1.
Scalar ClampUnit(Scalar value)
{
    if (value < Scalar()) {
        return Scalar();
    }
    return value < Scalar(1) ? value : Scalar(1);
}

Vector3 VelocityOf(Particle const& particle)
{
    return particle.m_vPosition - particle.m_vPreviousPosition;
}

// Normal and tangential parts of a velocity.
struct SplitVelocity {
    Vector3 normal;
    Vector3 tangent;
};

SplitVelocity Split(Particle const& particle, Vector3 const& n)
{
    Vector3 const v = VelocityOf(particle);
    Vector3 const vn = v.project(n);
    return SplitVelocity{vn, v - vn};
}

// (own x ownWeight + other x otherWeight) / total per component, sums before the division.
Vector3 WeightedNormal(Vector3 const& own, Scalar ownWeight, Vector3 const& other, Scalar otherWeight, Scalar total)
{
    return Vector3((own.x * ownWeight + other.x * otherWeight) / total,
                   (own.y * ownWeight + other.y * otherWeight) / total,
                   (own.z * ownWeight + other.z * otherWeight) / total);
}

}  // namespace

void CollisionResolver::resolve(AbstractHull& a, AbstractHull& b, Vector3 normal, Scalar depth)
{
    Particle* const pa = a.GetParticle();
    Particle* const pb = b.GetParticle();
    if (pa == nullptr || pb == nullptr) {
        return;
    }
    Scalar const minusOne = Scalar(-1);
    Scalar const e = ClampUnit(a.GetElasticity() + b.GetElasticity());
    // Frictions 0.5 and 0.5 multiply to 0.25, so f = 0.75 keeps three quarters of the tangential
    // velocity.
    Scalar const f = ClampUnit(Scalar(1) - a.GetFriction() * b.GetFriction());
    SplitVelocity const va = Split(*pa, normal);
    SplitVelocity const vb = Split(*pb, normal);
    Vector3 const correction(depth * normal.x, depth * normal.y, depth * normal.z);

    if (pa->m_bFixed) {
        if (!pb->m_bFixed) {
            // Moving a by correction separates the pair, so b moves the opposite way.
            b.resolveCollision(correction * minusOne, vb.tangent * f + (vb.normal * minusOne) * e, normal, depth,
                               minusOne);
        }
        return;
    }
    if (pb->m_bFixed) {
        a.resolveCollision(correction, va.tangent * f + (va.normal * minusOne) * e, normal, depth, minusOne);
        return;
    }

    Scalar const ma = pa->m_rMass;
    Scalar const mb = pb->m_rMass;
    Scalar const total = ma + mb;
    if (total == Scalar()) {
        return;
    }
    // Normal part is ((ma - e mb) vA + (1 + e) mb vB) / (ma + mb). With equal masses and e = 1 the
    // normal velocities swap; with e = 0 both take their average.
    Vector3 const velocityA
        = WeightedNormal(va.normal, ma - e * mb, vb.normal, (e + Scalar(1)) * mb, total) + va.tangent * f;
    Vector3 const velocityB
        = WeightedNormal(vb.normal, mb - e * ma, va.normal, (e + Scalar(1)) * ma, total) + vb.tangent * f;
    // Each side moves by the other's share of the mass. With ma = 1 and mb = 3, a moves 3/4 of the
    // depth and b moves 1/4 back (kb is negative).
    Scalar const ka = mb / total;
    Scalar const kb = (-ma) / total;

    Vector3 offsetA = correction * ka;
    Vector3 offsetB = correction * kb;
    // An x-anchored particle takes no x push, and its partner takes the whole x correction
    // instead.
    if (pa->m_bXAnchored && !pb->m_bXAnchored) {
        offsetA.x = Scalar();
        offsetB.x = -correction.x;
    } else if (!pa->m_bXAnchored && pb->m_bXAnchored) {
        offsetA.x = correction.x;
        offsetB.x = Scalar();
    }
    a.resolveCollision(offsetA, velocityA, normal, depth, minusOne);
    b.resolveCollision(offsetB, velocityB, normal, depth, minusOne);
}

}  // namespace ka
