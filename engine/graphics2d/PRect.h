// An integer rectangle in background tiles, half-open: it holds the tiles
// left <= x < right and top <= y < bottom. Used for the scrolling
// background's resident region and the strips that enter and leave it.
#pragma once

#include <cstdint>

namespace ka {

struct PRect {
    bool IsEmpty() const { return left == right || top == bottom; }

    // When the two overlap: true, intersection set, and, unless the
    // intersection is this whole rectangle (counts 0), the two strips of each
    // rectangle outside it (counts 2). Otherwise false, counts 1, thisOutside1
    // = this and otherOutside1 = other. Outputs not named are left as they are.
    bool Intersect(PRect const& other, PRect& intersection, PRect& thisOutside1, PRect& thisOutside2,
                   PRect& otherOutside1, PRect& otherOutside2, int& thisCount, int& otherCount) const;
    // Two strips that cover rect minus inner without overlapping, for an inner
    // that shares a corner with rect (always so for two rectangles of one size):
    // strip1 the rows above inner (or below it), strip2 the columns beside it.
    static void FindOutsideRegions(PRect const& rect, PRect const& inner, PRect& strip1, PRect& strip2);
    // a.Intersect(b, ...) into zeroed scratch rectangles.
    static bool DoTest(PRect const& a, PRect const& b);
    // A self-check over a few fixed pairs; returns the last pair's result.
    static bool Test();

    friend bool operator==(PRect const& a, PRect const& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(PRect const& a, PRect const& b) { return !(a == b); }

    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

}  // namespace ka
