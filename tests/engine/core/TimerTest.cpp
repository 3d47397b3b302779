/*
 * Tests a countdown timer that keeps its remaining time as a 16.16 fixed-point number of seconds,
 * subtracts each update's milliseconds in that format, and calls a callback with its stored data
 * when the count reaches zero. Repeating timers reload the period; one-shot timers go inactive,
 * deciding only after the callback returns. Owner records each firing's data and can run an action
 * inside the callback to change its timer.
 */
#include "engine/core/Timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using ka::Fixed;

// Owner of a timer: counts firings and can act on its timer inside the callback.
struct Owner {
    void OnTimer(std::uint32_t data)
    {
        m_Data.push_back(data);
        if (m_Action) {
            m_Action();
        }
    }

    std::vector<std::uint32_t> m_Data;
    std::function<void()> m_Action;
};

// TimerCallback<Owner, &Owner::OnTimer> is the callback with &owner as its context, and 7 is the
// data each firing delivers.
ka::Timer MakeTimer(Owner& owner, Fixed period, bool repeat, bool active = true)
{
    return ka::Timer(period, repeat, &ka::TimerCallback<Owner, &Owner::OnTimer>, &owner, 7u, active);
}

TEST(Timer, ConvertsMillisecondsTo1616Seconds)
{
    struct DeltaCase {
        std::uint32_t milliseconds;
        std::int32_t expected;
    };
    // 50 ms is 50 * 65536 / 1000 = 3276.8, cut to 3276; 32767 ms is 2147418.1, cut to 2147418.
    DeltaCase const cases[] = {
        {0, 0}, {16, 1048}, {50, 3276}, {1000, 0x10000}, {32767, 2147418},
        {40000, 2147418},  // beyond the 16.16 range: counted as 32767 ms instead of wrapping backwards
    };
    for (DeltaCase const& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        Owner owner;
        // A period of INT32_MAX raw never runs out here, so the remaining count shows exactly what
        // was subtracted.
        ka::Timer timer = MakeTimer(owner, Fixed::FromRaw(INT32_MAX), false);
        timer.Update(c.milliseconds);
        EXPECT_EQ(INT32_MAX - c.expected, timer.m_rRemaining.GetRaw());
        EXPECT_TRUE(owner.m_Data.empty());
    }
}

TEST(Timer, FiresWhenTheCountReachesZeroAndDropsTheOvershoot)
{
    Owner owner;
    ka::Timer timer = MakeTimer(owner, Fixed(1), true);
    EXPECT_EQ(0x10000, timer.m_rRemaining.GetRaw());
    timer.Update(400);
    timer.Update(400);
    EXPECT_TRUE(owner.m_Data.empty());
    // 400 ms takes 26214 raw, leaving 13108 after two updates; the third goes below zero, fires,
    // and reloads the full 0x10000 period.
    timer.Update(400);
    EXPECT_EQ(std::vector<std::uint32_t>{7u}, owner.m_Data);
    EXPECT_EQ(0x10000, timer.m_rRemaining.GetRaw());
    EXPECT_TRUE(timer.m_bActive);

    // However large the delta, one firing per update.
    timer.Update(30000);
    EXPECT_EQ(2u, owner.m_Data.size());
}

TEST(Timer, ZeroPeriodFiresEveryUpdateOnlyWhenRepeating)
{
    Owner repeating;
    // Fixed() is a zero period.
    ka::Timer every = MakeTimer(repeating, Fixed(), true);
    Owner once;
    ka::Timer single = MakeTimer(once, Fixed(), false);
    for (int frame = 0; frame < 3; ++frame) {
        every.Update(0);
        single.Update(0);
    }
    EXPECT_EQ(3u, repeating.m_Data.size());
    EXPECT_EQ(1u, once.m_Data.size());
    EXPECT_FALSE(single.m_bActive);
    EXPECT_EQ(0, single.m_rRemaining.GetRaw());
}

TEST(Timer, RepeatFlagIsReadAfterTheCallback)
{
    Owner stopping;
    ka::Timer repeating = MakeTimer(stopping, Fixed(), true);
    // The callback clears the repeat flag, so the timer stops after its first firing.
    stopping.m_Action = [&repeating] { repeating.m_bRepeat = false; };
    repeating.Update(10);
    repeating.Update(10);
    EXPECT_EQ(1u, stopping.m_Data.size());
    EXPECT_FALSE(repeating.m_bActive);

    // A one-shot timer restarted inside its own callback is stopped afterwards.
    Owner restarting;
    ka::Timer single = MakeTimer(restarting, Fixed(1), false);
    restarting.m_Action = [&single] {
        single.m_rRemaining = single.m_rPeriod;
        single.m_bActive = true;
    };
    // The callback's restart is undone because the one-shot stop comes after it: the timer ends
    // inactive, with the period the callback wrote still in its remaining time.
    single.Update(1000);
    EXPECT_FALSE(single.m_bActive);
    EXPECT_EQ(0x10000, single.m_rRemaining.GetRaw());
}

TEST(Timer, InactiveTimerKeepsItsRemainingTime)
{
    Owner owner;
    // The timer starts inactive, so the five 1000 ms updates leave its remaining second untouched.
    ka::Timer timer = MakeTimer(owner, Fixed(2), false, false);
    timer.m_rRemaining = Fixed(1);
    for (int frame = 0; frame < 5; ++frame) {
        timer.Update(1000);
    }
    EXPECT_EQ(0x10000, timer.m_rRemaining.GetRaw());
    EXPECT_TRUE(owner.m_Data.empty());

    timer.m_bActive = true;
    // 1000 ms is exactly 0x10000 raw, so the count reaches zero and fires once.
    timer.Update(1000);
    EXPECT_EQ(1u, owner.m_Data.size());
}

TEST(Timer, RunsWithoutACallback)
{
    // With no callback and no owner, the zero-period timer still counts down and reloads.
    ka::Timer timer(Fixed(), true, nullptr, nullptr, 0u, true);
    timer.Update(16);
    EXPECT_TRUE(timer.m_bActive);
    EXPECT_EQ(0, timer.m_rRemaining.GetRaw());
}

}  // namespace
