/*
 * Checks ka::CubicSpline, which builds segments from an array of control points and samples them
 * at a fixed-point parameter whose whole part picks the segment, so whole values land exactly on
 * control points. An open curve of n points has n - 1 segments and a closed one has n, wrapping
 * back to the first point. Initialize takes effect once until Reset and refuses fewer than two
 * points. GetCurveSamples expands the segments into a point list, and Draw renders the curve and
 * its tangents, which the PixelGLTest fixture reads back as pixels.
 */
#include "engine/core/CubicSpline.h"

#include "tests/engine/core/PixelGLTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

typedef ka::CubicSpline::Fixed Fixed;

// Builds a control point from whole numbers, with z defaulting to 0.
ka::Vector3 P(int x, int y, int z = 0)
{
    return ka::Vector3(Fixed(x), Fixed(y), Fixed(z));
}

// Fixed has 16 fractional bits (the parameter below is raw t times 65536), so raw 0x8000 is one
// half and Half(3) is 3.5.
Fixed Half(int whole)
{
    return Fixed(whole) + Fixed::FromRaw(0x8000);
}

TEST(CubicSpline, PassesThroughItsControlPoints)
{
    struct Case {
        char const* name;
        std::vector<ka::Vector3> points;
        bool closed;
        std::uint32_t segments;
    };
    // The segment counts show the rule: three open points give 2, four open points give 3, and
    // four closed points give 4.
    Case const cases[] = {
        {"open line", {P(0, 0), P(1, 0), P(2, 0)}, false, 2},
        {"open bend", {P(0, 0), P(10, 0), P(10, 20), P(-5, 3, 7)}, false, 3},
        {"closed square", {P(0, 0), P(10, 0), P(10, 10), P(0, 10)}, true, 4},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ka::CubicSpline spline;
        spline.Initialize(c.points.data(), static_cast<std::uint32_t>(c.points.size()), c.closed);
        EXPECT_EQ(spline.GetSegmentCount(), c.segments);
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            // Exact equality: whole parameters must reproduce each control point with no
            // fixed-point error.
            EXPECT_EQ(spline.GetSample(Fixed(static_cast<int>(i))), c.points[i]) << "point " << i;
        }
    }
}

// Between the control points the curve follows tangents of a third of the
// chord to each side; values worked out by hand for (0, 0), (10, 0), (10, 20).
TEST(CubicSpline, PointsBetweenControlPointsFollowTangentsOfAThirdOfTheChord)
{
    struct {
        double t;
        double x, y;
    } const cases[] = {
        {0.25, 1.875, -0.3125},  {0.5, 5.0, -0.833333},      {0.75, 8.125, -0.9375},
        {1.25, 10.46875, 3.75}, {1.5, 10.416667, 10.0}, {1.75, 10.15625, 16.25},
    };
    ka::Vector3 const points[] = {P(0, 0), P(10, 0), P(10, 20)};
    ka::CubicSpline spline;
    spline.Initialize(points, 3, false);
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "t = " << c.t);
        // Each t is a multiple of 1/4, so t * 65536 is exact; the 0.002 tolerance covers rounding
        // in the curve arithmetic, such as y = -0.833333 at t = 0.5.
        ka::Vector3 const sample = spline.GetSample(Fixed::FromRaw(static_cast<std::int32_t>(c.t * 65536)));
        EXPECT_NEAR(c.x, sample.x.ToFloat(), 0.002);
        EXPECT_NEAR(c.y, sample.y.ToFloat(), 0.002);
        // Every input has z 0, so z must stay exactly zero.
        EXPECT_EQ(Fixed(), sample.z);
    }
}

TEST(CubicSpline, AClosedCurveWrapsFromItsLastPointToItsFirst)
{
    ka::Vector3 const square[] = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};
    ka::CubicSpline closed;
    closed.Initialize(square, 4, true);
    // On a four-point closed curve, parameter 4.5 wraps to 0.5 and 4 itself lands on the first
    // point.
    EXPECT_EQ(closed.GetSample(Half(4)), closed.GetSample(Half(0)));
    EXPECT_EQ(closed.GetSample(Fixed(4)), square[0]);
    // The last segment ends where the first begins.
    ka::Vector3 const end = closed.GetSample(Fixed(4) - Fixed::FromRaw(1));
    EXPECT_NEAR(end.x.ToFloat(), 0.0, 0.01);
    EXPECT_NEAR(end.y.ToFloat(), 0.0, 0.01);
    // Halfway along that last segment, y is 5.
    EXPECT_NEAR(closed.GetSample(Half(3)).y.ToFloat(), 5.0, 0.01);
}

TEST(CubicSpline, CurveSamplesAreControlPointsOrStepsPlusOnePerSegmentAndTheEnd)
{
    ka::Vector3 const points[] = {P(0, 0), P(10, 0), P(10, 20), P(0, 20)};
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        ka::CubicSpline spline;
        spline.Initialize(points, 4, closed);
        std::vector<ka::Vector3> samples;
        // Zero steps returns just the control points, four here, whether the curve is open or
        // closed.
        spline.GetCurveSamples(0, samples);
        ASSERT_EQ(samples.size(), 4u);
        EXPECT_EQ(samples[2], points[2]);

        // With three steps each segment yields four samples, at offsets 0, 1/4, 2/4 and 3/4, plus
        // one end sample: 3 * 4 + 1 = 13 when open and 4 * 4 + 1 = 17 when closed. The vector is
        // refilled, not appended to.
        spline.GetCurveSamples(3, samples);
        ASSERT_EQ(samples.size(), spline.GetSegmentCount() * 4u + 1u);
        // Index 4 starts the second segment and index 1 is t = 1/4; the end sample is the last
        // point when open and the first point when closed.
        EXPECT_EQ(samples[4], points[1]);
        EXPECT_EQ(samples[1], spline.GetSample(Fixed(1) / Fixed(4)));
        EXPECT_EQ(samples.back(), closed ? points[0] : points[3]);
    }
}

TEST(CubicSpline, InitializesOnceUntilResetAndRefusesFewerThanTwoPoints)
{
    ka::Vector3 const first[] = {P(0, 0), P(1, 0)};
    ka::Vector3 const second[] = {P(5, 5), P(6, 6), P(7, 7)};
    ka::CubicSpline spline;
    spline.Initialize(first, 2, false);
    // This call is ignored, and the spline keeps the one segment built from first.
    spline.Initialize(second, 3, true);
    EXPECT_EQ(spline.GetSegmentCount(), 1u);
    EXPECT_EQ(spline.GetSample(Fixed()), first[0]);

    // Reset empties the segments, after which any sample is the zero vector and Initialize works
    // again.
    spline.Reset();
    EXPECT_EQ(spline.GetSegmentCount(), 0u);
    EXPECT_EQ(spline.GetSample(Fixed(1)), ka::Vector3());
    spline.Initialize(second, 3, true);
    EXPECT_EQ(spline.GetSegmentCount(), 3u);
    EXPECT_EQ(spline.GetSample(Fixed(2)), second[2]);

    ka::CubicSpline tooShort;
    // A single point and a null array are both refused, leaving no segment storage.
    tooShort.Initialize(first, 1, false);
    tooShort.Initialize(nullptr, 4, false);
    EXPECT_EQ(tooShort.GetSegments(), nullptr);
    EXPECT_EQ(tooShort.GetSample(Fixed(1)), ka::Vector3());
}

// Draws through the PixelGLTest GL context and reads its pixels back.
class CubicSplineDraw : public testsupport::PixelGLTest {
protected:
    // Whether any pixel within two of (x, y) has the colour.
    bool Around(ka::Vector3 const& at, testsupport::Rgba colour) const
    {
        int const x = at.x.ToInt();
        int const y = at.y.ToInt();
        // A 5x5 window around the truncated point allows for a rasterised line landing a pixel or
        // two off the exact sample.
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                if (m_pGL->ReadPixel(x + dx, y + dy) == colour) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(CubicSplineDraw, DrawsTheCurveRedAndTheTangentsGreen)
{
    testsupport::Rgba const red = {255, 0, 0, 255};
    testsupport::Rgba const green = {0, 255, 0, 255};
    ka::Vector3 const arch[] = {P(40, 200), P(160, 40), P(280, 200)};
    ka::CubicSpline spline;
    // Drawing before Initialize must leave the opaque black background untouched at the apex.
    spline.Draw(3);
    EXPECT_EQ(m_pGL->ReadPixel(160, 40), (testsupport::Rgba{0, 0, 0, 255})) << "nothing drawn without segments";

    spline.Initialize(arch, 3, false);
    // Eight steps per segment; the samples at t = 1/4 and t = 1.75 must both lie on red pixels.
    spline.Draw(8);
    Fixed const quarter = Fixed(1) / Fixed(4);
    EXPECT_TRUE(Around(spline.GetSample(quarter), red));
    EXPECT_TRUE(Around(spline.GetSample(Fixed(1) + Fixed(3) * quarter), red));
    // The middle point's tangent is horizontal, a third of the span each way.
    EXPECT_TRUE(Around(P(200, 40), green));
    // Nothing is drawn straight below the apex, inside the arch.
    EXPECT_EQ(m_pGL->ReadPixel(160, 120), (testsupport::Rgba{0, 0, 0, 255}));
}

}  // namespace
