// The handling of one candidate pair from a pool's sweep (pair rules, shape
// test through double dispatch, resolve handlers, response, notifiers) and the
// separating-axis shape tests over 16.16 intervals. Static operations only.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/InteractionType.h"
#include "engine/physics/Interval.h"

namespace ka {

class AbstractHull;
class CircleHull;
class CollisionPool;
class HeightMap;
class PolyHull;
class RectangleHull;

class CollisionDetector {
public:
    typedef FixedPoint<long, 16u> Scalar;

    // One candidate pair; a is the hull of the pool running the sweep. Skips
    // hulls switched off, pairs of one owner (unless both allow it) and pairs
    // apart in y; else marks both resolved, asks both resolve handlers (a veto
    // ends it), resolves for types 1 and 3 and notifies a's then b's notifiers
    // for types 2 and 3.
    static void test(AbstractHull& a, AbstractHull& b, CollisionPool& poolA, CollisionPool& poolB,
                     InteractionType::eInteractionType type);

    // The signed distance to move i by so that it just touches j: the shorter way
    // out, toward minus on a tie; 0 when apart or touching.
    static Scalar testIntervals(Interval i, Interval j);

    // An estimate of a delivered contact's point: the middle of the overlap along
    // the record's axis and its perpendicular, just in front of the nearer hull.
    static Vector3 getPointOfIntersection(CollisionInfo const& info);

    // Height maps hold nothing: no effect.
    static void testHeightMap(AbstractHull& hull, HeightMap& heightMap, InteractionType::eInteractionType type);

    // Shape tests. Each names its first hull in both hull fields and carries type
    // ShapeTest; on contact, moving the first hull by depth x normal separates the
    // pair.
    static CollisionInfo testCirclevsCircle(CircleHull& a, CircleHull& b);
    // Aligned pairs test x and y (y wins a tie); else the four axes A1, B1, A2, B2.
    static CollisionInfo testOBBvsOBB(RectangleHull& a, RectangleHull& b);
    // The box's two axes; a circle within a radius of both faces meets a corner.
    static CollisionInfo testOBBvsCircle(RectangleHull& box, CircleHull& circle);
    // The corner of box on point's side of each axis (the positive side on the line).
    static Vector2 closestVertexOnOBB(Vector2 const& point, RectangleHull const& box);
    // The box's axes (y, then x, for an aligned box), then the polygon's faces;
    // a later axis wins only when strictly shallower.
    static CollisionInfo testOBBvsPoly(RectangleHull& box, PolyHull& polygon);
    // The polygon's faces, then the directions from the circle's centre to each
    // corner, measured polygon first (so the depth is negated for the circle).
    static CollisionInfo testCirclevsPoly(CircleHull& circle, PolyHull& polygon);
    // The faces of a, then those of b; the earlier axis wins a tie.
    static CollisionInfo testPolyvsPoly(PolyHull& a, PolyHull& b);
};

}  // namespace ka
