/*
 * Runs each candidate pair from a pool's sweep through pair rules, a cheap y-extent test, the
 * shape test, resolve handlers, CollisionResolver and notifier lists. It also supplies the
 * separating-axis shape tests that the hulls' collide overloads call. Those tests project both
 * hulls on candidate axes with testIntervals, whose signed result is the move that separates the
 * first hull. A zero on any axis ends a test as a miss, and the smallest nonzero move is kept as
 * normal and depth. test then builds one record per hull from that result, and the response and
 * notifications happen only if both handlers consent.
 */
#include "engine/physics/CollisionDetector.h"

#include "engine/physics/AbstractHull.h"
#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/CollisionResolver.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/ResolveHandler.h"

#include <cstdint>
#include <cstdlib>
#include <typeinfo>

namespace ka {

namespace {

typedef CollisionDetector::Scalar Scalar;

// Overlaps are compared by the size of their raw values.
std::int64_t Size(Scalar value)
{
    // Widening before the absolute value keeps the most negative raw value from overflowing.
    return std::llabs(static_cast<std::int64_t>(value.GetRaw()));
}

CollisionInfo Miss(AbstractHull& first)
{
    // Through the CollisionInfo constructor both hull fields name first.
    return CollisionInfo(first, false, InteractionType::ShapeTest);
}

CollisionInfo Contact(AbstractHull& first, AbstractHull& second, Vector3 const& normal, Scalar depth)
{
    CollisionInfo info(first, true, InteractionType::ShapeTest);
    info.m_pOther = &second;
    info.m_vNormal = normal;
    info.m_rDepth = depth;
    return info;
}

Vector3 VelocityOf(AbstractHull const& hull)
{
    Particle const* const particle = hull.GetParticle();
    // The movement over the last step; a hull without a particle reports zero.
    return particle != nullptr ? particle->m_vPosition - particle->m_vPreviousPosition : Vector3();
}

// self's record of a contact whose shape test moved a by depth x normal.
CollisionInfo RecordFor(AbstractHull& self, AbstractHull& other, CollisionPool& selfPool, CollisionPool& otherPool,
                        Vector3 const& towardOther, Vector3 const& normal, Scalar depth,
                        InteractionType::eInteractionType type)
{
    CollisionInfo info(self, true, type);
    info.m_pOther = &other;
    info.m_pOtherPool = &otherPool;
    info.m_pSelfPool = &selfPool;
    info.m_vNormal = towardOther;
    // The axis keeps the test's own sign, so both records of a contact share it while their
    // normals point opposite ways.
    info.m_vAxis = Vector2(normal.x, normal.y);
    info.m_rDepth = depth;
    info.m_vVelocity = VelocityOf(self);
    return info;
}

bool HandlerAgrees(AbstractHull const& hull, CollisionInfo const& info)
{
    ResolveHandler const* const handler = hull.GetResolveHandler();
    // A hull without a handler, or with one lacking a callback, never vetoes.
    if (handler == nullptr || handler->m_pCallback == nullptr) {
        return true;
    }
    return handler->m_pCallback(handler->m_pObject, info);
}

void Notify(AbstractHull const& hull, CollisionInfo const& info)
{
    CollisionNotifier* notifier = hull.GetNotifiers();
    while (notifier != nullptr) {
        // Read the link first: a listener may unlink itself from its callback.
        CollisionNotifier* const next = notifier->m_pNext;
        // A notifier missing its object or callback is skipped, and the walk goes on.
        if (notifier->m_pObject != nullptr && notifier->m_pCallback != nullptr) {
            notifier->m_pCallback(notifier->m_pObject, info);
        }
        notifier = next;
    }
}

// The middle of the overlap of i and j, measured from i's side.
Scalar MiddleOfOverlap(Interval const& i, Interval const& j)
{
    Scalar const overlap = CollisionDetector::testIntervals(i, j);
    Scalar const half = Scalar::FromRaw(overlap.GetRaw() >> 1);
    // The overlap is i's signed move, and half of it added on the side it points from lands in the
    // middle: i = [0,10] and j = [8,20] give -2, half -1, and 10 - 1 = 9, the middle of [8,10].
    // The arithmetic shift halves negatives toward minus infinity.
    return overlap <= Scalar() ? i.max + half : i.min + half;
}

// An axis and the pair's signed overlap along it: the running choice of the tests.
struct AxisOverlap {
    Vector2 axis;
    Scalar overlap;
};

// The deepest possible overlap: any axis that overlaps at all replaces it.
const Scalar kNoOverlapYet = Scalar::FromRaw(0x7FFFFFFF);

// Tries axis: false when it separates first and second; else the choice takes
// it when its overlap is strictly smaller.
template <typename TFirst, typename TSecond>
bool TryAxis(TFirst const& first, TSecond const& second, Vector2 const& axis, AxisOverlap& choice)
{
    Scalar const overlap = CollisionDetector::testIntervals(first.getProjection(axis), second.getProjection(axis));
    // Zero means apart or just touching along this axis, so the pair does not collide.
    if (overlap == Scalar()) {
        return false;
    }
    // Comparing sizes lets overlaps of either sign compete; a tie keeps the earlier axis.
    if (Size(overlap) < Size(choice.overlap)) {
        choice = AxisOverlap{axis, overlap};
    }
    return true;
}

// Tries every face of polygon in order.
template <typename TFirst, typename TSecond>
bool TryFaces(TFirst const& first, TSecond const& second, PolyHull const& polygon, AxisOverlap& choice)
{
    for (Vector2 const& axis : polygon.GetFaceNormals()) {
        if (!TryAxis(first, second, axis, choice)) {
            return false;
        }
    }
    return true;
}

// The y extent for the pair test, which the sweeps run for every candidate
// pair. A plain rectangle (the hull of every character, volume and wall)
// answers here as RectangleHull::GetProjectionY would, without the two
// virtual calls; any other hull, a rectangle's subclass too, is asked.
Interval ProjectionY(AbstractHull const& hull)
{
    // Exact type match only; a subclass goes through the virtual call so its overrides hold.
    if (typeid(hull) != typeid(RectangleHull)) {
        return hull.GetProjectionY();
    }
    RectangleHull const& box = static_cast<RectangleHull const&>(hull);
    Particle const* const particle = box.GetParticle();
    // Without a particle the centre is taken as y = 0.
    Scalar const y = particle != nullptr ? particle->m_vPosition.y : Scalar();
    return Interval{y - box.GetHalfHeight(), y + box.GetHalfHeight()};
}

}  // namespace

void CollisionDetector::test(AbstractHull& a, AbstractHull& b, CollisionPool& poolA, CollisionPool& poolB,
                             InteractionType::eInteractionType type)
{
    // The cheap rejections run in order: switched-off hulls, then pairs sharing an owner unless
    // both hulls opt in, then pairs whose y extents do not overlap.
    if (!a.IsCollidable() || !b.IsCollidable()) {
        return;
    }
    if (a.GetOwner() == b.GetOwner() && !(a.CollidesWithSameOwner() && b.CollidesWithSameOwner())) {
        return;
    }
    // Zero from testIntervals also rejects pairs that only touch in y.
    if (testIntervals(ProjectionY(b), ProjectionY(a)) == Scalar()) {
        return;
    }
    // b dispatches on its own type and passes a to the shape test; the result is read as the move
    // of a, as RecordFor expects.
    CollisionInfo const result = b.collide(a);
    if (!result.m_bCollided) {
        return;
    }
    Vector3 const n = result.m_vNormal;
    Scalar const d = result.m_rDepth;
    // Both are marked resolved before the handlers are asked, so a contact a handler vetoes still
    // counts as resolved when checkResolveFlags runs.
    a.SetResolved(true);
    b.SetResolved(true);

    // With a non-negative depth a moves along n away from b, so b lies along -n from a; a negative
    // depth flips both. In the circle test n points from b to a, so a's record gets the direction
    // from a to b.
    bool const separatesAlongNormal = d >= Scalar();
    CollisionInfo const recordA
        = RecordFor(a, b, poolA, poolB, separatesAlongNormal ? -n : n, n, d, type);
    CollisionInfo const recordB
        = RecordFor(b, a, poolB, poolA, separatesAlongNormal ? n : -n, n, d, type);

    // a's handler is asked first; if it refuses, b's is not called and nothing more happens.
    if (!HandlerAgrees(a, recordA) || !HandlerAgrees(b, recordB)) {
        return;
    }
    // Response comes before notification; the type chooses which of the two runs.
    if (type == InteractionType::Resolve || type == InteractionType::ResolveAndNotify) {
        CollisionResolver::resolve(a, b, n, d);
    }
    if (type == InteractionType::Notify || type == InteractionType::ResolveAndNotify) {
        Notify(a, recordA);
        Notify(b, recordB);
    }
}

Scalar CollisionDetector::testIntervals(Interval i, Interval j)
{
    // Strictly apart: no overlap.
    if (j.min > i.max || i.min > j.max) {
        return Scalar();
    }
    Scalar const toMinus = j.min - i.max;
    Scalar const toPlus = j.max - i.min;
    // Of the two moves, toward minus (j.min - i.max) and toward plus (j.max - i.min), the smaller
    // in size wins, minus on a tie: i = [0,10] and j = [8,20] give -2 and 20, so -2. Touching
    // intervals give 0.
    return Size(toMinus) <= Size(toPlus) ? toMinus : toPlus;
}

Vector3 CollisionDetector::getPointOfIntersection(CollisionInfo const& info)
{
    // A record without both hulls gives the origin.
    if (info.m_pOther == nullptr || info.m_pSelf == nullptr) {
        return Vector3();
    }
    AbstractHull const& other = *info.m_pOther;
    AbstractHull const& self = *info.m_pSelf;
    Vector2 const axis = info.m_vAxis;
    Vector2 const across = axis.perpendicular();
    Scalar const s = MiddleOfOverlap(other.getProjection(axis), self.getProjection(axis));
    Scalar const t = MiddleOfOverlap(other.getProjection(across), self.getProjection(across));
    Scalar const otherZ = other.getPosition().z;
    Scalar const selfZ = self.getPosition().z;
    // One unit below the smaller z of the two hulls.
    Scalar const z = (selfZ < otherZ ? selfZ : otherZ) - Scalar(1);
    // s and t are coordinates along the axis and its perpendicular; this maps them back to x and
    // y.
    return Vector3(axis.x * s + across.x * t, axis.y * s + across.y * t, z);
}

void CollisionDetector::testHeightMap(AbstractHull&, HeightMap&, InteractionType::eInteractionType)
{
}

CollisionInfo CollisionDetector::testCirclevsCircle(CircleHull& a, CircleHull& b)
{
    // A box test on the x and y extents comes before the distance, which needs a magnitude.
    if (testIntervals(a.getIntervalX(), b.getIntervalX()) == Scalar()
        || testIntervals(a.getIntervalY(), b.getIntervalY()) == Scalar()) {
        return Miss(a);
    }
    Vector3 apart = a.getPosition() - b.getPosition();
    Scalar const length = apart.magnitude();
    // Positive depth is how far the circles overlap: radii 2 and 3 with centres 4 apart give 1.
    Scalar const depth = a.GetRadius() + b.GetRadius() - length;
    if (depth <= Scalar()) {
        return Miss(a);
    }
    // The normal points from b's centre to a's, so moving a by depth along it separates them.
    apart /= length;
    return Contact(a, b, apart, depth);
}

CollisionInfo CollisionDetector::testOBBvsOBB(RectangleHull& a, RectangleHull& b)
{
    // Two axis-aligned boxes need only x and y; x wins only when strictly shallower.
    if (a.IsAABB() && b.IsAABB()) {
        Scalar const ox = testIntervals(a.GetProjectionX(), b.GetProjectionX());
        if (ox == Scalar()) {
            return Miss(a);
        }
        Scalar const oy = testIntervals(a.GetProjectionY(), b.GetProjectionY());
        if (oy == Scalar()) {
            return Miss(a);
        }
        if (Size(ox) < Size(oy)) {
            return Contact(a, b, Vector3(Scalar(1), Scalar(), Scalar()), ox);
        }
        return Contact(a, b, Vector3(Scalar(), Scalar(1), Scalar()), oy);
    }

    // The order settles ties: a's first axis, b's first, then a's second, b's second.
    Vector2 const axes[4] = {a.GetFirstAxis(), b.GetFirstAxis(), a.GetSecondAxis(), b.GetSecondAxis()};
    AxisOverlap tried[4];
    for (int i = 0; i < 4; ++i) {
        tried[i].axis = axes[i];
        tried[i].overlap = testIntervals(a.getProjection(axes[i]), b.getProjection(axes[i]));
        if (tried[i].overlap == Scalar()) {
            return Miss(a);
        }
    }
    // Within each pair B's axis wins a tie; the second pair must be strictly better.
    AxisOverlap const& firstPair = Size(tried[1].overlap) <= Size(tried[0].overlap) ? tried[1] : tried[0];
    AxisOverlap const& secondPair = Size(tried[3].overlap) <= Size(tried[2].overlap) ? tried[3] : tried[2];
    AxisOverlap const& chosen = Size(secondPair.overlap) < Size(firstPair.overlap) ? secondPair : firstPair;
    return Contact(a, b, Vector3(chosen.axis), chosen.overlap);
}

CollisionInfo CollisionDetector::testOBBvsCircle(RectangleHull& box, CircleHull& circle)
{
    // Only the box's own two axes are tried; the circle adds none of its own.
    Vector2 const u = box.GetFirstAxis();
    Scalar const o1 = testIntervals(box.getProjection(u), circle.getProjection(u));
    if (o1 == Scalar()) {
        return Miss(box);
    }
    Vector2 const v = box.GetSecondAxis();
    Scalar const o2 = testIntervals(box.getProjection(v), circle.getProjection(v));
    if (o2 == Scalar()) {
        return Miss(box);
    }
    // The face axis with the smaller move is the first answer.
    Vector3 normal(u);
    Scalar depth = o1;
    if (Size(o2) < Size(o1)) {
        normal = Vector3(v);
        depth = o2;
    }

    Scalar const radius = circle.GetRadius();
    // Both overlaps under one radius put the centre in a corner region, where overlap on both face
    // axes does not prove contact; the corner test replaces them.
    if (Size(o1) < radius.GetRaw() && Size(o2) < radius.GetRaw()) {
        // Within a radius of both faces: the circle meets a corner.
        Vector3 const centre3 = circle.getPosition();
        Vector2 const centre(centre3.x, centre3.y);
        Vector2 toVertex = closestVertexOnOBB(centre, box) - centre;
        Scalar const length = toVertex.magnitude();
        // Depth is the radius less the distance to the corner; a corner beyond the radius is a
        // miss.
        depth = radius - length;
        if (depth <= Scalar()) {
            return Miss(box);
        }
        toVertex /= length;
        // The normal points from the circle's centre to the corner, so moving the box by depth
        // along it pushes the corner out.
        normal = Vector3(toVertex);
    }
    return Contact(box, circle, normal, depth);
}

Vector2 CollisionDetector::closestVertexOnOBB(Vector2 const& point, RectangleHull const& box)
{
    Vector3 const c3 = box.getPosition();
    Vector2 const c(c3.x, c3.y);
    Vector2 const e = point - c;
    // A point on an axis line counts as the positive side.
    Scalar const s1 = e.dot(box.GetFirstAxis()) >= Scalar() ? Scalar(1) : Scalar(-1);
    Scalar const s2 = e.dot(box.GetSecondAxis()) >= Scalar() ? Scalar(1) : Scalar(-1);
    // The centre plus or minus each half extent along each axis: the corner in the point's
    // quadrant of the box's frame.
    return c + box.GetFirstAxis() * (s1 * box.GetHalfWidth()) + box.GetSecondAxis() * (s2 * box.GetHalfHeight());
}

CollisionInfo CollisionDetector::testOBBvsPoly(RectangleHull& box, PolyHull& polygon)
{
    // Starting at the deepest possible overlap lets the first overlapping axis become the choice.
    AxisOverlap choice{Vector2(), kNoOverlapYet};
    if (box.IsAABB()) {
        // For an aligned box y is tried before x, and x replaces it only when strictly shallower.
        Scalar const oy = testIntervals(box.GetProjectionY(), polygon.GetProjectionY());
        if (oy == Scalar()) {
            return Miss(box);
        }
        Scalar const ox = testIntervals(box.GetProjectionX(), polygon.GetProjectionX());
        if (ox == Scalar()) {
            return Miss(box);
        }
        choice = AxisOverlap{Vector2(Scalar(), Scalar(1)), oy};
        if (Size(ox) < Size(oy)) {
            choice = AxisOverlap{Vector2(Scalar(1), Scalar()), ox};
        }
    } else if (!TryAxis(box, polygon, box.GetFirstAxis(), choice)
               || !TryAxis(box, polygon, box.GetSecondAxis(), choice)) {
        return Miss(box);
    }
    // Polygon faces run after the box axes and win only when strictly shallower; any separating
    // face ends the test.
    if (!TryFaces(box, polygon, polygon, choice)) {
        return Miss(box);
    }
    return Contact(box, polygon, Vector3(choice.axis), choice.overlap);
}

CollisionInfo CollisionDetector::testCirclevsPoly(CircleHull& circle, PolyHull& polygon)
{
    // A polygon without faces has no axis to separate along: it touches nothing.
    if (polygon.GetFaceNormals().empty()) {
        return Miss(circle);
    }
    AxisOverlap choice{Vector2(), kNoOverlapYet};
    // Measured with the polygon first, so each overlap is the polygon's move.
    if (!TryFaces(polygon, circle, polygon, choice)) {
        return Miss(circle);
    }
    Vector3 const centre3 = circle.getPosition();
    Vector2 const centre(centre3.x, centre3.y);
    Vector3 const position3 = polygon.getPosition();
    Vector2 const position(position3.x, position3.y);
    // Vertices are offsets from the polygon's position, so position + vertex is the corner in the
    // world.
    for (Vector2 const& vertex : polygon.GetVertices()) {
        Vector2 axis;
        // A centre on the corner itself gives no direction: that corner adds no axis.
        if (!(position + vertex - centre).safeNormalize(axis)) {
            continue;
        }
        if (!TryAxis(polygon, circle, axis, choice)) {
            return Miss(circle);
        }
    }
    // Negating the overlap turns the polygon's move into the circle's, matching the circle as
    // first hull.
    return Contact(circle, polygon, Vector3(choice.axis), -choice.overlap);
}

CollisionInfo CollisionDetector::testPolyvsPoly(PolyHull& a, PolyHull& b)
{
    // A miss only when both lack faces; with one empty, the other's faces alone decide.
    if (a.GetFaceNormals().empty() && b.GetFaceNormals().empty()) {
        return Miss(a);
    }
    AxisOverlap choice{Vector2(), kNoOverlapYet};
    // Faces of a come before faces of b; kNoOverlapYet lets the first face seen become the choice.
    if (!TryFaces(a, b, a, choice) || !TryFaces(a, b, b, choice)) {
        return Miss(a);
    }
    return Contact(a, b, Vector3(choice.axis), choice.overlap);
}

}  // namespace ka
