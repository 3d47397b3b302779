// A stylus stroke as a list of sampled points: each with the time since the
// stroke began and the length and duration accumulated along it. Samples
// closer than the tolerances to the last point are not recorded.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <vector>

namespace kafw {

class Stroke {
public:
    struct Accumulation {
        ka::Fixed length;    // pixels along the stroke
        ka::Fixed duration;  // seconds, the sum of the recorded time gaps
    };

    struct Point {
        enum { kFirst = 0, kLater = 1, kLast = 2 };
        std::uint32_t type;
        ka::Vector2 position;
        ka::Fixed time;  // seconds since the first point
        Accumulation accumulation;
    };

    // No points (room for 300), tolerances 0.
    Stroke();
    virtual ~Stroke();

    // The smallest distance (pixels) and time gap (seconds) at which a new
    // point is recorded.
    void SetStrokeSampleTolerances(ka::Fixed distance, ka::Fixed time);
    void BeginStroking();
    // One stylus sample, milliseconds after the previous call.
    void UpdateStroke(ka::Vector2& position, std::uint32_t milliseconds);
    // Marks the last point, if any, as the stroke's end.
    void EndStroking();

    // Copies point index; a point that does not exist leaves point as it was.
    void GetStrokePoint(std::uint16_t index, Point& point) const;
    // The last point's accumulation; (0, 0) without points.
    void GetStrokeSize(Accumulation& size) const;
    std::uint16_t GetPointCount() const { return static_cast<std::uint16_t>(m_Points.size()); }
    bool IsStrokeEnded() const { return m_bStrokeEnded; }

private:
    ka::Fixed m_ElapsedTime;  // seconds since the first point
    ka::Fixed m_DistanceTolerance;
    ka::Fixed m_TimeTolerance;
    bool m_bStrokeEnded;
    std::vector<Point> m_Points;
};

}  // namespace kafw
