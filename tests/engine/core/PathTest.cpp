/*
 * Checks the spline path. Initialise reads a count of points, each with a position, direction,
 * value and arc length, and then a count of triggers, each with a place and value; every read
 * appends to what the path already holds. Interpolate turns a parameter into a position by arc
 * length. The speed helpers turn seconds and units per frame into that parameter using the game
 * host's frame step. A read fault returns false and writes a debug line, triggers are stored but
 * never fire, and a path without length answers zero with no assertion failing.
 */
#include "engine/core/Path.h"

#include "engine/core/GameHost.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/HostClockTest.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

typedef ka::Path::Fixed Fixed;

// Points (0, 0), (10, 0), (10, 20) with arc lengths 0, 10, 30; directions
// (1, 0), (0, 1), (-1, 1); values 5, 6, 7.
char const kCornerPath[] = "3\n"
                           "0 0 1 0 5 0\n"
                           "10 0 0 1 6 10\n"
                           "10 20 -1 1 7 30\n";

// Each record must read cleanly; the text is printed on failure.
void Fill(ka::Path& path, std::string const& text)
{
    std::istringstream in(text);
    EXPECT_TRUE(path.Initialise(in)) << text;
}

// Scales by 65536, one unit in raw form, so 0.25 becomes raw 16384.
Fixed Near(double value)
{
    return Fixed::FromScaledDouble(value * 65536.0);
}

// Within 0.001 of expected.
void ExpectNear(Fixed actual, double expected, char const* what)
{
    // Compared as floats with a tolerance of 0.001, since fixed-point steps do not hit decimal
    // values exactly.
    EXPECT_NEAR(actual.ToFloat(), expected, 0.001) << what;
}

class CountingListener : public ka::EventListener<ka::Path> {
public:
    // Counts events only, so the trigger test can show that none arrive.
    void OnEventOccurred(ka::Path*, ka::EventData const*) override { ++m_iEvents; }
    int m_iEvents = 0;
};

TEST(Path, ReadsPointsAndTriggersFromTheirTextFormAndAppends)
{
    // Two triggers follow the points: place 4 with value 100, and place -3 with value 4294967295,
    // the largest 32-bit value. A second record in the same stream follows, with one point at (7,
    // 8) and no triggers.
    std::istringstream in(std::string(kCornerPath) + "2\n4 100\n-3 4294967295\n" + "1  7 8 0 0 0 0  0");
    ka::Path path;
    ASSERT_TRUE(path.Initialise(in));
    ASSERT_EQ(path.GetPoints().size(), 3u);
    ka::Path::SplinePoint const& second = path.GetPoints()[1];
    EXPECT_EQ(second.m_Position, ka::Vector2(Fixed(10), Fixed(0)));
    EXPECT_EQ(second.m_Direction, ka::Vector2(Fixed(0), Fixed(1)));
    EXPECT_EQ(second.m_Value, Fixed(6));
    EXPECT_EQ(second.m_ArcLength, Fixed(10));
    EXPECT_EQ(path.GetArcLength(), Fixed(30));
    ASSERT_EQ(path.GetTriggers().size(), 2u);
    EXPECT_EQ(path.GetTriggers().front().m_Place, Fixed(4));
    EXPECT_EQ(path.GetTriggers().front().m_uValue, 100u);
    EXPECT_EQ(path.GetTriggers().back().m_Place, Fixed(-3));
    EXPECT_EQ(path.GetTriggers().back().m_uValue, 0xFFFFFFFFu);

    // The next record in the same stream is appended to the lists.
    ASSERT_TRUE(path.Initialise(in));
    ASSERT_EQ(path.GetPoints().size(), 4u);
    EXPECT_EQ(path.GetPoints()[3].m_Position, ka::Vector2(Fixed(7), Fixed(8)));
    // The second record had zero triggers, so the trigger count is unchanged.
    EXPECT_EQ(path.GetTriggers().size(), 2u);
}

class PathReading : public testsupport::DeviceTest {};

TEST_F(PathReading, StopsAtARecordCutShortOrWithANegativeCount)
{
    struct Case {
        char const* text;
        std::size_t points;  // read whole before the fault
    };
    // A point is kept only once all six of its numbers are read, so "2 0 0 0 0 0 0 1 2" keeps one
    // point and then fails on the second. A missing or negative trigger count, a trigger without
    // its value, and a huge point count with too little text also fail.
    Case const cases[] = {
        {"", 0},
        {"-1 0", 0},
        {"x", 0},
        {"2 0 0 0 0 0 0 1 2", 1},
        {"1 0 0 0 0 0 0", 1},
        {"1 0 0 0 0 0 0 -2", 1},
        {"1 0 0 0 0 0 0 2 5 6 7", 1},
        {"2147483647 1 2", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        PlatformControl::ClearDebugLines();
        ka::Path path;
        std::istringstream in(c.text);
        EXPECT_FALSE(path.Initialise(in));
        EXPECT_EQ(path.GetPoints().size(), c.points);
        // Every failure leaves a debug line.
        EXPECT_FALSE(PlatformControl::GetDebugLines().empty());
    }
}

TEST(Path, InterpolatesByArcLengthOneLengthAheadAndClampsAtTheEnds)
{
    ka::Path path;
    // The appended 0 is the trigger count, which completes the record.
    Fill(path, std::string(kCornerPath) + "0");
    struct Case {
        double t;
        double x, y;
    };
    // u is the fraction through a segment. The extra 1/30 is one unit of the total length of 30,
    // so the path is read one unit ahead of the parameter: t = 0.25 gives x = 10 * 0.7833 =
    // 7.8333. The position clamps to the first point below 0 and to the last point from 1 on.
    Case const cases[] = {
        {-1.0, 0, 0},
        {0.0, 0, 0},
        // s = 7.5 in segment 0: u = 0.75 + 1/30.
        {0.25, 7.8333, 0},
        // s = 15 in segment 1: u = 0.25 + 1/30.
        {0.5, 10, 5.6667},
        // Just short of the end, the extra 1/30 carries past the last point.
        {0.99, 10, 20.3667},
        {1.0, 10, 20},
        {2.0, 10, 20},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.t);
        ka::Vector2 const position = path.Interpolate(Near(c.t));
        ExpectNear(position.x, c.x, "x");
        ExpectNear(position.y, c.y, "y");
    }

    ka::Vector2 position;
    ka::Vector2 direction;
    Fixed value;
    Fixed arcLength;
    // The full form blends direction, value and arc length with the same u as the position:
    // direction (-u, 1), value 6 + u, and arc length 10 + 20u.
    path.Interpolate(Near(0.5), position, direction, value, arcLength);
    double const u = 0.25 + 1.0 / 30.0;
    ExpectNear(direction.x, -u, "direction x");
    ExpectNear(direction.y, 1.0, "direction y");
    ExpectNear(value, 6.0 + u, "value");
    ExpectNear(arcLength, 10.0 + 20.0 * u, "arc length");
}

TEST(Path, TriggersNeverFire)
{
    ka::Path withTriggers;
    // Triggers sit at places 0, 15 and 30 with values 1, 2 and 3, and a path without them serves
    // as the comparison.
    Fill(withTriggers, std::string(kCornerPath) + "3  0 1  15 2  30 3");
    ka::Path without;
    Fill(without, std::string(kCornerPath) + "0");
    CountingListener listener;
    withTriggers.AddListener(&listener);
    for (int step = -2; step <= 12; ++step) {
        Fixed const t = Fixed(step) / Fixed(10);
        // Triggers change no position for t from -0.2 to 1.2.
        EXPECT_EQ(withTriggers.Interpolate(t), without.Interpolate(t)) << "t = " << t.ToFloat();
    }
    // Even a check at place 15, where a trigger sits, sends no event.
    withTriggers.CheckTiggers(Fixed(15));
    EXPECT_EQ(listener.m_iEvents, 0);
    withTriggers.RemoveListener(&listener);
}

using PathTiming = testsupport::HostClockTest;

TEST_F(PathTiming, ConstantSpeedTurnsSecondsAndUnitsPerFrameIntoTheParameter)
{
    ka::Path path;
    Fill(path, std::string(kCornerPath) + "0");
    ka::GameHost::s_pGameHost->m_uFrameStep = 3;
    // One unit per frame for one second of 50-ms frames: 20.005 units of 30.
    ExpectNear(path.GetParameterAtConstantSpeed(Fixed(1), Fixed(1)), 0.6668, "step 3");
    // Frame step 1 gives three times the parameter of step 3. 2.0004 is about 60 units of 30, so
    // the result is not clamped to 1.
    ka::GameHost::s_pGameHost->m_uFrameStep = 1;
    ExpectNear(path.GetParameterAtConstantSpeed(Fixed(1), Fixed(1)), 2.0004, "step 1");
}

TEST_F(PathTiming, EasedParametersRunFromFivePercentToOneHundredAndFive)
{
    ka::Path path;
    Fill(path, std::string(kCornerPath) + "0");
    ka::GameHost::s_pGameHost->m_uFrameStep = 1;
    struct Case {
        Fixed::RawType seconds;  // with 30 units per frame; 1092 raw is one frame
        Fixed::RawType constant, ease, sudden;
    };
    // Ease in-out adds 3276 raw (about 0.05) to the constant-speed parameter and sudden in-out
    // subtracts the same amount at every tested time. At 546 raw, half of one frame, the constant
    // speed parameter is exactly 0.5.
    Case const cases[] = {
        {0, 0, 3276, -3276},                // 0.04999 and -0.04999
        {546, 32768, 36044, 29492},         // half way: 0.55 and 0.45
        {1092, 65536, 68812, 62260},        // 1.05002 and 0.94998
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.seconds);
        Fixed const seconds = Fixed::FromRaw(c.seconds);
        EXPECT_EQ(path.GetParameterAtConstantSpeed(seconds, Fixed(30)).GetRaw(), c.constant);
        EXPECT_EQ(path.GetParameterWithEaseInOut(seconds, Fixed(30)).GetRaw(), c.ease);
        EXPECT_EQ(path.GetParameterWithSuddenInOut(seconds, Fixed(30)).GetRaw(), c.sudden);
    }
}

TEST(Path, APathWithoutLengthAnswersZeroWithoutDividing)
{
    // Any assertion raised while the path has no length is recorded here and must not occur.
    testsupport::AssertRecorder asserts;
    ka::Path empty;
    EXPECT_EQ(empty.GetArcLength(), Fixed());
    EXPECT_EQ(empty.Interpolate(Fixed(1) / Fixed(2)), ka::Vector2());
    EXPECT_EQ(empty.GetParameterAtConstantSpeed(Fixed(1), Fixed(1)), Fixed());

    ka::Path single;
    // A single point at (4, 5) has arc length 0, so interpolation returns that point and the speed
    // helper answers 0.
    Fill(single, "1 4 5 0 0 0 0 0");
    EXPECT_EQ(single.Interpolate(Fixed(1) / Fixed(2)), ka::Vector2(Fixed(4), Fixed(5)));
    EXPECT_EQ(single.GetParameterAtConstantSpeed(Fixed(1), Fixed(1)), Fixed());
    EXPECT_TRUE(asserts.Failures().empty());
}

}  // namespace
