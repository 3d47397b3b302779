/*
 * Exercises ka::GameHost, whose single instance is reached through s_pGameHost, against
 * PlatformControl's manual clock. The tests cover the frame counters Update fills and the static
 * frame accessors that fall back to defaults when no host exists. They also cover current
 * milliseconds read straight from the clock, the rand-backed random numbers and seeds, and the
 * test calendar that drives std::time in test programs. Tests without the fixture call Create and
 * Destroy themselves.
 */
#include "engine/core/GameHost.h"

#include "host/CalendarClock.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"
#include "tests/support/TestCalendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The clock is set to 5000 ms before Create, so m_uStartTime is known and every later time counts
// from it.
class GameHostTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        PlatformControl::SetClock(5000);
        ka::GameHost::Create();
        m_pHost = ka::GameHost::s_pGameHost;
    }
    void TearDown() override
    {
        ka::GameHost::Destroy();
        DeviceTest::TearDown();
    }

    ka::GameHost* m_pHost = nullptr;
};

TEST_F(GameHostTest, StartsAtSixtyFramesPerSecondWithNothingCounted)
{
    ASSERT_NE(nullptr, m_pHost);
    EXPECT_EQ(60u, m_pHost->m_uTargetFrameRate);
    EXPECT_EQ(1u, m_pHost->m_uFrameStep);
    EXPECT_EQ(0u, m_pHost->m_uFrameCount);
    // Times count from the start, so the current time is 0 right after Create.
    EXPECT_EQ(0u, m_pHost->m_uCurrentTime);
    EXPECT_EQ(0u, m_pHost->m_uDelta);
    EXPECT_EQ(5000u, m_pHost->m_uStartTime);

    // A second Create keeps the existing instance instead of replacing it.
    ka::GameHost::Create();
    EXPECT_EQ(m_pHost, ka::GameHost::s_pGameHost);
}

// The one channel of frame time: what code without its own clock reads.
TEST_F(GameHostTest, FrameAccessorsReadTheLastUpdateAndStayNullSafe)
{
    PlatformControl::AdvanceClock(37);
    m_pHost->Update();
    PlatformControl::AdvanceClock(50);
    m_pHost->Update();
    m_pHost->m_uFrameStep = 3;
    PlatformControl::AdvanceClock(20);  // after the last Update: not seen

    EXPECT_TRUE(ka::GameHost::HasClock());
    // 37 + 50 ms since the start; the delta is the last Update's 50 ms.
    EXPECT_EQ(87u, ka::GameHost::GetFrameTime());
    EXPECT_EQ(50u, ka::GameHost::GetFrameDelta());
    // The argument is only a fallback, used when there is no host.
    EXPECT_EQ(50u, ka::GameHost::GetFrameDelta(16u));
    EXPECT_EQ(3u, ka::GameHost::GetFrameStep());

    ka::GameHost::Destroy();
    EXPECT_FALSE(ka::GameHost::HasClock());
    EXPECT_EQ(0u, ka::GameHost::GetFrameTime());
    EXPECT_EQ(0u, ka::GameHost::GetFrameDelta());
    // Without a host: time 0, delta 0 or the given fallback, and step 1.
    EXPECT_EQ(16u, ka::GameHost::GetFrameDelta(16u));
    EXPECT_EQ(1u, ka::GameHost::GetFrameStep());
}

TEST_F(GameHostTest, UpdateCountsFramesAndUnlimitedDeltas)
{
    PlatformControl::AdvanceClock(37);
    m_pHost->Update();
    EXPECT_EQ(1u, m_pHost->m_uFrameCount);
    EXPECT_EQ(37u, m_pHost->m_uCurrentTime);
    EXPECT_EQ(37u, m_pHost->m_uDelta);

    PlatformControl::AdvanceClock(50);
    m_pHost->Update();
    EXPECT_EQ(50u, m_pHost->m_uDelta);
    EXPECT_EQ(37u, m_pHost->m_uPreviousTime);

    // A 10000 ms gap is not clamped; the delta reports it whole.
    PlatformControl::AdvanceClock(10000);
    m_pHost->Update();
    EXPECT_EQ(3u, m_pHost->m_uFrameCount);
    EXPECT_EQ(10000u, m_pHost->m_uDelta);
    EXPECT_EQ(10087u, m_pHost->m_uCurrentTime);

    // An Update with no clock movement gives a zero delta.
    m_pHost->Update();
    EXPECT_EQ(0u, m_pHost->m_uDelta);
}

TEST_F(GameHostTest, CurrentMillisecondsAreReadNowAndWrapInThirtyTwoBits)
{
    PlatformControl::AdvanceClock(20);
    m_pHost->Update();
    PlatformControl::AdvanceClock(5);
    // The current milliseconds are read from the clock now, so they include the 5 ms the last
    // Update did not see.
    EXPECT_EQ(25u, m_pHost->GetCurrentMilliseconds());
    EXPECT_EQ(20u, m_pHost->m_uCurrentTime);

    m_pHost->Sleep(100);  // the manual clock moves by the sleep
    EXPECT_EQ(125u, m_pHost->GetCurrentMilliseconds());

    ka::GameHost::Destroy();
    // Advancing 0x200 carries the clock past 2^32 to 0x100. Unsigned subtraction from 0xffffff00
    // still gives a delta of 0x200.
    PlatformControl::SetClock(0xffffff00u);
    ka::GameHost::Create();
    PlatformControl::AdvanceClock(0x200);
    ka::GameHost::s_pGameHost->Update();
    EXPECT_EQ(0x200u, ka::GameHost::s_pGameHost->m_uDelta);
}

TEST_F(GameHostTest, RandomNumbersFollowTheSeededGenerator)
{
    // A bound of 0 or 1 gives 0.
    EXPECT_EQ(0u, ka::GameHost::GetRandomU32(0));
    EXPECT_EQ(0u, ka::GameHost::GetRandomU32(1));

    for (std::uint32_t seed = 1; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        int const first = std::rand();
        int const second = std::rand();
        ka::GameHost::SetRandomSeed(seed);
        // After SetRandomSeed(seed), results are successive rand() values modulo the bound,
        // whether called statically or on the instance.
        EXPECT_EQ(static_cast<std::uint32_t>(first) % 6u, ka::GameHost::GetRandomU32(6));
        EXPECT_EQ(static_cast<std::uint32_t>(second) % 0x40000u, m_pHost->GetRandomU32(0x40000));
    }
}

TEST_F(GameHostTest, GeneratedSeedIsTheCalendarTime)
{
    // The seed must lie between the two time readings. Drawing rand() afterwards shows
    // GenerateRandomSeed also seeds rand with that seed.
    std::uint32_t const before = static_cast<std::uint32_t>(std::time(nullptr));
    std::uint32_t const seed = ka::GameHost::GenerateRandomSeed();
    int const drawn = std::rand();
    std::uint32_t const after = static_cast<std::uint32_t>(std::time(nullptr));
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, after);
    std::srand(seed);
    EXPECT_EQ(std::rand(), drawn);
}

// Test programs read a calendar of their own (TestCalendar.h), so seeds drawn
// from it repeat at any date and time.
TEST_F(GameHostTest, TheTestCalendarMovesOnlyWithTheManualClock)
{
    // CalendarStart is the calendar time with the manual clock at 0. The clock is in ms and the
    // calendar in whole seconds, so 999 ms still reads 0 s and 61500 ms reads 61 s.
    std::int64_t const start = testsupport::CalendarStart();
    struct Case {
        bool manual;
        std::uint32_t clock;  // ms set on the manual clock, or added to the real one
        std::int64_t seconds;  // after the start
    };
    // The real clock is moved a minute on: read near its start it shows no
    // whole second, whether the calendar follows it or not.
    Case const cases[] = {{true, 0, 0}, {true, 999, 0}, {true, 1000, 1}, {true, 61500, 61}, {false, 61500, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.manual ? "manual " : "real ") << c.clock);
        PlatformControl::UseManualClock(c.manual);
        if (c.manual) {
            PlatformControl::SetClock(c.clock);
        } else {
            PlatformControl::AdvanceRealClock(c.clock);
        }
        EXPECT_EQ(start + c.seconds, static_cast<std::int64_t>(std::time(nullptr)));
        EXPECT_EQ(static_cast<std::uint32_t>(start + c.seconds), ka::GameHost::GenerateRandomSeed());
    }
    // Later tests expect the manual clock.
    PlatformControl::UseManualClock(true);
}

// KA_TEST_CALENDAR_START takes the starts the host's --calendar-start takes;
// any other value is named in one line and the default start used.
TEST(TestCalendar, StartTakesTheHostsStartsAndNamesAnyOtherValue)
{
    // The accepted range comes from the host's CalendarClock, so one past kLatestStart must be
    // rejected.
    std::int64_t const latest = host::CalendarClock::kLatestStart;
    std::int64_t const fallback = host::CalendarClock::kDefaultStart;
    std::string const latestText = std::to_string(latest);
    std::string const pastLatestText = std::to_string(latest + 1);
    struct Case {
        char const* text;
        std::int64_t start;
        bool named;
    };
    // Unset and empty use the default quietly. Values out of range, negative, with trailing text
    // or not numeric at all also fall back, but print one line naming the variable and the text.
    Case const cases[] = {
        {nullptr, fallback, false},
        {"", fallback, false},
        {"0", 0, false},
        {"1234567890", 1234567890, false},
        {latestText.c_str(), latest, false},
        {pastLatestText.c_str(), fallback, true},
        {"9223372036854775807", fallback, true},
        {"99999999999999999999", fallback, true},  // past 64 bits
        {"-1", fallback, true},
        {"12x", fallback, true},
        {"soon", fallback, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(unset)");
        // Captures whatever CalendarStartOf prints, so that line can be counted and matched.
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.start, testsupport::CalendarStartOf(c.text));
        std::string const said = testing::internal::GetCapturedStderr();
        if (c.named) {
            EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
            EXPECT_EQ(0u, said.find(std::string(testsupport::kCalendarStartVariable) + "=" + c.text +
                                    " is not a number of seconds"))
                << said;
        } else {
            EXPECT_EQ("", said);
        }
    }
}

TEST(GameHostLifetime, DestroyClearsTheInstance)
{
    ka::GameHost::Create();
    EXPECT_NE(nullptr, ka::GameHost::s_pGameHost);
    ka::GameHost::Destroy();
    EXPECT_EQ(nullptr, ka::GameHost::s_pGameHost);
    // A second Destroy, with no instance left, must do nothing.
    ka::GameHost::Destroy();
}

}  // namespace
