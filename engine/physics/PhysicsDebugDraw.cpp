/*
 * Turns packed colours into vectors and hands debug lines and points to the debug overlay through
 * the current camera, then to the optional recorders. The two sinks are file-level state, replaced
 * together by SetPhysicsDebugSinks.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/DebugOverlay.h"

namespace ka {

namespace {

// Both sinks are null until SetPhysicsDebugSinks installs recorders, and null again after it is
// passed null.
PhysicsDebugLineSink s_pLineSink = nullptr;
PhysicsDebugPointSink s_pPointSink = nullptr;

Vector3::Scalar ColourByte(std::uint32_t colour, unsigned int shift)
{
    // With 0xFF336699, shift 24 takes 0xFF, giving 255 / 255 = 1.0, and shift 8 takes 0x66 = 102,
    // giving 102 / 255 = 0.4.
    return Vector3::Scalar(static_cast<int>((colour >> shift) & 0xFFu)) / Vector3::Scalar(255);
}

}  // namespace

Vector3 PhysicsDebugColour(std::uint32_t colour)
{
    return Vector3(ColourByte(colour, 24u), ColourByte(colour, 16u), ColourByte(colour, 8u));
}

void PhysicsDebugLine(Vector3 const& from, Vector3 const& to, Vector3 const& colour)
{
    DebugOverlay::AddLine(false, from, to, Camera::s_pCurrentCamera, colour, 1);
    if (s_pLineSink != nullptr) {
        s_pLineSink(from, to, colour);
    }
}

void PhysicsDebugPoint(Vector3 const& at, Vector3 const& colour)
{
    DebugOverlay::AddPoint(false, at, Camera::s_pCurrentCamera, colour, 1);
    if (s_pPointSink != nullptr) {
        s_pPointSink(at, colour);
    }
}

void SetPhysicsDebugSinks(PhysicsDebugLineSink lineSink, PhysicsDebugPointSink pointSink)
{
    s_pLineSink = lineSink;
    s_pPointSink = pointSink;
}

}  // namespace ka
