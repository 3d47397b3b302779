/*
 * Splits two tile rectangles into their common part and the strips each one has outside it.
 * Intersect first tests for overlap and computes the intersection, then calls FindOutsideRegions
 * once for each rectangle. DoTest and Test run Intersect over fixed pairs and keep only the last
 * result.
 */
#include "engine/graphics2d/PRect.h"

#include <algorithm>

namespace ka {

bool PRect::Intersect(PRect const& other, PRect& intersection, PRect& thisOutside1, PRect& thisOutside2,
                      PRect& otherOutside1, PRect& otherOutside2, int& thisCount, int& otherCount) const
{
    // The comparisons are strict because the rectangles are half-open: {0,0,10,10} and
    // {10,0,20,10} only touch, so they do not overlap.
    bool const overlap = left < other.right && top < other.bottom && right > other.left && bottom > other.top;
    if (!overlap) {
        thisCount = 1;
        otherCount = 1;
        thisOutside1 = *this;
        otherOutside1 = other;
        return false;
    }
    // For {0,0,10,10} and {5,5,15,15}, this gives {5,5,10,10}.
    intersection = PRect{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                         std::min(bottom, other.bottom)};
    // Only this rectangle is compared with the intersection; in that case both counts become 0 and
    // no strip is written.
    if (intersection == *this) {
        thisCount = 0;
        otherCount = 0;
        return true;
    }
    FindOutsideRegions(*this, intersection, thisOutside1, thisOutside2);
    FindOutsideRegions(other, intersection, otherOutside1, otherOutside2);
    thisCount = 2;
    otherCount = 2;
    return true;
}

void PRect::FindOutsideRegions(PRect const& rect, PRect const& inner, PRect& strip1, PRect& strip2)
{
    // For rect {0,0,10,10} and inner {5,5,10,10}, rect.top 0 is less than 5, so strip1 is
    // {0,0,10,5}, the rows above inner.
    if (rect.top < inner.top) {
        strip1 = PRect{rect.left, rect.top, rect.right, inner.top};
    } else {
        strip1 = PRect{rect.left, inner.bottom, rect.right, rect.bottom};
    }
    strip2.top = rect.top;
    strip2.bottom = rect.bottom;
    // In the same example, rect.left 0 is less than inner.left 5, so the else branch makes strip2
    // the columns {0,0,5,10}.
    if (rect.left >= inner.left) {
        strip2.left = inner.right;
        strip2.right = rect.right;
    } else {
        strip2.left = rect.left;
        strip2.right = inner.left;
    }
    // The columns beside inner lose the rows strip1 already covers.
    if (strip2.top == strip1.top) {
        // Here strip2.top 0 equals strip1.top, so strip2 becomes {0,5,5,10} and no longer overlaps
        // strip1.
        strip2.top = strip1.bottom;
    }
    if (strip2.bottom == strip1.bottom) {
        strip2.bottom = strip1.top;
    }
}

bool PRect::DoTest(PRect const& a, PRect const& b)
{
    PRect intersection = {0, 0, 0, 0};
    PRect aOutside1 = {0, 0, 0, 0};
    PRect aOutside2 = {0, 0, 0, 0};
    PRect bOutside1 = {0, 0, 0, 0};
    PRect bOutside2 = {0, 0, 0, 0};
    int aCount = 0;
    int bCount = 0;
    return a.Intersect(b, intersection, aOutside1, aOutside2, bOutside1, bOutside2, aCount, bCount);
}

// The pairs cover identical, shifted, crossed, disjoint and nested rectangles; only the last
// result is returned.
bool PRect::Test()
{
    PRect const a = {0, 0, 10, 10};
    PRect const b = {5, 5, 15, 15};
    PRect const wide = {5, 0, 15, 10};
    PRect const tall = {0, 5, 10, 15};
    DoTest(a, a);
    DoTest(a, b);
    DoTest(b, a);
    DoTest(wide, tall);
    DoTest(tall, wide);
    DoTest(a, PRect{20, 20, 30, 30});
    return DoTest(PRect{0, 0, 100, 100}, PRect{25, 25, 75, 75});
}

}  // namespace ka
