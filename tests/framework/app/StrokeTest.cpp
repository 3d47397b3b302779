/*
 * Tests kafw::Stroke. Each sample passed to UpdateStroke, with the milliseconds since the previous
 * one, becomes a point that carries its time and the length and duration accumulated so far. A
 * point's type is 0 for the first and 1 for later ones, until EndStroking makes the last one 2.
 * Sample tolerances drop points that come too close in space or time.
 */
#include "framework/app/Stroke.h"

#include <gtest/gtest.h>

namespace {

using ka::Fixed;

ka::Vector2 P(double x, double y)
{
    return ka::Vector2(Fixed(x), Fixed(y));
}

TEST(Stroke, RecordsSamplesWithTheirTimeAndAccumulation)
{
    kafw::Stroke stroke;
    EXPECT_EQ(0, stroke.GetPointCount());
    stroke.BeginStroking();
    ka::Vector2 a = P(10, 10);
    ka::Vector2 b = P(13, 14);  // 5 pixels on
    ka::Vector2 c = P(13, 20);  // 6 more
    stroke.UpdateStroke(a, 999);
    stroke.UpdateStroke(b, 500);
    stroke.UpdateStroke(c, 250);
    ASSERT_EQ(3, stroke.GetPointCount());

    kafw::Stroke::Point point;
    stroke.GetStrokePoint(0, point);
    EXPECT_EQ(0u, point.type);
    EXPECT_EQ(Fixed(0), point.time);
    EXPECT_EQ(Fixed(0), point.accumulation.length);
    stroke.GetStrokePoint(2, point);
    EXPECT_EQ(1u, point.type);
    EXPECT_EQ(c, point.position);
    // Time counts in seconds from the first point: (500 + 250) ms = 0.75, and the first sample's
    // 999 ms is dropped; length is 5 + 6 = 11.
    EXPECT_NEAR(0.75, point.time.ToFloat(), 1e-4);
    EXPECT_NEAR(11.0, point.accumulation.length.ToFloat(), 1e-3);
    EXPECT_NEAR(0.75, point.accumulation.duration.ToFloat(), 1e-4);

    EXPECT_FALSE(stroke.IsStrokeEnded());
    stroke.EndStroking();
    EXPECT_TRUE(stroke.IsStrokeEnded());
    stroke.GetStrokePoint(2, point);
    // EndStroking turns the last point's type from 1 to 2.
    EXPECT_EQ(2u, point.type);
    kafw::Stroke::Accumulation size;
    stroke.GetStrokeSize(size);
    EXPECT_EQ(point.accumulation.length, size.length);

    // A point past the end leaves the copy as it was.
    stroke.GetStrokePoint(7, point);
    EXPECT_EQ(c, point.position);

    stroke.BeginStroking();
    // BeginStroking again clears the points, the ended flag and the size.
    EXPECT_EQ(0, stroke.GetPointCount());
    EXPECT_FALSE(stroke.IsStrokeEnded());
    stroke.GetStrokeSize(size);
    EXPECT_EQ(Fixed(0), size.length);
    EXPECT_EQ(Fixed(0), size.duration);
}

TEST(Stroke, SkipsSamplesCloserThanTheTolerances)
{
    struct {
        char const* name;
        double distance;
        std::uint32_t ms;
        bool recorded;
    } const cases[] = {
        {"far enough and late enough", 2.0, 100, true},
        {"too close", 1.5, 100, false},
        {"too soon", 2.0, 40, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        kafw::Stroke stroke;
        stroke.SetStrokeSampleTolerances(Fixed(2), Fixed(0.05));
        stroke.BeginStroking();
        ka::Vector2 start = P(0, 0);
        ka::Vector2 next = P(c.distance, 0);
        stroke.UpdateStroke(start, 0);
        stroke.UpdateStroke(next, c.ms);
        // Against tolerances of 2 and 0.05 s, a distance of 2 passes and 1.5 fails, and 100 ms
        // passes while 40 ms fails.
        EXPECT_EQ(c.recorded ? 2 : 1, stroke.GetPointCount());
    }
}

}  // namespace
