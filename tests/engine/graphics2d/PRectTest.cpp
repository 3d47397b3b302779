/*
 * Tests PRect::Intersect, which reports whether two half-open rectangles overlap and gives, for
 * each rectangle, up to two strips lying outside the overlap, and also tests FindOutsideRegions.
 * IntersectBoth presets every output to kUntouched and both counts to -1, so each case can see
 * exactly which outputs Intersect wrote. The last test shifts a rectangle by every offset up to 4
 * in each direction and checks, tile by tile, that the overlap and the strips cover each rectangle
 * exactly once.
 */
#include "engine/graphics2d/PRect.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ka {

// Defined in namespace ka so that gtest finds it by argument-dependent lookup when it prints a
// failing PRect.
void PrintTo(PRect const& r, std::ostream* out)
{
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

}  // namespace ka

namespace {

using ka::PRect;

// A value that no case produces, which marks an output that Intersect left alone.
PRect const kUntouched = {-99, -99, -99, -99};

struct IntersectResult {
    bool overlap;
    PRect intersection;
    PRect thisOutside1, thisOutside2, otherOutside1, otherOutside2;
    int thisCount, otherCount;
};

// Extents that are zero or negative count as 0; for example, {0, 5, 5, 10} has area 5 * 5 = 25.
int Area(PRect const& r)
{
    return (r.right > r.left ? r.right - r.left : 0) * (r.bottom > r.top ? r.bottom - r.top : 0);
}

IntersectResult IntersectBoth(PRect const& a, PRect const& b)
{
    IntersectResult r = {false, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, -1, -1};
    r.overlap = a.Intersect(b, r.intersection, r.thisOutside1, r.thisOutside2, r.otherOutside1, r.otherOutside2,
                            r.thisCount, r.otherCount);
    return r;
}

TEST(PRect, IntersectGivesTheOverlapAndTheStripsOfEachOutsideIt)
{
    PRect const a = {0, 0, 10, 10};
    PRect const b = {5, 5, 15, 15};
    PRect const wide = {5, 0, 15, 10};
    PRect const tall = {0, 5, 10, 15};
    PRect const i = {5, 5, 10, 10};
    struct Case {
        char const* name;
        PRect self, other;
        IntersectResult expected;
    };
    // In "corner", {0,0,10,10} and {5,5,15,15} overlap at {5,5,10,10}; the first keeps the rows
    // above and the columns to the left, and the second keeps the rows below and the columns to
    // the right. Rectangles that do not overlap return themselves whole as a single strip with a
    // count of 1, and equal rectangles return no strips.
    Case const cases[] = {
        {"equal", a, a, {true, a, kUntouched, kUntouched, kUntouched, kUntouched, 0, 0}},
        {"corner", a, b, {true, i, {0, 0, 10, 5}, {0, 5, 5, 10}, {5, 10, 15, 15}, {10, 5, 15, 10}, 2, 2}},
        {"corner swapped", b, a, {true, i, {5, 10, 15, 15}, {10, 5, 15, 10}, {0, 0, 10, 5}, {0, 5, 5, 10}, 2, 2}},
        {"wide and tall", wide, tall,
         {true, i, {5, 0, 15, 5}, {10, 5, 15, 10}, {0, 10, 10, 15}, {0, 5, 5, 10}, 2, 2}},
        {"tall and wide", tall, wide,
         {true, i, {0, 10, 10, 15}, {0, 5, 5, 10}, {5, 0, 15, 5}, {10, 5, 15, 10}, 2, 2}},
        {"apart", a, {20, 20, 30, 30},
         {false, kUntouched, a, kUntouched, {20, 20, 30, 30}, kUntouched, 1, 1}},
        // Half-open: sharing an edge is no overlap.
        {"edge to edge", a, {10, 0, 20, 10},
         {false, kUntouched, a, kUntouched, {10, 0, 20, 10}, kUntouched, 1, 1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        IntersectResult const r = IntersectBoth(c.self, c.other);
        EXPECT_EQ(r.overlap, c.expected.overlap);
        EXPECT_EQ(r.intersection, c.expected.intersection);
        EXPECT_EQ(r.thisOutside1, c.expected.thisOutside1);
        EXPECT_EQ(r.thisOutside2, c.expected.thisOutside2);
        EXPECT_EQ(r.otherOutside1, c.expected.otherOutside1);
        EXPECT_EQ(r.otherOutside2, c.expected.otherOutside2);
        EXPECT_EQ(r.thisCount, c.expected.thisCount);
        EXPECT_EQ(r.otherCount, c.expected.otherCount);
    }
    EXPECT_TRUE(PRect::Test());
}

TEST(PRect, FindOutsideRegionsOfAnInnerRectangleGivesTheRowsAboveAndTheColumnsLeft)
{
    PRect strip1 = kUntouched;
    PRect strip2 = kUntouched;
    // The first strip is the full-width band above the inner rectangle; the second runs down the
    // left side from the inner top to the outer bottom.
    PRect::FindOutsideRegions({0, 0, 100, 100}, {25, 25, 75, 75}, strip1, strip2);
    EXPECT_EQ(strip1, (PRect{0, 0, 100, 25}));
    EXPECT_EQ(strip2, (PRect{0, 25, 25, 100}));
}

// What the scrolling background relies on: for a region and the same region
// moved, the strips cover each minus the overlap exactly once.
TEST(PRect, StripsOfEqualSizedRectanglesCoverEachOutsideTheOverlapOnce)
{
    // The negative left edge exercises signs, and the 17 x 11 size keeps an overlap for every
    // shift of up to 4.
    PRect const region = {-2, 3, 15, 14};
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << "shift (" << dx << ", " << dy << ")");
            PRect const moved = {region.left + dx, region.top + dy, region.right + dx, region.bottom + dy};
            IntersectResult const r = IntersectBoth(region, moved);
            ASSERT_TRUE(r.overlap);
            for (int side = 0; side < 2; ++side) {
                PRect const& whole = side == 0 ? region : moved;
                PRect const& s1 = side == 0 ? r.thisOutside1 : r.otherOutside1;
                PRect const& s2 = side == 0 ? r.thisOutside2 : r.otherOutside2;
                // Equal areas and single cover mean no strip reaches outside its rectangle.
                ASSERT_EQ(Area(r.intersection) + Area(s1) + Area(s2), Area(whole));
                for (int y = whole.top; y < whole.bottom; ++y) {
                    for (int x = whole.left; x < whole.right; ++x) {
                        auto holds = [x, y](PRect const& p) {
                            return p.left <= x && x < p.right && p.top <= y && y < p.bottom;
                        };
                        // Each bool adds 0 or 1, so a result of exactly 1 means a single cover
                        // with no gap or double count.
                        int const covered = holds(r.intersection) + holds(s1) + holds(s2);
                        ASSERT_EQ(covered, 1) << "tile (" << x << ", " << y << ") of side " << side;
                    }
                }
            }
        }
    }
}

}  // namespace
