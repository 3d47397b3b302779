/*
 * Walks a drawn stroke segment by segment and stamps the brush at every pixel of each segment.
 * Each stamp takes its scale, alpha, rotation, frame and colour from one parameter block apiece.
 * The setters only fill a block and choose its mode. Each Get call evaluates the block at the
 * current position along the stroke, which DrawSegment moves pixel by pixel in time or distance,
 * so random, looping and interval modes move on once per call. BeginBrushing must come before
 * UpdateBrushOnStroke, which draws one segment per call and waits for more points until the stroke
 * ends; subclasses draw the stamp in DrawBrush.
 */
#include "framework/app/Brush.h"

#include "engine/core/Vector2.h"
#include "framework/app/Color.h"

#include <algorithm>
#include <cstdlib>

namespace kafw {

namespace {

using ka::Fixed;

Fixed const kRadiansToDegrees = Fixed::FromRaw(0x394BBF);  // 57.2958
Fixed const kFullTurn(360);

}  // namespace

Brush::Brush()
    : m_uMeasure(0),
      m_bDrawOnExitRect(false),
      m_bDone(false),
      m_uSegmentIndex(0),
      m_bStrokeEndSeen(false),
      m_CurrentPoint(),
      m_NextPoint(),
      m_StrokeTotals()
{
    Init();
}

Brush::~Brush() = default;

void Brush::Init()
{
    // Only the modes are cleared; values, limits and counts stay from the last setter, and each
    // setter overwrites just the fields its mode reads.
    for (BrushParameter& block : m_Parameters) {
        block.mode = BrushParameter::kOff;
    }
    // Measure 0 walks parameters by time, any other value by distance.
    m_uMeasure = 0;
    m_TaperIn = Fixed(0);
    m_TaperInReciprocal = Fixed(0);
    m_TaperOut = Fixed(0);
    m_TaperOutReciprocal = Fixed(0);
    m_bDrawOnExitRect = false;
}

void Brush::Reset()
{
    // Base state first, then the subclass drops what it holds.
    Init();
    ResetImpl();
}

// --- Setters -------------------------------------------------------------------

void Brush::SetScale(Fixed scale)
{
    m_Parameters[kScale].mode = BrushParameter::kConstant;
    m_Parameters[kScale].value = scale;
}

void Brush::SetAlpha(Fixed alpha)
{
    m_Parameters[kAlpha].mode = BrushParameter::kConstant;
    m_Parameters[kAlpha].value = alpha;
}

void Brush::SetRotation(Fixed degrees)
{
    m_Parameters[kRotation].mode = BrushParameter::kConstant;
    m_Parameters[kRotation].value = degrees;
}

void Brush::SetFrame(std::uint16_t frame)
{
    m_Parameters[kFrame].mode = BrushParameter::kConstant;
    // Frames are kept as Fixed so every mode shares one evaluation; GetFrame turns them back into
    // 16 bits.
    m_Parameters[kFrame].value = Fixed(frame);
}

void Brush::SetColor(ka::Vector3 const& rgb)
{
    m_Parameters[kColour].mode = BrushParameter::kConstant;
    m_Parameters[kColour].baseColour = rgb;
}

void Brush::SetRandomScale(Fixed minimum, Fixed maximum, std::uint16_t count)
{
    BrushParameter& block = m_Parameters[kScale];
    block.mode = BrushParameter::kRandom;
    block.minimum = minimum;
    block.maximum = maximum;
    // A count of 0 or 1 pins the result to minimum; n gives n evenly spaced values from minimum to
    // maximum.
    block.count = Fixed(count);
}

void Brush::SetRandomRotation(Fixed minimum, Fixed maximum, std::uint16_t count)
{
    BrushParameter& block = m_Parameters[kRotation];
    block.mode = BrushParameter::kRandom;
    block.minimum = minimum;
    block.maximum = maximum;
    block.count = Fixed(count);
}

void Brush::SetRandomFrame(std::uint16_t minimum, std::uint16_t maximum, std::uint16_t count)
{
    BrushParameter& block = m_Parameters[kFrame];
    block.mode = BrushParameter::kRandom;
    block.minimum = Fixed(minimum);
    block.maximum = Fixed(maximum);
    block.count = Fixed(count);
}

void Brush::SetRandomColor(ka::Vector3 const& minimum, ka::Vector3 const& maximum, std::uint16_t count)
{
    BrushParameter& block = m_Parameters[kColour];
    block.mode = BrushParameter::kRandom;
    block.minColour = minimum;
    block.maxColour = maximum;
    block.count = Fixed(count);
}

void Brush::SetRandomHue(ka::Vector3 const& hsv, Fixed minHue, Fixed maxHue, std::uint16_t count)
{
    BrushParameter& block = m_Parameters[kColour];
    block.mode = BrushParameter::kRandomHue;
    // The hue is drawn afresh per stamp into baseColour.x; saturation and value come from hsv.y
    // and hsv.z.
    block.baseColour = hsv;
    block.minimum = minHue;
    block.maximum = maxHue;
    block.count = Fixed(count);
}

void Brush::SetTaperedScale(Fixed start, Fixed full, Fixed end)
{
    BrushParameter& block = m_Parameters[kScale];
    block.mode = BrushParameter::kTapered;
    // The taper lengths live in m_TaperIn and m_TaperOut; these three are the values at the
    // stroke's start, along its middle and at its end.
    block.taperStart = start;
    block.taperFull = full;
    block.taperEnd = end;
}

void Brush::SetTaperedAlpha(Fixed start, Fixed full, Fixed end)
{
    BrushParameter& block = m_Parameters[kAlpha];
    block.mode = BrushParameter::kTapered;
    block.taperStart = start;
    block.taperFull = full;
    block.taperEnd = end;
}

void Brush::SetLoopingFrames(std::uint16_t first, std::uint16_t last, std::uint16_t step)
{
    BrushParameter& block = m_Parameters[kFrame];
    block.mode = BrushParameter::kLooping;
    block.minimum = Fixed(first);
    block.maximum = Fixed(last);
    block.count = Fixed(step);
    // Starts at first, but Evaluate advances before returning, so the first stamp shows first plus
    // step.
    block.value = Fixed(first);
}

void Brush::SetLoopingRainbow(ka::Vector3 const& hsv, Fixed step)
{
    BrushParameter& block = m_Parameters[kColour];
    block.mode = BrushParameter::kLooping;
    block.baseColour = hsv;
    block.minimum = Fixed(0);
    // Hue runs a full turn, from 0 to 360, advancing by step at each stamp.
    block.maximum = kFullTurn;
    block.count = step;
    block.value = Fixed(0);
}

void Brush::SetSigmaFrames(Fixed interval, std::uint16_t first, std::uint16_t last, std::uint16_t step)
{
    BrushParameter& block = m_Parameters[kFrame];
    // Like looping frames, but the frame advances only once the position has moved by interval
    // since the last advance.
    block.mode = BrushParameter::kInterval;
    block.interval = interval;
    block.minimum = Fixed(first);
    block.maximum = Fixed(last);
    block.count = Fixed(step);
    block.value = Fixed(first);
}

void Brush::SetSigmaRainbow(ka::Vector3 const& hsv, Fixed interval, Fixed startHue, Fixed endHue, Fixed step)
{
    BrushParameter& block = m_Parameters[kColour];
    block.mode = BrushParameter::kInterval;
    block.baseColour = hsv;
    block.interval = interval;
    block.minimum = startHue;
    block.maximum = endHue;
    block.count = step;
    block.value = startHue;
}

void Brush::SetStrokeDirectionRotation(Fixed interval)
{
    BrushParameter& block = m_Parameters[kRotation];
    // Rotation follows the segment's heading, re-read once per interval of position.
    block.mode = BrushParameter::kDirection;
    block.interval = interval;
}

void Brush::SetDrawOnExitRectMode(bool on)
{
    m_bDrawOnExitRect = on;
}

// --- Evaluation ------------------------------------------------------------------

Fixed Brush::Position() const
{
    return m_uMeasure == 0 ? m_TimePosition : m_DistancePosition;
}

Fixed Brush::EvaluateRandom(BrushParameter const& block, Fixed minimum, Fixed maximum) const
{
    std::int32_t const count = block.count.ToInt();
    if (count < 2) {
        return minimum;
    }
    // Picks one of count evenly spaced values: minimum 1, maximum 2 and count 3 give 1, 1.5 or 2
    // for r of 0, 1 or 2.
    std::int32_t const r = std::rand() % count;
    return minimum + (maximum - minimum) * Fixed(r) / Fixed(count - 1);
}

Fixed Brush::EvaluateTapered(BrushParameter const& block) const
{
    Fixed const p = Position();
    // Once the stroke's end is known, positions past the taper in are measured against the
    // taper-out span at the stroke's end.
    if (m_bStrokeEndSeen && p >= m_TaperIn) {
        if (m_TaperOut == Fixed(0)) {
            return block.taperFull;
        }
        Fixed const total = m_uMeasure == 0 ? m_StrokeTotals.duration : m_StrokeTotals.length;
        // d is how far p lies into the final taper-out span: total 100, taper out 20 and p 90 give
        // d 10, a value halfway from full to end.
        Fixed const d = p - (total - m_TaperOut);
        if (d <= Fixed(0)) {
            return block.taperFull;
        }
        if (d > m_TaperOut) {
            return block.taperEnd;
        }
        return block.taperFull + (block.taperEnd - block.taperFull) * (d * m_TaperOutReciprocal);
    }
    // With no taper in, the value is full from the first stamp.
    if (m_TaperIn == Fixed(0)) {
        return block.taperFull;
    }
    if (p <= Fixed(0)) {
        return block.taperStart;
    }
    if (p > m_TaperIn) {
        return block.taperFull;
    }
    // A taper in of 10 and p of 5 give a value halfway from start to full.
    return block.taperStart + (block.taperFull - block.taperStart) * (m_TaperInReciprocal * p);
}

void Brush::Advance(BrushParameter& block, Fixed& value)
{
    // A step past either limit wraps by its overshoot. Hue 350 plus 30 over 0 to 360 gives 20, and
    // 10 minus 30 gives 340.
    Fixed const v = value + block.count;
    if (v > block.maximum) {
        value = v - block.maximum + block.minimum;
    } else if (v < block.minimum) {
        value = block.maximum - (block.minimum - v);
    } else {
        value = v;
    }
}

bool Brush::IntervalPassed(BrushParameter& block) const
{
    Fixed const p = Position();
    // A time position of 0, as at a stroke's first pixel, restarts the count with the accumulator
    // full, so that pixel passes at once.
    if (m_TimePosition == Fixed(0)) {
        block.lastPosition = Fixed(0);
        block.accumulator = block.interval;
    }
    // The remainder carries over. With interval 10 and positions stepping by 4, passes come at 0,
    // 12 and 20.
    block.accumulator += p - block.lastPosition;
    block.lastPosition = p;
    if (block.accumulator < block.interval) {
        return false;
    }
    block.accumulator -= block.interval;
    return true;
}

ka::Vector3& Brush::RainbowColour(BrushParameter& block)
{
    // The hue comes from value, and saturation and value from the base colour. The result lives in
    // m_Colour, so the returned reference changes with the next colour.
    ka::Vector3 hsv(block.value, block.baseColour.y, block.baseColour.z);
    color::hsv_to_rgb(hsv, m_Colour);
    return m_Colour;
}

Fixed Brush::Evaluate(BrushParameter& block)
{
    switch (block.mode) {
    case BrushParameter::kRandom:
        return EvaluateRandom(block, block.minimum, block.maximum);
    case BrushParameter::kTapered:
        return EvaluateTapered(block);
    case BrushParameter::kLooping:
        Advance(block, block.value);
        return block.value;
    case BrushParameter::kInterval:
        if (IntervalPassed(block)) {
            Advance(block, block.value);
        }
        return block.value;
    case BrushParameter::kDirection:
        if (IntervalPassed(block)) {
            // The heading is taken from the segment's start point to its end point, not from the
            // pixel being stamped; segments under one unit long keep the last angle.
            ka::Vector2 const d(m_NextPoint.position.x - m_CurrentPoint.position.x,
                                m_NextPoint.position.y - m_CurrentPoint.position.y);
            if (d.magnitude() > Fixed(1)) {
                // y is negated and 90 taken off: a segment along +x gives -90 degrees, and one
                // along -y gives 0.
                block.value = ka::atan2(-d.y, d.x) * kRadiansToDegrees - Fixed(90);
            }
        }
        return block.value;
    default:
        // Constant returns the value set; off returns whatever value the block last held.
        return block.value;
    }
}

Fixed Brush::GetScale()
{
    return Evaluate(m_Parameters[kScale]);
}

Fixed Brush::GetAlpha()
{
    return Evaluate(m_Parameters[kAlpha]);
}

Fixed Brush::GetRotation()
{
    return Evaluate(m_Parameters[kRotation]);
}

std::uint16_t Brush::GetFrame()
{
    // The value is turned into an int by ToInt, then cut to 16 bits.
    return static_cast<std::uint16_t>(Evaluate(m_Parameters[kFrame]).ToInt());
}

ka::Vector3& Brush::GetColor()
{
    BrushParameter& block = m_Parameters[kColour];
    switch (block.mode) {
    case BrushParameter::kRandom: {
        // Each channel gets its own random draw, all with the same count.
        m_Colour = ka::Vector3(EvaluateRandom(block, block.minColour.x, block.maxColour.x),
                               EvaluateRandom(block, block.minColour.y, block.maxColour.y),
                               EvaluateRandom(block, block.minColour.z, block.maxColour.z));
        return m_Colour;
    }
    case BrushParameter::kRandomHue: {
        // The drawn hue is stored in baseColour.x, so it stays the hue until the next draw.
        block.baseColour.x = EvaluateRandom(block, block.minimum, block.maximum);
        ka::Vector3 hsv = block.baseColour;
        color::hsv_to_rgb(hsv, m_Colour);
        return m_Colour;
    }
    case BrushParameter::kLooping:
        Advance(block, block.value);
        return RainbowColour(block);
    case BrushParameter::kInterval:
        if (IntervalPassed(block)) {
            Advance(block, block.value);
            return RainbowColour(block);
        }
        // Between intervals, the colour made at the last advance is returned again.
        return m_Colour;
    default:
        return block.baseColour;
    }
}

// --- Walking a stroke ----------------------------------------------------------------

void Brush::Invalidate(ka::Rectangle const& rect)
{
    // A dirty rect of zero width or height counts as empty and is replaced outright rather than
    // joined.
    if (m_DirtyRect.right == m_DirtyRect.left || m_DirtyRect.bottom == m_DirtyRect.top) {
        m_DirtyRect = rect;
        return;
    }
    m_DirtyRect.left = std::min(m_DirtyRect.left, rect.left);
    m_DirtyRect.top = std::min(m_DirtyRect.top, rect.top);
    m_DirtyRect.right = std::max(m_DirtyRect.right, rect.right);
    m_DirtyRect.bottom = std::max(m_DirtyRect.bottom, rect.bottom);
}

void Brush::BeginBrushing()
{
    m_bDone = false;
    m_uSegmentIndex = 0;
    m_bStrokeEndSeen = false;
    // Totals stay zero until the stroke is seen to end.
    m_StrokeTotals = Stroke::Accumulation{Fixed(0), Fixed(0)};
    // A length of 0 means no taper at that end; its reciprocal stays 0.
    m_TaperInReciprocal = m_TaperIn != Fixed(0) ? Fixed(1) / m_TaperIn : Fixed(0);
    m_TaperOutReciprocal = m_TaperOut != Fixed(0) ? Fixed(1) / m_TaperOut : Fixed(0);
    BeginBrushingImpl();
}

void Brush::EndBrushing()
{
    m_bDone = true;
    m_uSegmentIndex = 0;
    EndBrushingImpl();
}

void Brush::UpdateBrushOnStroke(Stroke* stroke)
{
    // Once a stroke is finished, the brush stays done until BeginBrushing.
    if (m_bDone || stroke == nullptr) {
        return;
    }
    std::uint32_t const count = stroke->GetPointCount();
    // An ended stroke goes on to its last point, whose type ends the brush.
    if (count < 2 || (m_uSegmentIndex + 1u >= count && !stroke->IsStrokeEnded())) {
        return;
    }
    // Totals are read only at the first call that sees the end; from then on tapers can measure
    // the taper out.
    if (stroke->IsStrokeEnded() && !m_bStrokeEndSeen) {
        m_bStrokeEndSeen = true;
        stroke->GetStrokeSize(m_StrokeTotals);
    }
    if (m_uSegmentIndex >= count) {
        m_bDone = true;
        m_uSegmentIndex = 0;
        return;
    }
    stroke->GetStrokePoint(m_uSegmentIndex, m_CurrentPoint);
    // A point typed last, or the final point, has no segment after it, so the stroke is finished.
    if (m_CurrentPoint.type == Stroke::Point::kLast || m_uSegmentIndex + 1u >= count) {
        m_bDone = true;
        m_uSegmentIndex = 0;
        return;
    }
    stroke->GetStrokePoint(static_cast<std::uint16_t>(m_uSegmentIndex + 1u), m_NextPoint);

    // A taper that reaches the stroke's growing end is not known until it ends.
    if (!m_bStrokeEndSeen && m_TaperOut > Fixed(0)) {
        Stroke::Accumulation present;
        stroke->GetStrokeSize(present);
        Fixed const m = m_uMeasure != 0 ? m_CurrentPoint.accumulation.length : m_CurrentPoint.accumulation.duration;
        Fixed const total = m_uMeasure != 0 ? present.length : present.duration;
        // While the current point lies in the taper-out span of the stroke so far and past the
        // taper in, the call returns without advancing. The segment is tried again with more
        // points or once the stroke ends. With taper out 20, total 100 and m 85, it waits.
        if (total - m_TaperOut < m && m_TaperIn < m) {
            return;
        }
    }

    DrawSegment();

    ++m_uSegmentIndex;
    if (stroke->IsStrokeEnded() && m_uSegmentIndex == count) {
        m_bDone = true;
        m_uSegmentIndex = 0;
    } else {
        m_bDone = false;
    }
}

void Brush::DrawSegment()
{
    Fixed const separation = m_CurrentPoint.position.separation(m_NextPoint.position);
    Fixed lengthStep(0);
    Fixed timeStep = m_NextPoint.time - m_CurrentPoint.time;
    // Each pixel step adds one unit of length and the time delta divided by the separation: 10
    // units apart with a delta of 20 gives steps of 1 and 2. Under half a unit, length does not
    // advance.
    if (separation >= Fixed(0.5)) {
        lengthStep = Fixed(1);
        timeStep = timeStep / separation;
    }
    // Positions restart from the totals stored on the segment's first point.
    m_DistancePosition = m_CurrentPoint.accumulation.length;
    m_TimePosition = m_CurrentPoint.accumulation.duration;
    // The dirty rect covers just this segment; DrawBrush adds each stamp through Invalidate.
    m_DirtyRect = ka::Rectangle();

    // Bresenham's walk in 16-bit steps, as the device's screen coordinates are.
    std::int16_t x = static_cast<std::int16_t>(m_CurrentPoint.position.x.ToInt());
    std::int16_t y = static_cast<std::int16_t>(m_CurrentPoint.position.y.ToInt());
    std::int16_t const x1 = static_cast<std::int16_t>(m_NextPoint.position.x.ToInt());
    std::int16_t const y1 = static_cast<std::int16_t>(m_NextPoint.position.y.ToInt());
    std::int16_t const sx = x < x1 ? 1 : -1;
    std::int16_t const sy = y < y1 ? 1 : -1;
    std::int16_t const dx = static_cast<std::int16_t>(std::abs(x1 - x));
    std::int16_t const dy = static_cast<std::int16_t>(std::abs(y1 - y));
    std::int16_t err = static_cast<std::int16_t>(dx - dy);
    // When measuring by distance, a segment that stays on one pixel draws nothing; when measuring
    // by time it still stamps once.
    if (m_uMeasure == 1 && x == x1 && y == y1) {
        return;
    }
    PushBrushContext();
    for (;;) {
        Fixed const px(static_cast<std::int32_t>(x));
        Fixed const py(static_cast<std::int32_t>(y));
        // Each segment starts on the previous segment's end pixel, which is stamped again unless
        // exit-rect mode skips pixels inside the last stamp's exit rect.
        bool const inExit = m_ExitRect.left <= px && px <= m_ExitRect.right && m_ExitRect.top <= py &&
                            py <= m_ExitRect.bottom;
        if (!(m_bDrawOnExitRect && inExit)) {
            DrawBrush(px, py);
        }
        if (x == x1 && y == y1) {
            break;
        }
        // err holds the balance between dx and dy, so each step moves in x, y or both and the loop
        // stops exactly on the end pixel.
        std::int16_t const e2 = static_cast<std::int16_t>(2 * err);
        if (e2 > -dy) {
            err = static_cast<std::int16_t>(err - dy);
            x = static_cast<std::int16_t>(x + sx);
        }
        if (e2 < dx) {
            err = static_cast<std::int16_t>(err + dx);
            y = static_cast<std::int16_t>(y + sy);
        }
        // Advanced after each step so the next stamp's parameters see the new position.
        m_DistancePosition += lengthStep;
        m_TimePosition += timeStep;
    }
    PopBrushContext();
}

}  // namespace kafw
