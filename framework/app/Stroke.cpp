/*
 * Records stylus samples into a point list. The first sample becomes point 0 at time zero. Each
 * later sample is kept only when both its time gap and its distance from the last kept point reach
 * the tolerances, and each kept point carries the running totals of length and duration.
 * BeginStroking clears the list and EndStroking retypes the final point.
 */
#include "framework/app/Stroke.h"

#include <limits>

namespace kafw {

namespace {

std::size_t const kInitialRoom = 300;

}  // namespace

Stroke::Stroke() : m_ElapsedTime(0), m_DistanceTolerance(0), m_TimeTolerance(0), m_bStrokeEnded(false)
{
    m_Points.reserve(kInitialRoom);
}

Stroke::~Stroke() = default;

void Stroke::SetStrokeSampleTolerances(ka::Fixed distance, ka::Fixed time)
{
    m_DistanceTolerance = distance;
    m_TimeTolerance = time;
}

void Stroke::BeginStroking()
{
    m_Points.clear();
    m_bStrokeEnded = false;
}

void Stroke::UpdateStroke(ka::Vector2& position, std::uint32_t milliseconds)
{
    if (m_Points.empty()) {
        // Time restarts at the first sample, and that call's milliseconds argument is ignored.
        m_ElapsedTime = ka::Fixed(0);
        m_Points.push_back(Point{Point::kFirst, position, ka::Fixed(0), Accumulation{ka::Fixed(0), ka::Fixed(0)}});
        return;
    }
    // Point indices are 16-bit; a stroke stops growing at the last one.
    if (m_Points.size() >= std::numeric_limits<std::uint16_t>::max()) {
        return;
    }
    // Milliseconds become seconds, e.g. 16 ms adds about 0.016. Time accumulates even for samples
    // rejected below, so a recorded gap spans every sample since the last kept point.
    m_ElapsedTime += ka::Fixed(static_cast<std::int32_t>(milliseconds)) / ka::Fixed(1000);
    Point const& last = m_Points.back();
    ka::Fixed const gap = m_ElapsedTime - last.time;
    ka::Fixed const distance = last.position.separation(position);
    // Either measure falling short rejects the sample; with both tolerances 0 every sample is
    // kept.
    if (gap < m_TimeTolerance || distance < m_DistanceTolerance) {
        return;
    }
    m_Points.push_back(Point{Point::kLater, position, m_ElapsedTime,
                             Accumulation{last.accumulation.length + distance, last.accumulation.duration + gap}});
}

void Stroke::EndStroking()
{
    if (!m_Points.empty()) {
        m_Points.back().type = Point::kLast;
    }
    m_bStrokeEnded = true;
}

void Stroke::GetStrokePoint(std::uint16_t index, Point& point) const
{
    if (index < m_Points.size()) {
        point = m_Points[index];
    }
}

void Stroke::GetStrokeSize(Accumulation& size) const
{
    size = m_Points.empty() ? Accumulation{ka::Fixed(0), ka::Fixed(0)} : m_Points.back().accumulation;
}

}  // namespace kafw
