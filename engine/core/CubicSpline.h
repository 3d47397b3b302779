// A cubic curve through 3D control points, open or closed, with tangents from
// the neighbouring points, sampled by a parameter whose whole part picks the
// segment, and a debug drawing of curve, control points and tangents.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ka {

// Self-contained; nothing in the game samples it. Main thread only (Draw
// needs the GL context current).
class CubicSpline {
public:
    typedef FixedPoint<long, 16u> Fixed;

    // Segment i is P(u) = point + tangent u + c u^2 + d u^3 for 0 <= u < 1.
    struct Segment {
        Vector3 m_Point;
        Vector3 m_Tangent;
        Vector3 m_C;
        Vector3 m_D;
    };

    CubicSpline();
    ~CubicSpline() = default;
    CubicSpline(CubicSpline const&) = delete;
    CubicSpline& operator=(CubicSpline const&) = delete;

    // Builds the segments through n points (at least 2; fewer, or no points,
    // give a debug line and nothing). Does nothing while segments exist: Reset first.
    void Initialize(Vector3 const* points, std::uint32_t n, bool closed);
    // Drops the segments; point count and closed keep their values.
    void Reset();

    // The point at t: the whole part of t picks the segment (modulo the
    // segment count when closed), the fraction the place in it. t below 0 on
    // an open curve is taken as segment 0, a whole part past the last point as
    // the last point. No segments give zero.
    Vector3 GetSample(Fixed t) const;
    // The vertices Draw joins as the curve: with steps 0 one per control point,
    // otherwise steps + 1 per segment and one at the end.
    void GetCurveSamples(std::uint32_t steps, std::vector<Vector3>& out) const;
    // Debug drawing in the caller's GL state: the curve red, the control points
    // white, the tangents green. Nothing without segments.
    void Draw(std::uint32_t steps);

    std::uint32_t GetSegmentCount() const { return m_uSegmentCount; }
    std::uint32_t GetPointCount() const { return m_uPointCount; }
    bool IsClosed() const { return m_bClosed; }
    // Null without segments; otherwise point-count records.
    Segment const* GetSegments() const { return m_pSegments.get(); }

private:
    std::uint32_t m_uSegmentCount;  // point count - 1 when open, point count when closed
    std::uint32_t m_uPointCount;
    std::unique_ptr<Segment[]> m_pSegments;
    bool m_bClosed;
};

}  // namespace ka
