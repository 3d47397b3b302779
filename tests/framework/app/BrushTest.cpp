/*
 * Tests the base brush, which walks a Stroke segment by segment and stamps along it. It does this
 * through RecordingBrush, which overrides the drawing and context hooks to record each stamp's
 * pixel position and whichever scale, rotation and frame parameters are switched on. Feed, P and
 * DrawToEnd build strokes and run the brush until IsDone. The cases cover strokes that are growing
 * or ended, the two measures, looping, random and interval frames, tapered scale, direction
 * rotation, colour modes, the dirty rectangle, and exit-rectangle skipping.
 */
#include "framework/app/Brush.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace {

using ka::Fixed;

// A brush that records its stamps and the parameters a kind would apply.
class RecordingBrush : public kafw::Brush {
public:
    // A parameter whose kind is off stays 0 in the stamp, which is how the Reset test sees that
    // scale was turned off.
    struct Stamp {
        int x, y;
        Fixed scale, rotation;
        std::uint16_t frame;
    };

    std::vector<Stamp> stamps;
    int pushes = 0;
    int pops = 0;

    using kafw::Brush::m_ExitRect;

protected:
    // Counted to check that an update which draws pushes and pops the context exactly once.
    void PushBrushContext() override { ++pushes; }
    void PopBrushContext() override { ++pops; }
    void DrawBrush(Fixed x, Fixed y) override
    {
        // ToInt turns the position into whole pixels for comparison.
        Stamp stamp{x.ToInt(), y.ToInt(), Fixed(0), Fixed(0), 0};
        if (IsOn(kScale)) {
            stamp.scale = GetScale();
        }
        if (IsOn(kRotation)) {
            stamp.rotation = GetRotation();
        }
        if (IsOn(kFrame)) {
            stamp.frame = GetFrame();
        }
        stamps.push_back(stamp);
    }
};

// A stroke through the points, 100 ms apart, ended or not.
void Feed(kafw::Stroke& stroke, std::vector<ka::Vector2> points, bool end)
{
    stroke.BeginStroking();
    for (ka::Vector2& point : points) {
        stroke.UpdateStroke(point, 100);
    }
    if (end) {
        stroke.EndStroking();
    }
}

ka::Vector2 P(double x, double y)
{
    return ka::Vector2(Fixed(x), Fixed(y));
}

// Updates the brush until it is done (at most limit calls).
void DrawToEnd(kafw::Brush& brush, kafw::Stroke& stroke, int limit = 100)
{
    // The limit stops a brush that never reports done from hanging the test.
    for (int i = 0; i < limit && !brush.IsDone(); ++i) {
        brush.UpdateBrushOnStroke(&stroke);
    }
}

TEST(Brush, AStrokeOfOnePointDrawsNothingAndTwoPointsOneSegment)
{
    kafw::Stroke stroke;
    RecordingBrush brush;
    brush.BeginBrushing();
    Feed(stroke, {P(5, 5)}, false);
    // A single point makes no segment, so there is no stamp and no context push.
    brush.UpdateBrushOnStroke(&stroke);
    EXPECT_TRUE(brush.stamps.empty());
    EXPECT_EQ(0, brush.pushes);

    Feed(stroke, {P(5, 5), P(8, 7)}, false);
    brush.UpdateBrushOnStroke(&stroke);
    // The segment from (5, 5) to (8, 7) gives four stamps, the first at the start x and the last
    // exactly on the end point.
    ASSERT_EQ(4u, brush.stamps.size());
    EXPECT_EQ(5, brush.stamps.front().x);
    EXPECT_EQ(8, brush.stamps.back().x);
    EXPECT_EQ(7, brush.stamps.back().y);
    EXPECT_EQ(1, brush.pushes);
    EXPECT_EQ(1, brush.pops);
    EXPECT_FALSE(brush.IsDone());

    // Nothing more until the stroke grows or ends; then the brush is done.
    brush.UpdateBrushOnStroke(&stroke);
    EXPECT_EQ(4u, brush.stamps.size());
    stroke.EndStroking();
    brush.UpdateBrushOnStroke(&stroke);
    EXPECT_TRUE(brush.IsDone());
    EXPECT_EQ(4u, brush.stamps.size());
}

TEST(Brush, DistanceMeasureSkipsASegmentWithinOnePixel)
{
    // Measure 0 stamps once for this sub-pixel segment, while measure 1 skips it because it spans
    // less than a pixel.
    for (std::uint32_t measure : {0u, 1u}) {
        SCOPED_TRACE(measure);
        kafw::Stroke stroke;
        Feed(stroke, {P(5.25, 5.5), P(5.75, 5.0)}, true);
        RecordingBrush brush;
        brush.SetMeasure(measure);
        brush.BeginBrushing();
        DrawToEnd(brush, stroke);
        EXPECT_TRUE(brush.IsDone());
        EXPECT_EQ(measure == 0 ? 1u : 0u, brush.stamps.size());
    }
}

TEST(Brush, LoopingFramesStepAndWrapPastTheLast)
{
    kafw::Stroke stroke;
    Feed(stroke, {P(0, 0), P(5, 0)}, true);
    RecordingBrush brush;
    // Frames 0 to 3 stepping by 1. The expected run starts at 1 and wraps from 3 back to 1, never
    // showing 0.
    brush.SetLoopingFrames(0, 3, 1);
    brush.BeginBrushing();
    DrawToEnd(brush, stroke);
    std::vector<std::uint16_t> frames;
    for (auto const& stamp : brush.stamps) {
        frames.push_back(stamp.frame);
    }
    EXPECT_EQ((std::vector<std::uint16_t>{1, 2, 3, 1, 2, 3}), frames);
}

TEST(Brush, ATaperedScaleGrowsHoldsAndShrinksOnceTheStrokeHasEnded)
{
    kafw::Stroke stroke;
    std::vector<ka::Vector2> points;
    for (int x = 0; x <= 40; x += 5) {
        points.push_back(P(x, 0));
    }
    Feed(stroke, points, false);
    RecordingBrush brush;
    brush.SetMeasure(1);
    // Scale rises over the first 10 pixels and falls over the last 10, from 0 up to 1 and back to
    // 0.
    brush.SetTaperInLength(Fixed(10));
    brush.SetTaperOutLength(Fixed(10));
    brush.SetTaperedScale(Fixed(0), Fixed(1), Fixed(0));
    brush.BeginBrushing();

    // While the stroke grows, the segment starting within 10 pixels of its end waits.
    for (int i = 0; i < 20; ++i) {
        brush.UpdateBrushOnStroke(&stroke);
    }
    ASSERT_FALSE(brush.stamps.empty());
    EXPECT_EQ(35, brush.stamps.back().x);

    stroke.EndStroking();
    DrawToEnd(brush, stroke);
    EXPECT_TRUE(brush.IsDone());
    std::map<int, double> scale;
    for (auto const& stamp : brush.stamps) {
        scale[stamp.x] = stamp.scale.ToFloat();
    }
    struct {
        int x;
        double scale;
    } const cases[] = {{0, 0.0}, {5, 0.5}, {8, 0.8}, {10, 1.0}, {20, 1.0}, {30, 1.0}, {36, 0.4}, {38, 0.2}, {40, 0.0}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(c.scale, scale[c.x], 1e-3);
    }
}

TEST(Brush, ZeroTaperLengthsMeanNoTaper)
{
    kafw::Stroke stroke;
    Feed(stroke, {P(0, 0), P(6, 0)}, true);
    RecordingBrush brush;
    brush.SetMeasure(1);
    // With both tapers at 0, each of the seven stamps at x 0 to 6 gets the middle value, 2.
    brush.SetTaperedScale(Fixed(0), Fixed(2), Fixed(0));
    brush.BeginBrushing();
    DrawToEnd(brush, stroke);
    ASSERT_EQ(7u, brush.stamps.size());
    for (auto const& stamp : brush.stamps) {
        EXPECT_EQ(Fixed(2), stamp.scale) << stamp.x;
    }
}

TEST(Brush, RandomValuesComeFromTheEvenlySpacedLevels)
{
    // A fixed seed makes the random choices repeatable.
    std::srand(7);
    kafw::Stroke stroke;
    Feed(stroke, {P(0, 0), P(30, 0)}, true);
    RecordingBrush brush;
    // Minimum 0, maximum 6 and count 3 give the levels 0, 3 and 6. A scale count of 1 gives 2, the
    // minimum.
    brush.SetRandomFrame(0, 6, 3);
    brush.SetRandomScale(Fixed(2), Fixed(5), 1);
    brush.BeginBrushing();
    DrawToEnd(brush, stroke);
    std::set<std::uint16_t> frames;
    for (auto const& stamp : brush.stamps) {
        frames.insert(stamp.frame);
        // A count below 2 gives the minimum.
        EXPECT_EQ(Fixed(2), stamp.scale);
    }
    EXPECT_EQ((std::set<std::uint16_t>{0, 3, 6}), frames);
}

TEST(Brush, IntervalFramesAdvanceOncePerIntervalAlongTheStroke)
{
    kafw::Stroke stroke;
    Feed(stroke, {P(0, 0), P(7, 0)}, true);
    RecordingBrush brush;
    brush.SetMeasure(1);
    // One frame step every 3 pixels. Stamps at x 0 to 7 show 1, 1, 1, 2, 2, 2, 3, 3, starting at 1
    // as looping frames do.
    brush.SetSigmaFrames(Fixed(3), 0, 3, 1);
    brush.BeginBrushing();
    DrawToEnd(brush, stroke);
    std::vector<std::uint16_t> frames;
    for (auto const& stamp : brush.stamps) {
        frames.push_back(stamp.frame);
    }
    EXPECT_EQ((std::vector<std::uint16_t>{1, 1, 1, 2, 2, 2, 3, 3}), frames);
}

TEST(Brush, DirectionRotationFollowsTheSegment)
{
    struct {
        char const* name;
        ka::Vector2 to;
        // A rotation of 0 points up the screen. Right gives −90, left +90, and down −180, at
        // factor 1.
        double degrees;
    } const cases[] = {
        {"right", P(10, 0), -90},
        {"down the screen", P(0, 10), -180},
        {"up the screen", P(0, -10), 0},
        {"left", P(-10, 0), 90},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        kafw::Stroke stroke;
        Feed(stroke, {P(20, 20), P(20 + c.to.x.ToFloat(), 20 + c.to.y.ToFloat())}, true);
        RecordingBrush brush;
        brush.SetMeasure(1);
        brush.SetStrokeDirectionRotation(Fixed(1));
        brush.BeginBrushing();
        DrawToEnd(brush, stroke);
        ASSERT_FALSE(brush.stamps.empty());
        EXPECT_NEAR(c.degrees, brush.stamps.front().rotation.ToFloat(), 1e-3);
        EXPECT_NEAR(c.degrees, brush.stamps.back().rotation.ToFloat(), 1e-3);
    }
}

TEST(Brush, ColourModes)
{
    RecordingBrush brush;
    brush.SetColor(ka::Vector3(Fixed(0.25), Fixed(0.5), Fixed(0.75)));
    EXPECT_EQ(ka::Vector3(Fixed(0.25), Fixed(0.5), Fixed(0.75)), brush.GetColor());

    // Each GetColor call steps 120 degrees, so the colours repeat after three calls. The first
    // call already returns a stepped colour.
    brush.SetLoopingRainbow(ka::Vector3(Fixed(0), Fixed(1), Fixed(1)), Fixed(120));
    std::vector<ka::Vector3> const expected = {
        ka::Vector3(Fixed(0), Fixed(1), Fixed(0)), ka::Vector3(Fixed(0), Fixed(0), Fixed(1)),
        ka::Vector3(Fixed(1), Fixed(0), Fixed(0)), ka::Vector3(Fixed(0), Fixed(1), Fixed(0))};
    for (auto const& colour : expected) {
        EXPECT_EQ(colour, brush.GetColor());
    }

    std::srand(3);
    // A count of 2 leaves only the minimum and maximum, so every channel is 0 or 1.
    brush.SetRandomColor(ka::Vector3(Fixed(0), Fixed(0), Fixed(0)), ka::Vector3(Fixed(1), Fixed(1), Fixed(1)), 2);
    for (int i = 0; i < 10; ++i) {
        ka::Vector3 const colour = brush.GetColor();
        for (Fixed channel : {colour.x, colour.y, colour.z}) {
            EXPECT_TRUE(channel == Fixed(0) || channel == Fixed(1));
        }
    }

    // Equal hue bounds leave only one level, so the colour is fixed.
    brush.SetRandomHue(ka::Vector3(Fixed(0), Fixed(1), Fixed(1)), Fixed(240), Fixed(240), 4);
    EXPECT_EQ(ka::Vector3(Fixed(0), Fixed(0), Fixed(1)), brush.GetColor());
}

TEST(Brush, InvalidateTakesTheFirstRectangleThenTheUnion)
{
    RecordingBrush brush;
    // The first rectangle is taken as it is, not joined with an empty one. The union with the
    // second gives (5, 10, 20, 30).
    brush.Invalidate(ka::Rectangle(Fixed(10), Fixed(10), Fixed(20), Fixed(20)));
    brush.Invalidate(ka::Rectangle(Fixed(5), Fixed(15), Fixed(12), Fixed(30)));
    EXPECT_EQ(ka::Rectangle(Fixed(5), Fixed(10), Fixed(20), Fixed(30)), brush.GetDirtyRect());
}

TEST(Brush, ExitRectangleModeSkipsPixelsInsideIt)
{
    kafw::Stroke stroke;
    Feed(stroke, {P(10, 10), P(20, 10)}, true);
    RecordingBrush brush;
    brush.SetDrawOnExitRectMode(true);
    // The exit rectangle spans x 9 to 15, so pixels 10 to 15 are skipped, edge included. Five
    // stamps remain, at 16 to 20.
    brush.m_ExitRect = ka::Rectangle(Fixed(9), Fixed(9), Fixed(15), Fixed(11));
    brush.BeginBrushing();
    DrawToEnd(brush, stroke);
    ASSERT_EQ(5u, brush.stamps.size());
    EXPECT_EQ(16, brush.stamps.front().x);

    // Reset turns the mode and the parameters off.
    brush.SetScale(Fixed(3));
    // After Reset, all 11 pixels from 10 to 20 are stamped, and scale reads 0 because its kind is
    // off.
    brush.Reset();
    brush.stamps.clear();
    brush.BeginBrushing();
    DrawToEnd(brush, stroke);
    ASSERT_EQ(11u, brush.stamps.size());
    EXPECT_EQ(Fixed(0), brush.stamps.front().scale);
}

}  // namespace
