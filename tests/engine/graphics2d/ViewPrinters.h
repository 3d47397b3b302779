// How 3-D vectors and rectangles print in failures of the camera, overlay and fader tests.
#pragma once

#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"

#include <iosfwd>

namespace ka {
// (x, y, z)
void PrintTo(Vector3 const& v, std::ostream* out);
// {left, top, right, bottom}
void PrintTo(Rectangle const& r, std::ostream* out);
}  // namespace ka
