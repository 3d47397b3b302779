#include "engine/core/Path.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/GameHost.h"

#include <algorithm>
#include <istream>

namespace ka {

namespace {

typedef Path::Fixed Fixed;

// One 1/60-second tick of the frame clock in 16.16 seconds, rounded down.
Fixed::RawType const kTickSeconds = 1092;
// 1.1: the eased parameter runs from 0.05 to 1.05, not from 0 to 1.
Fixed::RawType const kEaseBase = 72089;
// Room reserved ahead for a record's points; a larger count still reads, it
// only grows the list as it goes, so a lying count cannot claim the memory.
std::int32_t const kMaxReserve = 4096;

bool ReadWhole(std::istream& in, Fixed& out)
{
    std::int32_t value = 0;
    if (!(in >> value)) {
        return false;
    }
    out = Fixed(value);
    return true;
}

}  // namespace

bool Path::Initialise(std::istream& in)
{
    std::int32_t count = 0;
    if (!(in >> count) || count < 0) {
        AutomationPrintf("Path: bad point count\n");
        return false;
    }
    m_Points.reserve(m_Points.size() + static_cast<std::size_t>(std::min(count, kMaxReserve)));
    for (std::int32_t i = 0; i < count; ++i) {
        SplinePoint point;
        if (!ReadWhole(in, point.m_Position.x) || !ReadWhole(in, point.m_Position.y) ||
            !ReadWhole(in, point.m_Direction.x) || !ReadWhole(in, point.m_Direction.y) ||
            !ReadWhole(in, point.m_Value) || !ReadWhole(in, point.m_ArcLength)) {
            AutomationPrintf("Path: point %d of %d cut short\n", i, count);
            return false;
        }
        m_Points.push_back(point);
    }

    std::int32_t triggers = 0;
    if (!(in >> triggers) || triggers < 0) {
        AutomationPrintf("Path: bad trigger count\n");
        return false;
    }
    for (std::int32_t i = 0; i < triggers; ++i) {
        Trigger trigger;
        if (!ReadWhole(in, trigger.m_Place) || !(in >> trigger.m_uValue)) {
            AutomationPrintf("Path: trigger %d of %d cut short\n", i, triggers);
            return false;
        }
        m_Triggers.push_back(trigger);
    }
    return true;
}

Fixed Path::GetArcLength() const
{
    return m_Points.empty() ? Fixed() : m_Points.back().m_ArcLength;
}

void Path::Interpolate(Fixed t, Vector2& position, Vector2& direction, Fixed& value, Fixed& arcLength)
{
    if (m_Points.empty()) {
        position = Vector2();
        direction = Vector2();
        value = Fixed();
        arcLength = Fixed();
        return;
    }
    Fixed const length = GetArcLength();
    Fixed const s = t * length;
    CheckTiggers(s);

    SplinePoint const* point = nullptr;
    if (s <= Fixed()) {
        point = &m_Points.front();
    } else if (s >= length) {
        point = &m_Points.back();
    }
    if (point != nullptr) {
        position = point->m_Position;
        direction = point->m_Direction;
        value = point->m_Value;
        arcLength = point->m_ArcLength;
        return;
    }

    // Here 0 < s < length, so the path has at least two points and length is not 0.
    std::size_t low = 0;
    std::size_t high = m_Points.size() - 1;
    while (high - low > 1) {
        std::size_t const middle = low + (high - low) / 2;
        if (m_Points[middle].m_ArcLength <= s) {
            low = middle;
        } else {
            high = middle;
        }
    }
    SplinePoint const& a = m_Points[low];
    SplinePoint const& b = m_Points[high];
    Fixed const span = b.m_ArcLength - a.m_ArcLength;
    // Arc lengths that decrease (a broken file) would divide by zero or less.
    Fixed u = span > Fixed() ? (s - a.m_ArcLength) / span : Fixed();
    u += Fixed(1) / length;

    position = a.m_Position + (b.m_Position - a.m_Position) * u;
    direction = a.m_Direction + (b.m_Direction - a.m_Direction) * u;
    value = a.m_Value + (b.m_Value - a.m_Value) * u;
    arcLength = a.m_ArcLength + (b.m_ArcLength - a.m_ArcLength) * u;
}

Vector2 Path::Interpolate(Fixed t)
{
    Vector2 position;
    Vector2 direction;
    Fixed value;
    Fixed arcLength;
    Interpolate(t, position, direction, value, arcLength);
    return position;
}

Fixed Path::GetParameterAtConstantSpeed(Fixed a, Fixed b) const
{
    Fixed const length = GetArcLength();
    if (length == Fixed()) {
        return Fixed();
    }
    std::uint32_t const step = GameHost::GetFrameStep();
    Fixed const frameSeconds = Fixed::FromRaw(static_cast<Fixed::RawType>(step) * kTickSeconds);
    return ((a * b) / frameSeconds) / length;
}

Fixed Path::GetParameterWithEaseInOut(Fixed a, Fixed b) const
{
    Fixed const t = GetParameterAtConstantSpeed(a, b);
    Fixed const difference = Fixed::FromRaw(kEaseBase) - cos(t * Fixed(180));
    return Fixed::FromRaw(difference.GetRaw() >> 1);
}

Fixed Path::GetParameterWithSuddenInOut(Fixed a, Fixed b) const
{
    return Fixed(2) * GetParameterAtConstantSpeed(a, b) - GetParameterWithEaseInOut(a, b);
}

void Path::CheckTiggers(Fixed)
{
    // No trigger has an action yet: nothing fires and no listener hears of it.
}

}  // namespace ka
