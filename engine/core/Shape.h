// A closed polygon of at most 500 points built point by point from touch
// positions, with a bounding box, an even-odd point-in-shape test, moving,
// the union of two outlines' points and a line-loop debug drawing.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

#include <cstdint>

namespace ka {

// A plain value; the bounding box always encloses every point but is never
// shrunk, so it may be larger. Main thread only (Draw needs the GL context).
class Shape {
public:
    typedef FixedPoint<long, 16u> Fixed;

    enum { kMaxPoints = 500 };

    // A point closer than this to the previous one in both x and y is
    // dropped, so a stylus held still adds no run of equal points. 3.0.
    static Fixed s_TouchPointSeparation;

    // No points, bounding box zero.
    Shape();

    // Appends point unless the shape is full or point lies within the
    // separation of the last point in both x and y (strictly).
    void AddPoint(Vector2 const& point);
    // Moves every point by to - from and grows the box by the moved points.
    void Move(Vector2 const& from, Vector2 const& to);
    // Even-odd test: false outside the box (its edges count as inside);
    // otherwise inside when an odd number of edges cross the point's row
    // strictly to its left.
    bool IsPointInShape(Vector2 const& point) const;
    // Keeps this shape's points outside other, then other's points outside this
    // shape as it was before the call, in that order; beyond 500 kept points
    // the rest are dropped. The box grows to enclose the result.
    void Union(Shape& other);
    // Draws the outline as a GL_LINE_LOOP in the current GL state (no colour
    // or matrix of its own); nothing with fewer than 2 points.
    void Draw();

    std::int32_t GetCount() const { return m_iCount; }
    Vector2 const& GetPoint(std::int32_t index) const { return m_Points[index]; }
    Fixed GetMinX() const { return m_MinX; }
    Fixed GetMinY() const { return m_MinY; }
    Fixed GetMaxX() const { return m_MaxX; }
    Fixed GetMaxY() const { return m_MaxY; }

private:
    // The first point sets the box; later points extend it.
    void ExtendBox(Vector2 const& point, bool first);

    Vector2 m_Points[kMaxPoints];
    std::int32_t m_iCount;
    Fixed m_MinX;
    Fixed m_MinY;
    Fixed m_MaxX;
    Fixed m_MaxY;
};

}  // namespace ka
