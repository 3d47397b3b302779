/*
 * Builds and evaluates a piecewise cubic through control points. Initialize fills one record per
 * point with the point, a tangent from its neighbours and two higher coefficients. GetSample picks
 * a record by the whole part of the parameter and evaluates that record's polynomial at the
 * fraction. GetCurveSamples and Draw are built on GetSample, and the records stay fixed until
 * Reset.
 */
#include "engine/core/CubicSpline.h"

#include "engine/core/AutomationPrintf.h"

#include <GLES/gl.h>

#include <type_traits>

namespace ka {

namespace {

typedef CubicSpline::Fixed Fixed;

// GL reads the control points straight out of the records, three 32-bit
// words at the start of each.
static_assert(sizeof(Vector3) == 3 * sizeof(GLfixed), "a Vector3 is three GL_FIXED words");
static_assert(std::is_standard_layout<CubicSpline::Segment>::value, "segments are read by GL");

void AppendFixed(std::vector<GLfixed>& out, Vector3 const& v)
{
    out.push_back(v.x.GetRaw());
    out.push_back(v.y.GetRaw());
    out.push_back(v.z.GetRaw());
}

}  // namespace

CubicSpline::CubicSpline() : m_uSegmentCount(0), m_uPointCount(0), m_bClosed(false) {}

void CubicSpline::Initialize(Vector3 const* points, std::uint32_t n, bool closed)
{
    if (m_pSegments) {
        return;
    }
    if (points == nullptr || n < 2) {
        AutomationPrintf("CubicSpline: %u control points, at least 2 needed\n", points != nullptr ? n : 0u);
        return;
    }
    m_uPointCount = n;
    m_bClosed = closed;
    m_uSegmentCount = closed ? n : n - 1;
    // There are n records even on an open curve, where the last one holds the end point and its
    // tangent. The value-initialising new leaves that record's C and D zero, because the
    // coefficient loop stops before it.
    m_pSegments.reset(new Segment[n]());
    Segment* const segments = m_pSegments.get();
    for (std::uint32_t i = 0; i < n; ++i) {
        segments[i].m_Point = points[i];
    }

    Fixed const three(3);
    for (std::uint32_t i = 0; i < n; ++i) {
        // An open end uses its own index in place of the missing neighbour: for points 0, 3 and 6
        // on one axis the tangents are 1, 2 and 1.
        std::uint32_t previous = i > 0 ? i - 1 : (closed ? n - 1 : 0);
        std::uint32_t next = i + 1 < n ? i + 1 : (closed ? 0 : n - 1);
        segments[i].m_Tangent = (points[next] - points[previous]) / three;
    }

    for (std::uint32_t i = 0; i < m_uSegmentCount; ++i) {
        std::uint32_t const j = (closed && i + 1 == m_uSegmentCount) ? 0 : i + 1;
        Vector3 const& p0 = segments[i].m_Point;
        Vector3 const& p1 = segments[j].m_Point;
        Vector3 const& m0 = segments[i].m_Tangent;
        Vector3 const& m1 = segments[j].m_Tangent;
        // These are Hermite coefficients, which give P(1) = p1 and P'(1) = m1, so neighbouring
        // segments meet in position and slope. In the example, segment 0 gets c = 5 and d = -3,
        // and 0 + 1 + 5 - 3 = 3.
        segments[i].m_C = (p1 - p0) * three - m0 * Fixed(2) - m1;
        segments[i].m_D = (p0 - p1) * Fixed(2) + m0 + m1;
    }
}

void CubicSpline::Reset()
{
    m_pSegments.reset();
    m_uSegmentCount = 0;
}

Vector3 CubicSpline::GetSample(Fixed t) const
{
    if (!m_pSegments) {
        return Vector3();
    }
    // The arithmetic shift floors, so t = -0.25 gives whole -1 and u 0.75.
    Fixed::RawType const whole = t.GetRaw() >> 16;
    Fixed const u = t - Fixed(whole);
    std::uint32_t index = 0;
    if (m_bClosed) {
        index = static_cast<std::uint32_t>(whole) % m_uSegmentCount;
    } else if (whole >= 0) {
        // The last record is the end point with its tangent; nothing lies beyond it.
        std::uint32_t const last = m_uPointCount - 1;
        // With 3 open points, any whole of 2 or more reads record 2, whose zero C and D give a
        // straight line along the end tangent.
        index = static_cast<std::uint32_t>(whole) < last ? static_cast<std::uint32_t>(whole) : last;
    }
    Segment const& s = m_pSegments[index];
    Vector3 result = s.m_Point + s.m_Tangent * u;
    result += (s.m_C * u) * u;
    result += ((s.m_D * u) * u) * u;
    return result;
}

void CubicSpline::GetCurveSamples(std::uint32_t steps, std::vector<Vector3>& out) const
{
    out.clear();
    if (!m_pSegments) {
        return;
    }
    if (steps == 0) {
        for (std::uint32_t i = 0; i < m_uPointCount; ++i) {
            out.push_back(GetSample(Fixed(i)));
        }
        return;
    }
    out.reserve(static_cast<std::size_t>(m_uSegmentCount) * (steps + 1) + 1);
    for (std::uint32_t s = 0; s < m_uSegmentCount; ++s) {
        for (std::uint32_t k = 0; k <= steps; ++k) {
            // u = k / (steps + 1), so steps 3 gives 0, 0.25, 0.5 and 0.75; u = 1 falls to the next
            // segment's first vertex.
            out.push_back(GetSample(Fixed(s) + Fixed(k) / Fixed(steps + 1)));
        }
    }
    // On an open curve, whole n - 1 reads the last record at u = 0, which is the end point. On a
    // closed curve, n modulo n is 0, so the loop closes at point 0.
    out.push_back(GetSample(Fixed(m_uSegmentCount)));
}

void CubicSpline::Draw(std::uint32_t steps)
{
    if (!m_pSegments) {
        return;
    }
    GLfixed const one = Fixed(1).GetRaw();

    std::vector<Vector3> samples;
    GetCurveSamples(steps, samples);
    std::vector<GLfixed> curve;
    curve.reserve(samples.size() * 3);
    for (Vector3 const& sample : samples) {
        AppendFixed(curve, sample);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, curve.data());
    glLineWidthx(Fixed(2).GetRaw());
    glColor4x(one, 0, 0, one);
    glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(samples.size()));

    // The point opens each record, so a stride of one record walks the points.
    glVertexPointer(3, GL_FIXED, sizeof(Segment), &m_pSegments[0].m_Point);
    glPointSizex(Fixed(4).GetRaw());
    glColor4x(one, one, one, one);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(m_uPointCount));

    std::vector<GLfixed> tangents;
    tangents.reserve(static_cast<std::size_t>(m_uPointCount) * 6);
    for (std::uint32_t i = 0; i < m_uPointCount; ++i) {
        // Each tangent is drawn as a line from point - tangent to point + tangent, two vertices
        // per point.
        AppendFixed(tangents, m_pSegments[i].m_Point - m_pSegments[i].m_Tangent);
        AppendFixed(tangents, m_pSegments[i].m_Point + m_pSegments[i].m_Tangent);
    }
    glVertexPointer(3, GL_FIXED, 0, tangents.data());
    glColor4x(0, one, 0, one);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(2 * m_uPointCount));
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace ka
