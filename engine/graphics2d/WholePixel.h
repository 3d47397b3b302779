// Whole-pixel rounding of 16.16 values, used by the screen's pixel conversions
// and the camera's view translation.
#pragma once

#include "engine/core/FixedPoint.h"

namespace ka {

// A non-negative value loses its fraction. A negative value becomes the next
// whole number below it (strictly below, so -2.0 gives -3.0), and one less
// again when its fraction bits are 0x8000 or more: -0.5 gives -2.0, -1.25
// gives -3.0, -1.75 gives -2.0. Drawing code relies on these exact results.
FixedPoint<long, 16u> WholePixel(FixedPoint<long, 16u> value);

}  // namespace ka
