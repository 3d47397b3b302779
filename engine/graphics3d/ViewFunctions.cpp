/*
 * Angle helpers working from direction vectors, a look-at matrix builder and a GL perspective
 * setup, all in 16.16 fixed point.
 */
#include "engine/graphics3d/ViewFunctions.h"

#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/Screen.h"
#include "engine/graphics2d/Window.h"
#include "engine/graphics3d/SafeQuotient.h"

#include <GLES/gl.h>

namespace ka {

namespace {


Fixed Abs(Fixed value)
{
    return value < Fixed() ? -value : value;
}

Fixed ToDegrees(Fixed radians)
{
    return radians * Fixed::FromRaw(kRadiansToDegreesRaw);
}

Fixed Half(Fixed angle)
{
    // An arithmetic shift halves the raw value: a fov of 60 gives 30.
    return Fixed::FromRaw(angle.GetRaw() >> 1);
}

}  // namespace

Fixed GetVectorYaw(Vector3 const& v)
{
    Fixed yaw = ToDegrees(ka::atan2(v.x, v.z));
    if (yaw < Fixed()) {
        yaw += Fixed(360);
    }
    return yaw;
}

Fixed GetVectorPitch(Vector3 const& v)
{
    Vector3 w;
    if (Abs(v.z) >= Abs(v.x)) {
        // With x zeroed, v = (0, 1, 1) normalises to (0, 0.707, 0.707) and gives 45 degrees; Abs
        // makes the front and back halves alike.
        if (!Vector3(Fixed(), v.y, v.z).safeNormalize(w)) {
            return Fixed();
        }
        return ToDegrees(ka::atan2(w.y, Abs(w.z)));
    }
    if (!Vector3(v.x, v.y, Fixed()).safeNormalize(w)) {
        return Fixed();
    }
    return ToDegrees(ka::atan2(w.y, Abs(w.x)));
}

void CreateLookAtMatrix(Fixed* out, Vector3 const& eye, Vector3 const& target, Vector3 const& up)
{
    for (int i = 0; i < 16; ++i) {
        out[i] = Fixed();
    }
    out[15] = Fixed(1);
    Vector3 f;
    Vector3 s;
    // If f fails, s is not computed; either failure falls back to the identity.
    if (!(target - eye).safeNormalize(f) || !f.cross(up).safeNormalize(s)) {
        out[0] = out[5] = out[10] = Fixed(1);
        return;
    }
    Vector3 const u = s.cross(f);
    out[0] = s.x;
    out[4] = s.y;
    out[8] = s.z;
    out[1] = u.x;
    out[5] = u.y;
    out[9] = u.z;
    out[2] = -f.x;
    out[6] = -f.y;
    out[10] = -f.z;
}

void ApplyPerspectiveProjection(Window const* window, Fixed fov, Fixed near, Fixed far)
{
    if (window == nullptr) {
        return;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    Screen const* const screen = window->GetScreen();
    RotateForOrientation(screen != nullptr ? screen->GetOrientation() : 0u);

    Vector2 const size = window->GetSize();
    Fixed aspect;
    Fixed tangent;
    // SafeQuotient fails on a zero height and SafeTan at a half-angle of 90.
    if (SafeQuotient(size.x, size.y, aspect) && SafeTan(Half(fov), tangent)) {
        // A fov of 90 and near 1 give top 1; an aspect of 1.5 spans x from -1.5 to 1.5.
        Fixed const top = near * tangent;
        glFrustumx((-top * aspect).GetRaw(), (top * aspect).GetRaw(), (-top).GetRaw(), top.GetRaw(), near.GetRaw(),
                   far.GetRaw());
    }
    // Left in model-view mode whether or not the frustum was applied.
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace ka
