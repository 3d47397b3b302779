// TileAnimation's geometry: named points and rectangles, raw and carried
// into world space through the placement (anchor, flips, scale, rotations,
// position), the reverse mapping, and the tests built on them: bounds and
// exact tile hit tests, overlap of two animations and the on-screen test.
#include "engine/graphics2d/TileAnimation.h"

#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimFrame.h"

#include <algorithm>
#include <functional>

namespace ka {

namespace {

typedef TileAnimation::Fixed Fixed;

Fixed One()
{
    return Fixed::FromRaw(Fixed::kOne);
}

// Edges count as inside.
bool Contains(Rectangle const& r, Vector2 const& p)
{
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

// Edges that touch count as overlapping.
bool Overlaps(Rectangle const& a, Rectangle const& b)
{
    return !(b.right < a.left || a.right < b.left || b.bottom < a.top || a.bottom < b.top);
}

// Turns r about the y axis, the x axis and the view (z) axis by degrees, in
// the sense the placement gives them; nothing for 0.
void TurnAboutY(Vector3& r, Fixed degrees)
{
    if (degrees != Fixed()) {
        Fixed const c = cos(degrees);
        Fixed const s = sin(degrees);
        Fixed const x = r.x;
        r.x = r.x * c + r.z * s;
        r.z = r.z * c - x * s;
    }
}

void TurnAboutX(Vector3& r, Fixed degrees)
{
    if (degrees != Fixed()) {
        Fixed const c = cos(degrees);
        Fixed const s = sin(degrees);
        Fixed const y = r.y;
        r.y = r.y * c - r.z * s;
        r.z = r.z * c + y * s;
    }
}

void TurnAboutZ(Vector3& r, Fixed degrees)
{
    if (degrees != Fixed()) {
        Fixed const c = cos(degrees);
        Fixed const s = sin(degrees);
        Fixed const x = r.x;
        r.x = r.x * c - r.y * s;
        r.y = r.y * c + x * s;
    }
}

// Where a sequence keeps its series of one kind, and a series its values.
struct PointKind {
    typedef PointSeries Series;
    typedef AnimFile::PointEntry Entry;
    static Series const* First(TileAnimData::SequenceData const& data) { return data.m_pPointSeries; }
    static std::uint8_t Count(AnimFile::SequenceEntry const& entry) { return entry.m_uPointSeriesCount; }
    static Entry const* Values(Series const& series) { return series.m_pPoints; }
};

struct RectKind {
    typedef RectSeries Series;
    typedef AnimFile::RectEntry Entry;
    static Series const* First(TileAnimData::SequenceData const& data) { return data.m_pRectSeries; }
    static std::uint8_t Count(AnimFile::SequenceEntry const& entry) { return entry.m_uRectSeriesCount; }
    static Entry const* Values(Series const& series) { return series.m_pRects; }
};

// A series carries no length of its own: the frame count is that of the
// sequence holding it (0 for a series of no sequence), and a frame past it
// would read the values of another series. The current sequence is tried
// first: nearly every query is about it.
template <typename Kind>
std::uint16_t FrameCountOf(TileAnimData const& data, std::uint16_t current, typename Kind::Series const* series)
{
    std::less<typename Kind::Series const*> const before;
    auto const holds = [&](std::uint32_t s) {
        typename Kind::Series const* const first = Kind::First(*data.GetSequenceData(s));
        return first != nullptr && !before(series, first) &&
               before(series, first + Kind::Count(*data.GetSequenceEntry(s)));
    };
    if (holds(current)) {
        return data.GetSequenceFrameCount(current);
    }
    for (std::uint32_t s = 0; s < data.GetNumSequences(); ++s) {
        if (s != current && holds(s)) {
            return data.GetSequenceFrameCount(static_cast<std::uint16_t>(s));
        }
    }
    return 0;
}

// The series' value on the frame, or null when the series is null, the frame
// lies past its sequence or the value is absent.
template <typename Kind>
typename Kind::Entry const* ValueOn(TileAnimData const& data, std::uint16_t current,
                                    typename Kind::Series const* series, int frame)
{
    if (series == nullptr || frame < 0 || frame >= FrameCountOf<Kind>(data, current, series)) {
        return nullptr;
    }
    typename Kind::Entry const& value = Kind::Values(*series)[frame];
    return AnimFile::IsNil(value) ? nullptr : &value;
}

}  // namespace

// ---- Selection -----------------------------------------------------------------

std::uint16_t TileAnimation::SelectSequence(std::uint32_t sequenceHash) const
{
    return sequenceHash == kCurrentSequence ? m_uCurrentSequenceIndex : m_pData->GetSequenceIndexByName(sequenceHash);
}

int TileAnimation::SelectFrame(int frame, std::uint16_t frameCount) const
{
    int const selected = frame < 0 ? m_uCurrentFrame : frame;
    return selected < frameCount ? selected : -1;
}

AnimFile::PointEntry const* TileAnimation::FindPoint(PointSeries const* series, int frame) const
{
    return ValueOn<PointKind>(*m_pData, m_uCurrentSequenceIndex, series, frame < 0 ? m_uCurrentFrame : frame);
}

AnimFile::RectEntry const* TileAnimation::FindRect(RectSeries const* series, int frame) const
{
    return ValueOn<RectKind>(*m_pData, m_uCurrentSequenceIndex, series, frame < 0 ? m_uCurrentFrame : frame);
}

// ---- Series --------------------------------------------------------------------

PointSeries const* TileAnimation::GetPointSeries(std::uint32_t pointHash, std::uint32_t sequenceHash) const
{
    return m_pData->GetPointSeries(SelectSequence(sequenceHash), pointHash);
}

bool TileAnimation::HasPointSeries(std::uint32_t pointHash, std::uint32_t sequenceHash) const
{
    return GetPointSeries(pointHash, sequenceHash) != nullptr;
}

RectSeries const* TileAnimation::GetRectSeries(std::uint32_t rectHash, std::uint32_t sequenceHash) const
{
    return m_pData->GetRectSeries(SelectSequence(sequenceHash), rectHash);
}

bool TileAnimation::HasRectSeries(std::uint32_t rectHash, std::uint32_t sequenceHash) const
{
    return GetRectSeries(rectHash, sequenceHash) != nullptr;
}

bool TileAnimation::HasPoint(std::uint32_t pointHash, int frame, std::uint32_t sequenceHash) const
{
    std::uint16_t const sequence = SelectSequence(sequenceHash);
    PointSeries const* const series = m_pData->GetPointSeries(sequence, pointHash);
    int const selected = SelectFrame(frame, m_pData->GetSequenceFrameCount(sequence));
    return series != nullptr && selected >= 0 && !AnimFile::IsNil(series->m_pPoints[selected]);
}

bool TileAnimation::HasRect(std::uint32_t rectHash, int frame, std::uint32_t sequenceHash) const
{
    std::uint16_t const sequence = SelectSequence(sequenceHash);
    RectSeries const* const series = m_pData->GetRectSeries(sequence, rectHash);
    int const selected = SelectFrame(frame, m_pData->GetSequenceFrameCount(sequence));
    // A rectangle of zero width counts as missing, whatever its height.
    return series != nullptr && selected >= 0 && series->m_pRects[selected].x0 != series->m_pRects[selected].x1;
}

// ---- Raw values ----------------------------------------------------------------

Vector3 TileAnimation::GetAnimationPoint(PointSeries const* series, int frame) const
{
    AnimFile::PointEntry const* const point = FindPoint(series, frame);
    return point != nullptr ? Vector3(Fixed(point->x), Fixed(point->y), Fixed()) : Vector3();
}

Rectangle TileAnimation::GetLocalRect(RectSeries const* series, int frame) const
{
    AnimFile::RectEntry const* const rect = FindRect(series, frame);
    return rect != nullptr ? Rectangle(Fixed(rect->x0), Fixed(rect->y0), Fixed(rect->x1), Fixed(rect->y1))
                           : Rectangle();
}

Rectangle TileAnimation::GetLocalRect(std::uint32_t rectHash, int frame, std::uint32_t sequenceHash) const
{
    return GetLocalRect(GetRectSeries(rectHash, sequenceHash), frame);
}

// ---- World values --------------------------------------------------------------

Vector3 TileAnimation::GetPoint(std::uint32_t pointHash, int frame, std::uint32_t sequenceHash) const
{
    return GetPoint(GetPointSeries(pointHash, sequenceHash), frame);
}

Vector3 TileAnimation::GetPoint(PointSeries const* series, int frame) const
{
    AnimFile::PointEntry const* const point = FindPoint(series, frame);
    if (point == nullptr) {
        return Vector3();
    }
    // Whichever frame the point comes from, the current frame's anchor places it.
    return VectorAnimationSpaceToWorld(Vector3(Fixed(point->x), Fixed(point->y), m_Position.z), -1);
}

Rectangle TileAnimation::GetRect(std::uint32_t rectHash, int frame, std::uint32_t sequenceHash) const
{
    return GetRect(GetRectSeries(rectHash, sequenceHash), frame);
}

Rectangle TileAnimation::GetRect(RectSeries const* series, int frame) const
{
    AnimFile::RectEntry const* const rect = FindRect(series, frame);
    if (rect == nullptr) {
        return Rectangle();
    }
    // Each corner with the anchor of the rectangle's own frame; under a
    // rotation the result is the box of the turned corners.
    int const selected = static_cast<int>(rect - series->m_pRects);
    Vector3 const anchor = GetAnimationPoint(m_pAnchorSeries, selected);
    Fixed const x0(rect->x0), y0(rect->y0), x1(rect->x1), y1(rect->y1);
    Vector3 const corners[4] = {
        MapToWorld(Vector3(x0, y0, Fixed()), anchor),
        MapToWorld(Vector3(x1, y0, Fixed()), anchor),
        MapToWorld(Vector3(x0, y1, Fixed()), anchor),
        MapToWorld(Vector3(x1, y1, Fixed()), anchor),
    };
    Rectangle bounds(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (Vector3 const& corner : corners) {
        bounds.left = std::min(bounds.left, corner.x);
        bounds.top = std::min(bounds.top, corner.y);
        bounds.right = std::max(bounds.right, corner.x);
        bounds.bottom = std::max(bounds.bottom, corner.y);
    }
    return bounds;
}

Rectangle TileAnimation::GetBounds() const
{
    return GetRect(kBoundsRect, -1, kCurrentSequence);
}

Rectangle TileAnimation::GetCellBoundingRect() const
{
    if (m_pBoundsSeries != nullptr) {
        return GetRect(m_pBoundsSeries, -1);
    }
    return Rectangle(m_Position.x, m_Position.y, m_Position.x + One(), m_Position.y + One());
}

// ---- Space mapping -------------------------------------------------------------

Vector3 TileAnimation::VectorAnimationSpaceToWorld(Vector3 const& v, int frame) const
{
    return MapToWorld(v, GetAnimationPoint(m_pAnchorSeries, frame));
}

Vector3 TileAnimation::MapToWorld(Vector3 const& v, Vector3 const& anchor) const
{
    Fixed const sx(static_cast<int>(m_iHFlipSign));
    Fixed const sy(static_cast<int>(m_iVFlipSign));
    Vector3 const offset(sx * anchor.x, sy * anchor.y, Fixed());

    Vector3 r(v.x * sx, v.y * sy, v.z);
    r -= offset;
    if (m_HScale != One()) {
        r.x *= m_HScale;
    }
    if (m_VScale != One()) {
        r.y *= m_VScale;
    }
    TurnAboutY(r, m_RotationY);
    TurnAboutX(r, m_RotationX);
    TurnAboutZ(r, -m_RotationZ);
    return r + offset + m_WorldPosition;
}

// Undoes the scale before the rotations, so it is the exact inverse of the
// forward mapping only when the scale is the same on both axes or nothing
// is turned.
Vector3 TileAnimation::VectorWorldSpaceToAnimation(Vector3 const& v, int frame) const
{
    Fixed const sx(static_cast<int>(m_iHFlipSign));
    Fixed const sy(static_cast<int>(m_iVFlipSign));
    Vector3 const anchor = GetAnimationPoint(m_pAnchorSeries, frame);
    Vector3 const offset(sx * anchor.x, sy * anchor.y, Fixed());

    Vector3 r = v - m_WorldPosition - offset;
    // A scale of 0 squeezes the picture onto one line: every point maps onto it.
    if (m_HScale == Fixed()) {
        r.x = Fixed();
    } else if (m_HScale != One()) {
        r.x /= m_HScale;
    }
    if (m_VScale == Fixed()) {
        r.y = Fixed();
    } else if (m_VScale != One()) {
        r.y /= m_VScale;
    }
    TurnAboutZ(r, m_RotationZ);
    TurnAboutX(r, -m_RotationX);
    TurnAboutY(r, -m_RotationY);
    r += offset;
    r.x *= sx;
    r.y *= sy;
    return r;
}

// ---- Tests ---------------------------------------------------------------------

bool TileAnimation::HitTestBounds(Vector2 const& point) const
{
    return Contains(GetBounds(), point);
}

bool TileAnimation::HitTestBounds(Vector2 const& point, std::uint32_t rectHash) const
{
    return Contains(GetRect(rectHash, -1, kCurrentSequence), point);
}

bool TileAnimation::HitTest(Vector2 const& point) const
{
    return IsPointInFrameTiles(&point);
}

// Against the tiles of the frame the holder loaded last (the frame drawn
// last), of every layer whether shown or not. Moves the holder's cursor,
// which the next draw resets.
bool TileAnimation::IsPointInFrameTiles(Vector2 const* point) const
{
    if (point == nullptr || m_pFrameHolder == nullptr || m_pFrameHolder->GetSequenceEntry() == nullptr) {
        return false;
    }
    Rectangle const bounds = GetBounds();
    if (bounds == Rectangle() || !Contains(bounds, *point)) {
        return false;
    }
    Vector3 const local = VectorWorldSpaceToAnimation(Vector3(point->x, point->y, Fixed()), -1);
    std::int32_t const qx = local.x.ToInt();
    std::int32_t const qy = local.y.ToInt();
    std::int32_t const w = m_pData->GetTileWidth();
    std::int32_t const h = m_pData->GetTileHeight();
    TileAnimFrame& holder = *m_pFrameHolder;
    for (holder.ResetCursor(); !holder.IsFrameDone(); holder.NextLayer()) {
        std::uint32_t const tiles = holder.GetLayerTileCount();
        for (std::uint32_t tile = 0; tile < tiles; ++tile) {
            TexFile::TilePosition const at = holder.GetTilePosition(tile);
            // Edges included: a tile's right and bottom edge belong to it too.
            if (at.x <= qx && qx <= at.x + w && at.y <= qy && qy <= at.y + h) {
                return true;
            }
        }
    }
    return false;
}

bool TileAnimation::IntersectsTileAnim(TileAnimation const& other) const
{
    return Overlaps(GetBounds(), other.GetBounds());
}

bool TileAnimation::IntersectsTileAnim(TileAnimation const& other, std::uint32_t rectHash) const
{
    return Overlaps(GetRect(rectHash, -1, kCurrentSequence), other.GetRect(rectHash, -1, kCurrentSequence));
}

bool TileAnimation::GetOverlap(TileAnimation const& other, Rectangle& out) const
{
    Rectangle const a = GetBounds();
    Rectangle const b = other.GetBounds();
    if (!Overlaps(a, b)) {
        out = Rectangle();
        return false;
    }
    out = Rectangle(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom));
    return true;
}

// Without bounds the animation is tested as the point (0, 0).
bool TileAnimation::IsOnScreen(Rectangle const& screen) const
{
    return Overlaps(GetBounds(), screen);
}

}  // namespace ka
