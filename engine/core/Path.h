// A 2D path of sample points read from a level file, each with its arc length
// from the start, followed by a parameter from 0 to 1 over the whole length.
// The triggers a level lists are kept but never fire.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <iosfwd>
#include <list>
#include <vector>

namespace ka {

// Filled once by Initialise, then only queried (no allocation per query).
// Main thread only.
class Path : public EventSource<Path> {
public:
    typedef FixedPoint<long, 16u> Fixed;

    struct SplinePoint {
        Vector2 m_Position;
        Vector2 m_Direction;
        Fixed m_Value;
        Fixed m_ArcLength;  // distance from the path's first point; never decreases
    };

    struct Trigger {
        Fixed m_Place;  // a whole number of units along the path
        std::uint32_t m_uValue;
    };

    Path() = default;
    virtual ~Path() = default;

    // Appends the points and triggers of one path record: a point count, six
    // whole numbers per point (position x, y, direction x, y, value, arc
    // length), a trigger count and two numbers per trigger. A record that is
    // cut short or has a negative count stops the reading with a debug line
    // and gives false; what was read whole is kept.
    bool Initialise(std::istream& in);

    // The arc length of the last point; 0 for a path without points.
    Fixed GetArcLength() const;

    // The sample at the share t of the arc length (clamped to the ends). Inside
    // the path the fraction within the segment is raised by 1 / length, so the
    // result lies a little ahead along the path. A path without points gives zeros.
    void Interpolate(Fixed t, Vector2& position, Vector2& direction, Fixed& value, Fixed& arcLength);
    Vector2 Interpolate(Fixed t);

    // The parameter reached after a seconds at b units per frame, the frame
    // lasting the frame clock's frame step times 1092 raw seconds. 0 for a
    // path of length 0.
    Fixed GetParameterAtConstantSpeed(Fixed a, Fixed b) const;
    // (1.1 - cos(t * 180 degrees)) / 2 of the constant-speed parameter t: eased
    // in and out, running from 0.05 to 1.05.
    Fixed GetParameterWithEaseInOut(Fixed a, Fixed b) const;
    // Twice the constant-speed parameter minus the eased one: fast at both ends
    // and slow in the middle, from -0.05 to 0.95.
    Fixed GetParameterWithSuddenInOut(Fixed a, Fixed b) const;

    // Looks at the triggers and does nothing else: no trigger fires.
    void CheckTiggers(Fixed place);

    std::vector<SplinePoint> const& GetPoints() const { return m_Points; }
    std::list<Trigger> const& GetTriggers() const { return m_Triggers; }

private:
    std::vector<SplinePoint> m_Points;
    std::list<Trigger> m_Triggers;
};

}  // namespace ka
