// How engine values print in test failures.
#pragma once

#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"

#include <iosfwd>

namespace ka {
// (x, y)
void PrintTo(Vector2 const& v, std::ostream* out);
// {left, top, right, bottom}
void PrintTo(Rectangle const& r, std::ostream* out);
}  // namespace ka
