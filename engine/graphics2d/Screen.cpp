/*
 * Holds one display's device size, its virtual coordinate rectangle and its orientation, and turns
 * device positions into virtual pixels for touch handling. The orientation is set directly, or by
 * accelerometer events while auto orientation is on; those events take only allowed orientations.
 * The orientation and the allowed set are stored atomically. Each touch sample passes through
 * UpdateTouchState, which maps it through the orientation and the virtual rectangle and keeps, for
 * each touch, press and release flags that last one sample.
 */
#include "engine/graphics2d/Screen.h"

#include "engine/core/Accelerometer.h"
#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/graphics2d/WholePixel.h"

#include <algorithm>
#include <cstring>

namespace ka {

namespace {

// Bits 0 to 3 are set, so orientations 0 to 3 are all allowed.
std::uint32_t const kAllOrientations = 0xF;
std::uint32_t const kOrientationEvent = 1;

// raw * numerator / denominator with a 64-bit product, rounded toward minus
// infinity like a 16.16 product; exact whenever the ratio is.
Fixed ScaleRaw(Fixed value, std::int64_t numerator, std::int64_t denominator)
{
    // The product is formed first in 64 bits: 320.0 has raw 0x1400000, and multiplying that by 240
    // would overflow 32 bits before the division by 320 brings it back to exactly 240.0.
    std::int64_t const product = static_cast<std::int64_t>(value.GetRaw()) * numerator;
    std::int64_t quotient = product / denominator;
    // C++ division truncates toward zero, so one is subtracted from an inexact negative quotient:
    // raw -7 times 1 over 2 gives -4, not -3.
    if ((product % denominator != 0) && ((product < 0) != (denominator < 0))) {
        quotient -= 1;
    }
    return Fixed::FromRaw(static_cast<std::int32_t>(quotient));
}

// The whole part of |value|.
std::uint32_t WholeMagnitude(Fixed value)
{
    std::int64_t const raw = value.GetRaw();
    // Negating in 64 bits keeps the most negative raw value from overflowing; -2.5 gives 2.
    return static_cast<std::uint32_t>((raw < 0 ? -raw : raw) >> 16);
}

// (value + 1.0) / 2, the halving an arithmetic shift.
Fixed HalfPlusHalf(Fixed value)
{
    // Maps a normalized coordinate to a fraction of a span: -1.0 gives 0, 0 gives 0.5 and 1.0
    // gives 1.0.
    return Fixed::FromRaw((value + Fixed(1)).GetRaw() >> 1);
}

}  // namespace

Screen::MultiTouchState::MultiTouchState(std::uint32_t touchId)
    : m_uTouchId(touchId),
      m_uTimeOfLastChange(0),
      m_uTapCount(0),
      m_bDown(false),
      m_bPressed(false),
      m_bReleased(false)
{
}

Screen::Screen() : Screen(0xFFFFFFFFu, 0, 0, 0, 0) {}

Screen::Screen(std::uint32_t id, std::uint16_t width, std::uint16_t height, std::uint16_t width2,
               std::uint16_t height2)
    : m_uId(id),
      m_uDeviceWidth(width),
      m_uDeviceHeight(height),
      m_uWidth2(width2),
      m_uHeight2(height2),
      m_VirtualRect(Fixed(0), Fixed(0), Fixed(width), Fixed(height)),
      m_uOrientation(0),
      m_uAllowedOrientations(kAllOrientations),
      m_bAutoOrientation(false)
{
    m_Touches.reserve(5);
}

Screen::~Screen()
{
    // The accelerometer must not call a screen that is gone.
    EnableAutoOrientation(false);
}

void Screen::Reset(std::uint32_t id, std::uint16_t width, std::uint16_t height, std::uint16_t width2,
                   std::uint16_t height2)
{
    m_uId = id;
    m_uDeviceWidth = width;
    m_uDeviceHeight = height;
    m_uWidth2 = width2;
    m_uHeight2 = height2;
    m_Touches.clear();
    m_VirtualRect = Rectangle(Fixed(0), Fixed(0), Fixed(width), Fixed(height));
    m_uOrientation.store(0);
    m_uAllowedOrientations.store(kAllOrientations);
    m_SavedUpdateInterval = Fixed();
    m_bAutoOrientation = false;
}

void Screen::OnEventOccurred(Accelerometer*, EventData const* data)
{
    // Only orientation events are taken; every other accelerometer event is ignored.
    if (data == nullptr || data->m_uType != kOrientationEvent) {
        return;
    }
    // The orientation record is an EventData followed by the orientation word.
    std::uint32_t orientation = 0;
    // memcpy reads the word without assuming anything about the alignment of the bytes after the
    // header.
    std::memcpy(&orientation, reinterpret_cast<unsigned char const*>(data) + sizeof(EventData), sizeof(orientation));
    // The orientation must be below kOrientationCount and its bit must be allowed; an allowed mask
    // of 0x3 takes orientations 0 and 1, and drops 2, whose bit is 4.
    if (orientation < kOrientationCount && (m_uAllowedOrientations.load() & (1u << orientation)) != 0) {
        m_uOrientation.store(orientation);
    }
}

void Screen::EnableAutoOrientation(bool on)
{
    Accelerometer* const accelerometer = Input::s_pInput != nullptr ? &Input::s_pInput->GetAccelerometer() : nullptr;
    // Whether the call turns auto orientation off or on again, the current registration is undone
    // first and the interval saved when it was turned on is restored.
    if (m_bAutoOrientation) {
        // Switched on again, the screen still listens once.
        if (accelerometer != nullptr) {
            accelerometer->RemoveListener(this);
            accelerometer->SetUpdateInterval(m_SavedUpdateInterval);
        }
        m_bAutoOrientation = false;
        if (!on) {
            return;
        }
    } else if (!on) {
        m_bAutoOrientation = false;
        return;
    }
    if (accelerometer == nullptr) {
        return;  // no input service yet: there is nothing to follow
    }
    // The interval is saved so that turning auto orientation off restores it.
    m_SavedUpdateInterval = accelerometer->GetUpdateInterval();
    accelerometer->AddListener(this);
    // An interval of 0 or above 1.0 is replaced by 1.0; a smaller nonzero interval is kept.
    if (m_SavedUpdateInterval == Fixed(0) || m_SavedUpdateInterval > Fixed(1)) {
        accelerometer->SetUpdateInterval(Fixed(1));
    }
    m_bAutoOrientation = true;
}

std::uint32_t Screen::GetVirtualWidth() const
{
    // Only the whole part of the width counts: 319.75 wide gives 319.
    return WholeMagnitude(m_VirtualRect.right - m_VirtualRect.left);
}

std::uint32_t Screen::GetVirtualHeight() const
{
    return WholeMagnitude(m_VirtualRect.bottom - m_VirtualRect.top);
}

void Screen::SetOrientation(std::uint32_t orientation)
{
    // Out-of-range values are ignored; unlike the accelerometer path, this does not check the
    // allowed set.
    if (orientation < kOrientationCount) {
        m_uOrientation.store(orientation);
    }
}

void Screen::GetVirtualPixelMapping(Rectangle& out) const
{
    out = m_VirtualRect;
    std::uint32_t const orientation = GetOrientation();
    // Only orientations 1 and 2 swap the sides; 0 and 3 keep the rectangle as it is.
    if (orientation != 1 && orientation != 2) {
        return;
    }
    std::int64_t const height = GetVirtualHeight();
    std::int64_t const width = GetVirtualWidth();
    // A zero side would make ScaleRaw divide by zero.
    if (height == 0 || width == 0) {
        return;
    }
    // Scaled by H / W and W / H with the product taken first, so that the
    // sides swap exactly (320 x 240 gives 240 x 320, not 239.99 x 319.99).
    out.left = ScaleRaw(out.left, height, width);
    out.right = ScaleRaw(out.right, height, width);
    out.top = ScaleRaw(out.top, width, height);
    out.bottom = ScaleRaw(out.bottom, width, height);
}

FixedPoint<long, 16u> Screen::GetVirtualPixelLeft() const
{
    Rectangle mapping;
    GetVirtualPixelMapping(mapping);
    return mapping.left;
}

FixedPoint<long, 16u> Screen::GetVirtualPixelTop() const
{
    Rectangle mapping;
    GetVirtualPixelMapping(mapping);
    return mapping.top;
}

Vector2 Screen::GetDevicePixelFromVirtualPixel(Fixed x, Fixed y) const
{
    Fixed const spanX = m_VirtualRect.right - m_VirtualRect.left;
    Fixed const spanY = m_VirtualRect.bottom - m_VirtualRect.top;
    // An empty virtual rectangle would mean dividing by zero, so the zero vector is returned.
    if (spanX == Fixed(0) || spanY == Fixed(0)) {
        return Vector2();
    }
    // (x - left) / span is the fraction across the rectangle: virtual 160 on 0..320 is 0.5, which
    // is 320 on a 640-wide device before WholePixel.
    return Vector2(WholePixel(((x - m_VirtualRect.left) / spanX) * Fixed(m_uDeviceWidth)),
                   WholePixel(((y - m_VirtualRect.top) / spanY) * Fixed(m_uDeviceHeight)));
}

Vector2 Screen::GetVirtualPixelFromDevicePixel(Fixed x, Fixed y) const
{
    // Halving uses integer division, so a 480-wide device gives 240 and a 1-wide device gives 0,
    // which takes the early return.
    int const halfWidth = m_uDeviceWidth / 2;
    int const halfHeight = m_uDeviceHeight / 2;
    if (halfWidth == 0 || halfHeight == 0) {
        return Vector2();
    }
    Fixed const half = Fixed::FromRaw(0x8000);
    // The half pixel samples each pixel's centre: x 0 on a 480-wide device gives (0.5 - 240) /
    // 240, just above -1. The y axis is flipped, so the top row comes out near +1.
    Fixed const normalizedX = (x + half - Fixed(halfWidth)) / Fixed(halfWidth);
    Fixed const normalizedY = (Fixed(halfHeight) - half - y) / Fixed(halfHeight);
    return GetVirtualPixelFromDeviceNormalizedPixel(normalizedX, normalizedY);
}

Vector2 Screen::GetVirtualPixelFromDeviceNormalizedPixel(Fixed x, Fixed y) const
{
    Fixed turnedX = x;
    Fixed turnedY = y;
    // The normalized point is turned by the orientation: 1 and 2 give quarter turns in opposite
    // directions, and 3 gives a half turn.
    switch (GetOrientation()) {
    case 1:
        turnedX = -y;
        turnedY = x;
        break;
    case 2:
        turnedX = y;
        turnedY = -x;
        break;
    case 3:
        turnedX = -x;
        turnedY = -y;
        break;
    default:
        break;
    }
    Rectangle mapping;
    GetVirtualPixelMapping(mapping);
    // x from -1 to 1 runs from left to right. y is inverted, so +1 gives HalfPlusHalf 1.0, a
    // factor of 0, and the top edge.
    return Vector2(WholePixel(mapping.left + (mapping.right - mapping.left) * HalfPlusHalf(turnedX)),
                   WholePixel(mapping.top + (mapping.bottom - mapping.top) * (Fixed(1) - HalfPlusHalf(turnedY))));
}

void Screen::UpdateTouchState(TouchStateData const& sample)
{
    // A release stays visible exactly until the next sample.
    m_Touches.erase(std::remove_if(m_Touches.begin(), m_Touches.end(),
                                   [](MultiTouchState const& touch) { return touch.m_bReleased; }),
                    m_Touches.end());

    // The touch is found by id. A new id starts in the up state, so its first down sample counts
    // as a press.
    MultiTouchState* state = nullptr;
    for (MultiTouchState& touch : m_Touches) {
        if (touch.m_uTouchId == sample.m_uTouchId) {
            state = &touch;
            break;
        }
    }
    if (state == nullptr) {
        m_Touches.push_back(MultiTouchState(sample.m_uTouchId));
        // The pointer is taken after push_back, so the reallocation that push may cause cannot
        // leave it dangling.
        state = &m_Touches.back();
    }

    // Press and release are edges against the previous down state; a sample that repeats the
    // previous state sets neither flag.
    state->m_bReleased = !sample.m_bDown && state->m_bDown;
    state->m_bPressed = sample.m_bDown && !state->m_bDown;
    state->m_bDown = sample.m_bDown;
    state->m_uTapCount = sample.m_uTapCount;
    state->m_pressure = sample.m_pressure;

    Vector2 const point = GetVirtualPixelFromDeviceNormalizedPixel(sample.m_x, sample.m_y);
    std::uint32_t const now = GameHost::GetFrameTime();
    // A press sample also matches the down branch, so it sets both the press and held positions. A
    // release sets only the release and last positions. An up sample for a touch that was already
    // up changes no position and no time.
    if (state->m_bPressed) {
        state->m_pressPosition = point;
        state->m_lastPosition = point;
        state->m_uTimeOfLastChange = now;
    }
    if (state->m_bDown) {
        state->m_heldPosition = point;
        state->m_lastPosition = point;
        state->m_uTimeOfLastChange = now;
    }
    if (state->m_bReleased) {
        state->m_releasePosition = point;
        state->m_lastPosition = point;
        state->m_uTimeOfLastChange = now;
    }
}

void Screen::ResetTouchState()
{
    m_Touches.clear();
}

bool Screen::WasTouchDoubleTap() const
{
    // Only the first touch kept is checked, which is the oldest because remove_if keeps the order,
    // and its tap count must be exactly 2.
    return !m_Touches.empty() && m_Touches.front().m_uTapCount == 2;
}

}  // namespace ka
