// A 16.16 quotient and tangent taken only where they are defined. A zero
// divisor here is degenerate set-up (a zero or straight angle, near equal to
// far, a zero-length vector); the 3D code then keeps the value it had instead
// of dividing.
#pragma once

#include "engine/core/FixedPoint.h"

namespace ka {

// quotient = dividend / divisor and true; false, quotient untouched, for a
// zero divisor.
inline bool SafeQuotient(FixedPoint<long, 16u> dividend, FixedPoint<long, 16u> divisor,
                         FixedPoint<long, 16u>& quotient)
{
    if (divisor.GetRaw() == 0) {
        return false;
    }
    quotient = dividend / divisor;
    return true;
}

// tangent = ka::tan(degrees) and true; false, tangent untouched, where the
// cosine is 0 (90 degrees and its odd multiples).
inline bool SafeTan(FixedPoint<long, 16u> degrees, FixedPoint<long, 16u>& tangent)
{
    if (ka::cos(degrees).GetRaw() == 0) {
        return false;
    }
    tangent = ka::tan(degrees);
    return true;
}

}  // namespace ka
