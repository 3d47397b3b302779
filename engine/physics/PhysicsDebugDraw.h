// Debug drawing of physics objects: the colour rule they share and the hand-over
// of their points and lines, in world units through the current 2D camera, to
// the debug overlay. Callers draw only while physics drawing is switched on.
#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

// 0xRRGGBBAA as the colour vector (RR, GG, BB), each byte b the 16.16 value
// b / 255 (0x80 gives raw 0x8080, 0xFF gives 1.0); AA is ignored.
Vector3 PhysicsDebugColour(std::uint32_t colour);

// One non-persistent line or point of size 1, through the current 2D camera.
void PhysicsDebugLine(Vector3 const& from, Vector3 const& to, Vector3 const& colour);
void PhysicsDebugPoint(Vector3 const& at, Vector3 const& colour);

// Where the lines and points go besides the debug overlay (which keeps them
// only while it exists): tests install recorders here; null drops them.
typedef void (*PhysicsDebugLineSink)(Vector3 const& from, Vector3 const& to, Vector3 const& colour);
typedef void (*PhysicsDebugPointSink)(Vector3 const& at, Vector3 const& colour);
void SetPhysicsDebugSinks(PhysicsDebugLineSink lineSink, PhysicsDebugPointSink pointSink);

}  // namespace ka
