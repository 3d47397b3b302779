// A convex polygon around its particle: the walls and slopes of level
// geometry, each on a fixed particle at the polygon's centroid. It keeps one
// unit face normal and face distance per vertex so that the pair tests can
// test along its faces, caches its x extent between moves and rejects rays by
// a world box made at its first ray test.
#pragma once

#include "engine/physics/AbstractHull.h"

#include <vector>

namespace ka {

class PolyHull : public AbstractHull {
public:
    // vertices are the corners relative to the particle, in order around the
    // polygon (at least three for a closed shape). A corner repeating the one
    // before it is dropped, since its edge would have no direction.
    PolyHull(Particle* particle, std::vector<Vector2> const& vertices, Scalar elasticity, Scalar friction,
             CollisionNotifier* notifier, RTTIBase* owner, Scalar depth);
    ~PolyHull() override;

    using AbstractHull::Initialize;

    // The vertices' extent along axis, widened to cover the particle's position.
    Interval getProjection(Vector2 const& axis) const override;
    // Cached while the particle has not moved and the projections are clean.
    Interval GetProjectionX() const override;
    // The outline, from the last vertex round to it; offset is not used.
    void Draw(Vector2 const& offset, std::uint32_t colour) override;
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    CollisionInfo collide(PolyHull& other) override;
    // The first edge in vertex order that the segment crosses (not the nearest),
    // in single precision; point is written only on a hit, with z = 0.
    bool intersectsRay(Vector3 origin, Vector3 destination, Vector3& point) override;

    // Face i belongs to the edge from point i - 1 (the last for i = 0) to point
    // i: its unit normal (the edge turned by perpendicular()) and the distance
    // of its line from centre. An edge of no length gets a zero normal.
    void ConvertPointsToExtents(std::vector<Vector2>& points, Vector2 centre);

    // Where segment a1-a2 crosses segment b1-b2: true with the crossing in out;
    // segments on one line give the middle of a1-a2; parallel or missing
    // segments give false and (0, 0). Does not read the hull.
    bool LineIntersect(Vector2& a1, Vector2& a2, Vector2& b1, Vector2& b2, Vector2& out);

    std::vector<Vector2> const& GetVertices() const { return m_Vertices; }
    // The separating axes of the pair tests.
    std::vector<Vector2> const& GetFaceNormals() const { return m_FaceNormals; }
    std::vector<Scalar> const& GetFaceDistances() const { return m_FaceDistances; }
    Vector3 const& GetBoundingMinimum() const { return m_vBoundingMin; }
    Vector3 const& GetBoundingMaximum() const { return m_vBoundingMax; }

private:
    void ComputeBoundingBox();

    std::vector<Vector2> m_Vertices;      // relative to the particle
    std::vector<Vector2> m_FaceNormals;   // one per vertex
    std::vector<Scalar> m_FaceDistances;  // one per vertex
    Vector3 m_vBoundingMin;               // world box; raw (1, 1, 1) until the first ray test
    Vector3 m_vBoundingMax;
    mutable Interval m_CachedProjectionX;
};

}  // namespace ka
