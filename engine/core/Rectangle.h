// An axis-aligned rectangle of 16.16 values: screen mappings, camera extents,
// animation bounds, on-screen tests, overlaps and text areas. A plain value
// type; nothing keeps left <= right or top <= bottom.
#pragma once

#include "engine/core/FixedPoint.h"

namespace ka {

struct Rectangle {
    typedef FixedPoint<long, 16u> Scalar;

    constexpr Rectangle() : left(), top(), right(), bottom() {}
    constexpr Rectangle(Scalar leftValue, Scalar topValue, Scalar rightValue, Scalar bottomValue)
        : left(leftValue), top(topValue), right(rightValue), bottom(bottomValue)
    {
    }

    friend bool operator==(Rectangle const& a, Rectangle const& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(Rectangle const& a, Rectangle const& b) { return !(a == b); }

    Scalar left;
    Scalar top;    // y grows downwards in virtual pixels
    Scalar right;
    Scalar bottom;
};

}  // namespace ka
