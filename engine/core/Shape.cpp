/*
 * Holds a polygon of at most kMaxPoints fixed-point points built point by point, along with an
 * axis-aligned box that contains them. AddPoint drops points too close to the last one.
 * IsPointInShape rejects against the box first, then counts edge crossings to the left of the
 * point. Union keeps each shape's points that lie outside the other. Draw hands the points to
 * OpenGL ES as GL_FIXED pairs.
 */
#include "engine/core/Shape.h"

#include <GLES/gl.h>

#include <vector>

namespace ka {

static_assert(sizeof(Vector2) == 2 * sizeof(GLfixed), "the points go to GL as two GL_FIXED words each");

// This is the minimum gap on an axis between consecutive added points.
Shape::Fixed Shape::s_TouchPointSeparation = Shape::Fixed::FromRaw(0x30000);

namespace {

Shape::Fixed Difference(Shape::Fixed a, Shape::Fixed b)
{
    // The larger minus the smaller, so the gap is never negative.
    return a > b ? a - b : b - a;
}

}  // namespace

Shape::Shape() : m_Points(), m_iCount(0), m_MinX(), m_MinY(), m_MaxX(), m_MaxY() {}

void Shape::ExtendBox(Vector2 const& point, bool first)
{
    if (first) {
        // The first point resets the box to itself, so it starts with no old extents.
        m_MinX = m_MaxX = point.x;
        m_MinY = m_MaxY = point.y;
        return;
    }
    if (point.x < m_MinX) {
        m_MinX = point.x;
    }
    if (point.x > m_MaxX) {
        m_MaxX = point.x;
    }
    if (point.y < m_MinY) {
        m_MinY = point.y;
    }
    if (point.y > m_MaxY) {
        m_MaxY = point.y;
    }
}

void Shape::AddPoint(Vector2 const& point)
{
    // Once the shape is full, later points are dropped.
    if (m_iCount >= kMaxPoints) {
        return;
    }
    if (m_iCount > 0) {
        Vector2 const& last = m_Points[m_iCount - 1];
        // A point is dropped only when it is close on both axes. Being far enough on either axis
        // keeps it.
        if (Difference(last.x, point.x) < s_TouchPointSeparation &&
            Difference(last.y, point.y) < s_TouchPointSeparation) {
            return;
        }
    }
    ExtendBox(point, m_iCount == 0);
    m_Points[m_iCount++] = point;
}

void Shape::Move(Vector2 const& from, Vector2 const& to)
{
    Vector2 const offset = to - from;
    for (std::int32_t i = 0; i < m_iCount; ++i) {
        m_Points[i] += offset;
        // ExtendBox with first false only widens, so the box covers the moved points and keeps its
        // old extents.
        ExtendBox(m_Points[i], false);
    }
}

bool Shape::IsPointInShape(Vector2 const& point) const
{
    // The box test rejects cheaply, and an empty shape contains nothing.
    if (m_iCount <= 0 || point.x < m_MinX || point.x > m_MaxX || point.y < m_MinY || point.y > m_MaxY) {
        return false;
    }
    bool inside = false;
    for (std::int32_t i = 0; i < m_iCount; ++i) {
        Vector2 const& a = m_Points[i];
        // The last edge joins the last point back to the first, closing the polygon.
        Vector2 const& b = m_Points[i + 1 < m_iCount ? i + 1 : 0];
        // An edge counts when the point's row is above one end and not above
        // the other, so a horizontal edge never divides by zero.
        if ((point.y <= a.y && point.y <= b.y) || (point.y > a.y && point.y > b.y)) {
            continue;
        }
        // For example, a=(0,0), b=(4,4) and point y=2 give t=0.5 and a crossing at x=2. With point
        // x=3 the crossing lies to its left and flips inside.
        Fixed const t = (point.y - a.y) / (b.y - a.y);
        Fixed const x = a.x + (b.x - a.x) * t;
        // An odd number of crossings to the left means the point is inside.
        if (x < point.x) {
            inside = !inside;
        }
    }
    return inside;
}

void Shape::Union(Shape& other)
{
    std::vector<Vector2> kept;
    kept.reserve(static_cast<std::size_t>(m_iCount + other.m_iCount));
    for (std::int32_t i = 0; i < m_iCount; ++i) {
        // This shape's points are kept only when the other shape does not contain them.
        if (!other.IsPointInShape(m_Points[i])) {
            kept.push_back(m_Points[i]);
        }
    }
    // Tested against this shape before any of its points change.
    for (std::int32_t i = 0; i < other.m_iCount; ++i) {
        if (!IsPointInShape(other.m_Points[i])) {
            kept.push_back(other.m_Points[i]);
        }
    }
    // Cutting at the end drops the other shape's points before this shape's.
    if (kept.size() > static_cast<std::size_t>(kMaxPoints)) {
        kept.resize(kMaxPoints);
    }
    // Only this shape changes. The other keeps its points.
    m_iCount = static_cast<std::int32_t>(kept.size());
    for (std::int32_t i = 0; i < m_iCount; ++i) {
        m_Points[i] = kept[static_cast<std::size_t>(i)];
        ExtendBox(m_Points[i], false);
    }
}

void Shape::Draw()
{
    // Fewer than two points draw nothing.
    if (m_iCount < 2) {
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    // The point array goes to OpenGL as it is, and the vertex array state stays enabled
    // afterwards.
    glVertexPointer(2, GL_FIXED, 0, &m_Points[0]);
    glDrawArrays(GL_LINE_LOOP, 0, m_iCount);
}

}  // namespace ka
