// The view of a 2D scene: a centre in world units (virtual pixels, y down) that
// pans towards a target, follows a tracked position, adds a separately moving
// shift and a horizontal shake, is clamped to the level's extents and becomes
// the translation from world to screen. The most recently constructed camera
// is the current one. Main thread only.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

struct CameraNotifier;

class Camera {
public:
    typedef FixedPoint<long, 16u> Fixed;

    // The camera that debug drawing goes through: the last one constructed,
    // null once it is destroyed. Owners may set it to one of theirs.
    static Camera* s_pCurrentCamera;

    // At the origin, view size from screen 0 (0 x 0 without a screen manager);
    // becomes the current camera.
    Camera();
    virtual ~Camera();
    Camera(Camera const&) = delete;
    Camera& operator=(Camera const&) = delete;

    // The notifier is not owned; null stops the notifications.
    void SetCallback(CameraNotifier* notifier);

    // Pans to point from the next Update on, at a speed that follows the distance.
    void PanToPosition(Vector3 const& point);
    // Follows *position every frame until the next pan or snap; the vector must
    // stay valid meanwhile. Notifies 1.
    void TrackToPosition(Vector3 const* position);
    // Jumps to point; a pan or tracking cut short notifies 1.
    void SnapToPosition(Vector3 const& point);
    // Snaps to where the camera is heading (the pan target or the tracked vector).
    void Stop();

    // True when heading for the pan target and within 1.0 of it in x and y;
    // always false while tracking.
    bool IsDonePanning() const;
    // True when the shift is within 1.0 of the shift target in x and y.
    bool IsDoneShifting() const;

    // point kept inside the clamp extents (when clamping is on), so that the
    // view stays within them; the maximum extents include their last unit.
    Vector3 ClampPosition(Vector3 const& point) const;
    // ClampPosition(position + shift + shake).
    Vector3 GetAbsolutePosition() const;
    // point + the screen offset of the last Update, and back.
    Vector3 WorldToScreen(Vector3 const& point) const;
    Vector3 ScreenToWorld(Vector3 const& point) const;

    // Zoom target and step per Apply; the zoom does not change what is drawn.
    void Zoom(Fixed target, Fixed step);
    // Current and target zoom := 1.0.
    void ResetOffsets();

    // Moves the camera by one frame (the motion is per frame: ms is not used)
    // and recomputes the view rectangle and the screen offset.
    void Update(std::uint32_t ms);
    // Translates the current GL matrix by the screen offset, in whole pixels.
    void Apply();

    // The view's rectangle around the base position (without shift and shake).
    Rectangle GetScreenBoundaries() const;

    // Shakes sideways for frames frames, dying down every 4 frames; 0 stops a shake.
    void StartCameraShake(std::int32_t frames);
    // Clamping to the extents on or off, and the extents {min x, min y, max x, max y}.
    void UseClampExtents(bool clamp);
    void SetClampExtents(Rectangle const& extents);
    // Moves the shift towards target from the next Update on.
    void ShiftToPosition(Vector3 const& target);

    Vector3 const& GetPosition() const { return m_Position; }
    Vector3 const& GetShift() const { return m_Shift; }
    Vector3 const& GetShake() const { return m_Shake; }
    Vector3 const& GetScreenOffset() const { return m_ScreenOffset; }
    // left, top, right, bottom of the view as of the last Update.
    Rectangle GetViewRectangle() const;
    Rectangle const& GetClampExtents() const { return m_ClampExtents; }
    bool IsClamping() const { return m_bClamping; }
    bool IsPanning() const { return m_bPanning; }
    bool IsShifting() const { return m_bShifting; }
    std::int32_t GetShakeFrames() const { return m_iShakeFrames; }
    Fixed GetZoom() const { return m_Zoom; }
    Fixed GetViewWidth() const { return m_ViewWidth; }
    Fixed GetViewHeight() const { return m_ViewHeight; }

private:
    // With a notifier set: notification code := code, and its function is
    // called when the notifier has an object.
    void Notify(std::int32_t code);
    Vector3 PanVelocity() const;
    Vector3 ShiftVelocity() const;

    std::int32_t m_iPanDivisor[2];    // the larger divides the pan distance
    std::int32_t m_iShiftDivisor[2];  // the larger divides the shift distance
    CameraNotifier* m_pNotifier;      // not owned
    std::int32_t m_iNotificationCode;
    Vector3 m_Position;      // base centre of the view
    Vector3 m_ScreenOffset;  // added to a world point to get its screen point
    Fixed m_ViewWidth;
    Fixed m_ViewHeight;
    Vector3 m_PanTarget;
    Vector3 const* m_pTarget;  // the pan target, or a tracked vector of someone else's
    Vector3 m_Shake;
    std::int32_t m_iShakeFrames;
    Vector3 m_PanVelocity;
    Vector3 m_ShiftVelocity;
    Rectangle m_ClampExtents;
    Fixed m_ViewLeft;
    Fixed m_ViewTop;
    Fixed m_ViewRight;
    Fixed m_ViewBottom;
    Vector3 m_Shift;
    Vector3 m_ShiftTarget;
    Fixed m_Zoom;
    Fixed m_ZoomTarget;
    Fixed m_ZoomStep;
    Fixed m_MaxPanSpeed;
    Fixed m_MinPanSpeed;
    Fixed m_ArrivalDistance;
    bool m_bClamping;
    bool m_bPanning;
    bool m_bShifting;
};

}  // namespace ka
