/*
 * Moves a 2D camera one frame at a time. Update derives a pan velocity towards the pan target or a
 * tracked vector, and a shift velocity towards the shift target. It adds them to the base position
 * and the shift, sets this frame's shake, then clamps the sum and turns it into the view rectangle
 * and the screen offset. Apply later steps the zoom and translates the GL matrix by that offset,
 * so Update must run before Apply within a frame.
 */
#include "engine/graphics2d/Camera.h"

#include "engine/graphics2d/CameraNotifier.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/WholePixel.h"

#include <GLES/gl.h>

#include <algorithm>

namespace ka {

namespace {

typedef Camera::Fixed Fixed;

const std::int32_t kPanDivisor = 24;
const std::int32_t kShiftDivisor = 128;

Fixed Half(Fixed value)
{
    // An arithmetic shift of the raw value, so odd negative raw values round towards minus
    // infinity: raw -3 gives -2.
    return Fixed::FromRaw(value.GetRaw() >> 1);
}

Fixed Abs(Fixed value)
{
    return value < Fixed() ? -value : value;
}

// Within 1.0 of each other in x and y; z is not compared.
bool CloseTo(Vector3 const& a, Vector3 const& b)
{
    return Abs(a.x - b.x) <= Fixed(1) && Abs(a.y - b.y) <= Fixed(1);
}

// d scaled to the length speed; dist is d's magnitude and not 0.
Vector3 Towards(Vector3 const& d, Fixed dist, Fixed speed)
{
    return (d / dist) * speed;
}

}  // namespace

Camera* Camera::s_pCurrentCamera = nullptr;

Camera::Camera()
    : m_iPanDivisor{kPanDivisor, kPanDivisor}
    , m_iShiftDivisor{kShiftDivisor, kShiftDivisor}
    , m_pNotifier(nullptr)
    , m_iNotificationCode(0)
    , m_Position()
    , m_ScreenOffset()
    , m_ViewWidth()
    , m_ViewHeight()
    , m_PanTarget()
    , m_pTarget(&m_PanTarget)
    , m_Shake()
    , m_iShakeFrames(0)
    , m_PanVelocity()
    , m_ShiftVelocity()
    , m_ClampExtents()
    , m_ViewLeft()
    , m_ViewTop()
    , m_ViewRight()
    , m_ViewBottom()
    , m_Shift()
    , m_ShiftTarget()
    , m_Zoom(1)
    , m_ZoomTarget(1)
    , m_ZoomStep(Fixed::FromRaw(0x2000))
    , m_MaxPanSpeed(32)
    , m_MinPanSpeed(16)
    , m_ArrivalDistance(16)
    , m_bClamping(false)
    , m_bPanning(false)
    , m_bShifting(false)
{
    ScreenManager const* const screen = ScreenManager::Get();
    if (screen != nullptr) {
        m_ViewWidth = Fixed(static_cast<std::int32_t>(screen->GetVirtualWidth()));
        m_ViewHeight = Fixed(static_cast<std::int32_t>(screen->GetVirtualHeight()));
    }
    m_ScreenOffset = Vector3(-Half(m_ViewWidth), -Half(m_ViewHeight), Fixed());
    s_pCurrentCamera = this;
}

Camera::~Camera()
{
    // Only the current camera clears the pointer, so destroying an older camera leaves a newer one
    // current.
    if (s_pCurrentCamera == this) {
        s_pCurrentCamera = nullptr;
    }
}

void Camera::SetCallback(CameraNotifier* notifier)
{
    m_pNotifier = notifier;
}

void Camera::Notify(std::int32_t code)
{
    if (m_pNotifier == nullptr) {
        return;
    }
    // The code is kept in a member because the function receives its address.
    m_iNotificationCode = code;
    if (m_pNotifier->m_pObject != nullptr && m_pNotifier->m_pFunction != nullptr) {
        m_pNotifier->m_pFunction(m_pNotifier->m_pObject, &m_iNotificationCode);
    }
}

void Camera::PanToPosition(Vector3 const& point)
{
    m_PanTarget = point;
    m_pTarget = &m_PanTarget;
    m_bPanning = true;
}

void Camera::TrackToPosition(Vector3 const* position)
{
    m_bPanning = true;
    Notify(1);
    // A null vector would be read every frame: stay with the pan target instead.
    m_pTarget = position != nullptr ? position : &m_PanTarget;
}

void Camera::SnapToPosition(Vector3 const& point)
{
    // point may be the pan target itself or a tracked vector: copy it first.
    Vector3 const destination = point;
    if (m_bPanning) {
        m_bPanning = false;
        Notify(1);
    }
    m_pTarget = &m_PanTarget;
    m_Position = destination;
    m_PanTarget = destination;
}

void Camera::Stop()
{
    SnapToPosition(*m_pTarget);
}

bool Camera::IsDonePanning() const
{
    return m_pTarget == &m_PanTarget && CloseTo(m_PanTarget, m_Position);
}

bool Camera::IsDoneShifting() const
{
    return CloseTo(m_ShiftTarget, m_Shift);
}

Vector3 Camera::ClampPosition(Vector3 const& point) const
{
    if (!m_bClamping) {
        return point;
    }
    Fixed const hw = Half(m_ViewWidth);
    Fixed const hh = Half(m_ViewHeight);
    Vector3 result = point;
    // Example with a view width of 320 (half 160) and extents left 0, right 999: x 100 becomes 160
    // and x 900 becomes 840, so the view spans 680 to 1000 and shows unit 999. When the view is
    // wider than the extents, the right-hand rule, applied second, wins.
    result.x = point.x - hw < m_ClampExtents.left ? m_ClampExtents.left + hw : point.x;
    if (point.x + hw > m_ClampExtents.right) {
        result.x = m_ClampExtents.right + Fixed(1) - hw;
    }
    result.y = point.y - hh < m_ClampExtents.top ? m_ClampExtents.top + hh : point.y;
    if (point.y + hh > m_ClampExtents.bottom) {
        result.y = m_ClampExtents.bottom + Fixed(1) - hh;
    }
    return result;
}

Vector3 Camera::GetAbsolutePosition() const
{
    return ClampPosition(m_Position + m_Shift + m_Shake);
}

Vector3 Camera::WorldToScreen(Vector3 const& point) const
{
    return point + m_ScreenOffset;
}

Vector3 Camera::ScreenToWorld(Vector3 const& point) const
{
    return point - m_ScreenOffset;
}

void Camera::Zoom(Fixed target, Fixed step)
{
    m_ZoomTarget = target;
    m_ZoomStep = step;
}

void Camera::ResetOffsets()
{
    m_Zoom = Fixed(1);
    m_ZoomTarget = Fixed(1);
}

Vector3 Camera::PanVelocity() const
{
    if (!m_bPanning || IsDonePanning()) {
        return Vector3();
    }
    Vector3 const d = *m_pTarget - m_Position;
    Fixed const dist = d.magnitude();
    if (dist == Fixed()) {
        return Vector3();
    }
    // Within the arrival distance the whole remaining distance is returned, so the camera lands on
    // the target this frame and Update reports arrival on the next.
    if (dist <= m_ArrivalDistance) {
        return d;
    }
    // Example with a divisor of 24: 960 away gives 40, capped to 32; 200 away gives about 8.3,
    // raised to 16.
    Fixed speed = dist / Fixed(std::max(m_iPanDivisor[0], m_iPanDivisor[1]));
    if (speed > m_MaxPanSpeed) {
        speed = m_MaxPanSpeed;
    } else if (speed < m_MinPanSpeed) {
        speed = m_MinPanSpeed;
    }
    return Towards(d, dist, speed);
}

Vector3 Camera::ShiftVelocity() const
{
    if (!m_bShifting || IsDoneShifting()) {
        return Vector3();
    }
    Vector3 const d = m_ShiftTarget - m_Shift;
    Fixed const dist = d.magnitude();
    if (dist == Fixed()) {
        return Vector3();
    }
    // Under 2.0 the shift lands exactly. Beyond that, the speed is the distance over 128 but at
    // least 3: 640 away moves 5, and 100 away moves 3.
    if (dist < Fixed(2)) {
        return d;
    }
    Fixed const rate = dist / Fixed(std::max(m_iShiftDivisor[0], m_iShiftDivisor[1]));
    return Towards(d, dist, std::max(rate, Fixed(3)));
}

void Camera::Update(std::uint32_t)
{
    m_PanVelocity = PanVelocity();
    m_ShiftVelocity = ShiftVelocity();

    // m_bPanning is cleared before the snap, so SnapToPosition sends no code 1 and only the
    // arrival code 0 goes out.
    if (m_bPanning && IsDonePanning()) {
        m_bPanning = false;
        SnapToPosition(*m_pTarget);
        Notify(0);
    }
    if (m_bShifting && IsDoneShifting()) {
        m_bShifting = false;
        m_Shift = m_ShiftTarget;
    }
    m_Position += m_PanVelocity;
    m_Shift += m_ShiftVelocity;

    if (m_iShakeFrames < 1) {
        m_Shake = Vector3();
    } else {
        // Example for 30 frames: min(30, 24) / 4 = 6, and the even count gives +6. Then 29 gives
        // -6, and the sign alternates. From 23 frames down the amount shrinks to 5, 4 and so on,
        // and the last three frames give 0.
        std::int32_t const amount = std::min(m_iShakeFrames, std::int32_t(24)) / 4;
        std::int32_t const side = (m_iShakeFrames & 1) != 0 ? -1 : 1;
        m_Shake = Vector3(Fixed(side * amount), Fixed(), Fixed());
        --m_iShakeFrames;
    }

    Vector3 const centre = ClampPosition(m_Position + m_Shift + m_Shake);
    m_ViewLeft = centre.x - Half(m_ViewWidth);
    m_ViewTop = centre.y - Half(m_ViewHeight);
    m_ViewRight = m_ViewLeft + m_ViewWidth;
    m_ViewBottom = m_ViewTop + m_ViewHeight;
    // Example with a 320 × 240 view centred at (500, 300): left is 340 and top is 180, so the
    // offset (-340, -180) maps that corner to screen (0, 0).
    m_ScreenOffset = Vector3(-m_ViewLeft, -m_ViewTop, centre.z);
}

void Camera::Apply()
{
    if (m_Zoom < m_ZoomTarget) {
        // The zoom moves one step per Apply without overshooting: going from 1.0 to 1.5 by 0.125
        // takes 4 calls.
        m_Zoom = std::min(m_Zoom + m_ZoomStep, m_ZoomTarget);
    } else if (m_Zoom > m_ZoomTarget) {
        m_Zoom = std::max(m_Zoom - m_ZoomStep, m_ZoomTarget);
    }
    // After Update, -m_ScreenOffset is the view's top-left corner. WholePixel therefore works on
    // that corner in world units, and the result is negated back into a translation.
    glTranslatex(-WholePixel(-m_ScreenOffset.x).GetRaw(), -WholePixel(-m_ScreenOffset.y).GetRaw(),
                 m_ScreenOffset.z.GetRaw());
}

Rectangle Camera::GetScreenBoundaries() const
{
    // Uses the base position, so unlike GetViewRectangle this ignores shift, shake and clamping.
    Fixed const left = m_Position.x - Half(m_ViewWidth);
    Fixed const top = m_Position.y - Half(m_ViewHeight);
    return Rectangle(left, top, left + m_ViewWidth, top + m_ViewHeight);
}

void Camera::StartCameraShake(std::int32_t frames)
{
    m_iShakeFrames = frames;
}

void Camera::UseClampExtents(bool clamp)
{
    m_bClamping = clamp;
}

void Camera::SetClampExtents(Rectangle const& extents)
{
    m_ClampExtents = extents;
}

void Camera::ShiftToPosition(Vector3 const& target)
{
    m_ShiftTarget = target;
    m_bShifting = true;
}

Rectangle Camera::GetViewRectangle() const
{
    return Rectangle(m_ViewLeft, m_ViewTop, m_ViewRight, m_ViewBottom);
}

}  // namespace ka
