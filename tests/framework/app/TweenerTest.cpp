/*
 * Drives kafw::Tweener through fixed-size Update calls. It checks the values written through each
 * property's target pointer, the events sent to listeners and callbacks, and how repeats, delays
 * and removal behave, then tests the easing equations on their own. Each test builds a tween with
 * LinearTween and passes it to addTween, which records the target's current value as the start.
 * The test then reads the target after every Update. In millisecond mode the first update after
 * idle counts 0 ms; in update-counting mode each update counts 1. A tween whose time reaches its
 * duration completes without writing its end value and leaves the list.
 */
#include "framework/app/Easing.h"
#include "framework/app/Tweener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kafw::Tweener;
using kafw::TweenerParam;

typedef std::vector<std::string> Log;

// Logs "<name>:start|step|complete" for every event it gets.
class RecordingListener : public kafw::TweenerListener {
public:
    RecordingListener(std::string name, Log& log) : m_Name(std::move(name)), m_Log(log) {}
    void onStart(TweenerParam&) override { m_Log.push_back(m_Name + ":start"); }
    void onStep(TweenerParam&) override { m_Log.push_back(m_Name + ":step"); }
    void onComplete(TweenerParam&) override { m_Log.push_back(m_Name + ":complete"); }

private:
    std::string m_Name;
    Log& m_Log;
};

// A linear tween of one float in milliseconds, from the target's value.
TweenerParam LinearTween(float* target, float endValue, float duration, float delay = 0.0f)
{
    TweenerParam param;
    // The start value 0 here is replaced by addTween with the target's value at that moment, as
    // the delay test checks.
    param.properties.push_back(kafw::TweenerProperty{target, endValue, 0.0f});
    param.propertyCount = 1;
    param.duration = duration;
    param.delay = delay;
    // Only an undelayed tween starts with delayOver set; addTween clears it again whenever there
    // is a delay.
    param.delayOver = (delay == 0.0f);
    return param;
}

// Number of log entries exactly equal to entry, so 0 when it never occurred.
int Count(Log const& log, std::string const& entry)
{
    int n = 0;
    for (std::string const& e : log) {
        n += (e == entry) ? 1 : 0;
    }
    return n;
}

// A tweener with one recording listener "L".
class ListenedTweenerTest : public testing::Test {
protected:
    // The listener is registered before any tween is added, so it sees every event from the first
    // start.
    void SetUp() override { tweener.addListener(&m_Listener); }

    Tweener tweener;
    Log log;

private:
    // Declared after log, so log is already constructed when this member binds its reference to
    // it.
    RecordingListener m_Listener{"L", log};
};

TEST_F(ListenedTweenerTest, LinearRunWritesWholeStepsBelowTheDurationAndNeverTheEnd)
{
    float value = 0.0f;
    TweenerParam param = LinearTween(&value, 1.0f, 500.0f);
    tweener.addTween(param);

    // The first update counts 0 ms, so after update k the value is (k − 1) · 0.1: 0 after the
    // first, 0.9 after the tenth at t = 450.
    for (int update = 0; update < 10; ++update) {
        tweener.Update(50);
        EXPECT_FLOAT_EQ(update * 0.1f, value) << "update " << update + 1;
        EXPECT_EQ(0, Count(log, "L:complete"));
    }
    // The eleventh update reaches t = 500, the duration: the tween completes and is removed, the
    // value stays 0.9, and this update still sends a step, hence 11 steps.
    tweener.Update(50);
    EXPECT_FLOAT_EQ(0.9f, value) << "the end value is not written";
    EXPECT_EQ(1, Count(log, "L:start"));
    EXPECT_EQ(11, Count(log, "L:step"));
    EXPECT_EQ(1, Count(log, "L:complete"));
    EXPECT_TRUE(tweener.tweens.empty());
    EXPECT_EQ(0, tweener.tweenCount);
    // Once the list empties, clock and lastClock go back to 0.
    EXPECT_EQ(0, tweener.clock) << "idle";
    EXPECT_EQ(0, tweener.lastClock);

    // Idle again: the next tween's first update counts 0 ms.
    value = 4.0f;
    TweenerParam again = LinearTween(&value, 8.0f, 100.0f);
    tweener.addTween(again);
    // addTween captured 4 as the start; overwriting with -1 afterwards shows that the first
    // update, at t = 0, writes that captured start.
    value = -1.0f;
    tweener.Update(50);
    EXPECT_FLOAT_EQ(4.0f, value);
}

TEST(TweenerTest, DelayCountsFromTheFirstUpdateAndDropsTheExcess)
{
    Tweener tweener;
    float value = 2.0f;
    TweenerParam param = LinearTween(&value, 12.0f, 100.0f, 100.0f);
    param.delayOver = true;  // addTween clears it for a delayed tween
    tweener.addTween(param);
    // addTween writes back into the caller's object: delayOver is cleared and the start value 2 is
    // stored there.
    EXPECT_FALSE(param.delayOver);
    EXPECT_FLOAT_EQ(2.0f, param.properties[0].startValue) << "captured into the caller's object";

    value = -1.0f;  // shows which updates write
    // Elapsed time after updates 1 to 4 is 0, 50, 100 and 150; these updates spend the delay and
    // write nothing, so -1 survives.
    for (int update = 1; update <= 4; ++update) {
        tweener.Update(50);
        EXPECT_FLOAT_EQ(-1.0f, value) << "update " << update;
    }
    // The time past the delay is dropped, so the fifth update writes 2 + (12 − 2) · 50 / 100 = 7.
    tweener.Update(50);
    EXPECT_FLOAT_EQ(7.0f, value) << "t = 50 in the fifth update";
}

TEST_F(ListenedTweenerTest, CountingUpdatesADurationOfTenLastsTenUpdates)
{
    float value = 0.0f;
    TweenerParam param = LinearTween(&value, 10.0f, 10.0f);
    // Counting updates: the 1000 ms passed to Update is ignored and each call adds 1 to t.
    param.countMilliseconds = false;
    tweener.addTween(param);

    tweener.Update(1000);
    EXPECT_FLOAT_EQ(1.0f, value) << "the first update counts 1";
    // Linear from 0 to 10 over a duration of 10 gives value = t, so update k writes k.
    for (int update = 2; update <= 9; ++update) {
        tweener.Update(1000);
        EXPECT_FLOAT_EQ(static_cast<float>(update), value);
    }
    EXPECT_EQ(0, Count(log, "L:complete"));
    // The tenth update reaches t = 10 and completes without writing 10.
    tweener.Update(1000);
    EXPECT_EQ(1, Count(log, "L:complete"));
    EXPECT_FLOAT_EQ(9.0f, value);
}

TEST(TweenerTest, RepeatsRestartFromTheStartValueOrGoBackWhenSwapped)
{
    struct Case {
        char const* name;
        bool swap;
        int repeats;
        int extraRepeats;
        std::vector<float> values;  // after each update, until completion
        int starts;
    };
    // At 50 ms per update, updates 1 to 3 write t = 0, 50, 100 (values 0, 1, 2) and the fourth
    // reaches 150. With repeats, each such update writes the next run's start: 0 again, or when
    // swapped the old end 3 and then 0 again, so the runs alternate direction. The third time it
    // reaches 150 the tween completes, giving three starts. The extra counter alone adds no run,
    // yet the completing update writes the start 0.
    Case const cases[] = {
        {"no repeat", false, -1, -1, {0, 1, 2, 2}, 1},
        {"two repeats", false, 2, -1, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0}, 3},
        {"two repeats swapped", true, 2, -1, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3}, 3},
        {"extra counter only", false, -1, 2, {0, 1, 2, 0}, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Tweener tweener;
        Log log;
        RecordingListener listener("L", log);
        tweener.addListener(&listener);
        float value = 0.0f;
        TweenerParam param = LinearTween(&value, 3.0f, 150.0f);
        param.swapOnRepeat = c.swap;
        param.repeatsLeft = c.repeats;
        param.extraRepeatsLeft = c.extraRepeats;
        tweener.addTween(param);
        for (std::size_t update = 0; update < c.values.size(); ++update) {
            // Checked before each update, so completion is shown to happen only on the last one.
            EXPECT_EQ(0, Count(log, "L:complete")) << "before update " << update + 1;
            tweener.Update(50);
            EXPECT_FLOAT_EQ(c.values[update], value) << "update " << update + 1;
        }
        EXPECT_EQ(1, Count(log, "L:complete"));
        EXPECT_EQ(c.starts, Count(log, "L:start"));
        EXPECT_TRUE(tweener.tweens.empty());
    }
}

TEST(TweenerTest, CompletionCallsTheCallbackOnceAndTheStepCallbackEveryUpdate)
{
    // Static because the callbacks are captureless lambdas, which can only reach non-local
    // variables; reset to 0 so a repeated run of the test starts from zero.
    static int completions;
    static int steps;
    completions = 0;
    steps = 0;
    Tweener tweener;
    float value = 0.0f;
    TweenerParam param = LinearTween(&value, 1.0f, 100.0f);
    param.completeCallback = [] { ++completions; };
    param.stepCallback = [] { ++steps; };
    tweener.addTween(param);
    // Updates at t = 0, 50 and 100 each step, and the third also completes; updates 4 and 5 find
    // no tween, giving three steps and one completion.
    for (int update = 0; update < 5; ++update) {
        tweener.Update(50);
    }
    EXPECT_EQ(1, completions);
    EXPECT_EQ(3, steps);
}

TEST(TweenerTest, ListenersGetEveryEventOnceInTheOrderAdded)
{
    Tweener tweener;
    Log log;
    RecordingListener first("A", log);
    RecordingListener second("B", log);
    tweener.addListener(&first);
    tweener.addListener(&second);
    float value = 0.0f;
    // Duration 50: the first update at t = 0 sends start then step, the second at t = 50 sends
    // step then complete, each reaching A before B.
    TweenerParam param = LinearTween(&value, 1.0f, 50.0f);
    tweener.addTween(param);
    tweener.Update(50);
    tweener.Update(50);
    EXPECT_EQ((Log{"A:start", "B:start", "A:step", "B:step", "A:step", "B:step", "A:complete", "B:complete"}), log);

    log.clear();
    // Removing A prints the removal text; removing a listener never added prints nothing. Event 1
    // arrives as a step at B only; event 7, sent after A is re-added, is logged by neither, and
    // "Event not found!!" appears twice in all.
    testing::internal::CaptureStdout();
    tweener.removeListener(&first);
    RecordingListener stranger("C", log);
    tweener.removeListener(&stranger);
    tweener.dispatchEvent(&param, 1);
    tweener.addListener(&first);
    tweener.dispatchEvent(&param, 7);
    EXPECT_EQ("\n-Listener removedEvent not found!!Event not found!!", testing::internal::GetCapturedStdout());
    EXPECT_EQ((Log{"B:step"}), log);
}

TEST(TweenerTest, TwoTweensAreEachSteppedOnceAfterOneCompletes)
{
    Tweener tweener;
    float shortValue = 0.0f;
    float longValue = 0.0f;
    // Counting updates, the 1-long tween completes on the first update; the 10-long tween after it
    // in the list is still stepped in that same update.
    TweenerParam shortTween = LinearTween(&shortValue, 1.0f, 1.0f);
    shortTween.countMilliseconds = false;
    TweenerParam longTween = LinearTween(&longValue, 10.0f, 10.0f);
    longTween.countMilliseconds = false;
    tweener.addTween(shortTween);
    tweener.addTween(longTween);
    EXPECT_EQ(2, tweener.tweenCount);

    tweener.Update(50);
    EXPECT_EQ(1, tweener.tweenCount) << "the first tween completed";
    EXPECT_FLOAT_EQ(1.0f, longValue) << "the second was stepped once";
    tweener.Update(50);
    EXPECT_FLOAT_EQ(2.0f, longValue);
}

TEST(TweenerTest, RemoveTweenTakesTheFirstEqualTweenOnly)
{
    Tweener tweener;
    float a = 0.0f;
    float b = 0.0f;
    TweenerParam first = LinearTween(&a, 1.0f, 100.0f);
    // twin has a different target but the same end value and duration as first.
    TweenerParam twin = LinearTween(&b, 1.0f, 100.0f);  // equal by value
    TweenerParam other = LinearTween(&b, 2.0f, 100.0f);
    tweener.addTween(first);
    tweener.addTween(twin);
    // front() is first, which targets a, so TweensEqual does not compare targets.
    EXPECT_TRUE(kafw::TweensEqual(tweener.tweens.front(), twin));
    EXPECT_FALSE(kafw::TweensEqual(tweener.tweens.front(), other));
    // A default TweenerParam has no properties, so it differs from the one-property tween even
    // with the same duration.
    TweenerParam none;  // fewer properties than the stored tween
    none.duration = 100.0f;
    EXPECT_FALSE(kafw::TweensEqual(tweener.tweens.front(), none));

    // other's end value 2 matches neither stored tween, so nothing is removed.
    tweener.removeTween(&other);
    EXPECT_EQ(2, tweener.tweenCount);
    // Both stored tweens equal twin by value; the front one, targeting a, is the one removed.
    tweener.removeTween(&twin);
    EXPECT_EQ(1, tweener.tweenCount);
    EXPECT_EQ(&b, tweener.tweens.front().properties[0].target) << "compared by value: the first one went";
}

TEST(TweenerTest, SetFunctionKeepsOnlyTheElevenEasings)
{
    Tweener tweener;
    // Indices 0 to 10 are accepted; 11 and -1 are ignored and leave the last accepted index.
    tweener.setFunction(10);
    EXPECT_EQ(10, tweener.functionIndex);
    tweener.setFunction(11);
    EXPECT_EQ(10, tweener.functionIndex);
    tweener.setFunction(-1);
    EXPECT_EQ(10, tweener.functionIndex);
}

TEST(TweenerTest, TheSingletonIsCreatedOnceAndDestroyed)
{
    // Get is null before Create; a second Create keeps the first instance, and a second Destroy
    // after the first does nothing harmful here.
    EXPECT_EQ(nullptr, Tweener::Get());
    Tweener::Create();
    Tweener* instance = Tweener::GetPtr();
    ASSERT_NE(nullptr, instance);
    Tweener::Create();
    EXPECT_EQ(instance, Tweener::Get());
    Tweener::Destroy();
    EXPECT_EQ(nullptr, Tweener::Get());
    Tweener::Destroy();
}

TEST(EasingTest, EndpointsAreTheStartAndTheEndForEveryCurveAndMode)
{
    Tweener tweener;
    float const b = 2.0f;
    float const c = 6.0f;
    float const d = 400.0f;
    // With b = 2, c = 6 and d = 400, every easing index in each of modes 0, 1 and 2 must return 2
    // at t = 0 and 2 + 6 = 8 at t = 400.
    for (int easing = 0; easing < kafw::kEasingCount; ++easing) {
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(testing::Message() << "easing " << easing << " mode " << mode);
            EXPECT_NEAR(b, tweener.runEquation(easing, mode, 0.0f, b, c, d), 1e-5);
            EXPECT_NEAR(b + c, tweener.runEquation(easing, mode, d, b, c, d), 1e-5);
        }
    }
}

TEST(EasingTest, KnownValuesOfTheCurves)
{
    struct Case {
        char const* name;
        int easing;
        int mode;
        float t;
        float expected;  // b = 2, c = 6, d = 400
        bool exact;
    };
    // The case names give the index mapping: 0 Linear, 1 Sine, 4 Quad, 5 Expo, 6 Elastic, 7 Cubic,
    // 8 Circ, 9 Bounce, 10 Back; modes 0 in, 1 out, 2 in-out. At t / d = 0.25 Linear gives 2 + 6 ·
    // 0.25 = 3.5. At t / d = 0.5, Quad in gives 2 + 6 · 0.25, Cubic in 2 + 6 · 0.125, Sine out 2 +
    // 6 · sin(π/4) and Circ in 2 + 6 · (1 − √0.75). Bounce out gives 7.5625 · (0.5 − 1.5/2.75)² +
    // 0.75 = 0.765625, and Back in gives 0.25 · (2.70158 · 0.5 − 1.70158).
    Case const cases[] = {
        {"Linear midway", 0, 0, 100.0f, 3.5f, true},
        {"Quad in-out at d/2", 4, 2, 200.0f, 5.0f, true},
        {"Quad in-out at d", 4, 2, 400.0f, 8.0f, true},
        {"Quad in", 4, 0, 200.0f, 3.5f, true},
        {"Cubic in", 7, 0, 200.0f, 2.75f, true},
        {"Expo in at 0", 5, 0, 0.0f, 2.0f, true},
        {"Expo out at d", 5, 1, 400.0f, 8.0f, true},
        {"Elastic out at d", 6, 1, 400.0f, 8.0f, true},
        {"Elastic in-out at d", 6, 2, 400.0f, 8.0f, true},
        {"Sine out midway", 1, 1, 200.0f, 2.0f + 6.0f * 0.70710678f, false},
        {"Circ in midway", 8, 0, 200.0f, 2.0f + 6.0f * (1.0f - 0.8660254f), false},
        {"Bounce out midway", 9, 1, 200.0f, 2.0f + 6.0f * 0.765625f, false},
        {"Bounce in is mirrored", 9, 0, 200.0f, 2.0f + 6.0f * (1.0f - 0.765625f), false},
        {"Back in overshoots below", 10, 0, 200.0f, 2.0f + 6.0f * -0.0876975f, false},
    };
    Tweener tweener;
    for (Case const& c : cases) {
        float const value = tweener.runEquation(c.easing, c.mode, c.t, 2.0f, 6.0f, 400.0f);
        // The exact cases compare with EXPECT_EQ because their results are exactly representable
        // floats.
        if (c.exact) {
            EXPECT_EQ(c.expected, value) << c.name;
        } else {
            EXPECT_NEAR(c.expected, value, 1e-5) << c.name;
        }
    }
    // Calls the Linear curve object directly, bypassing runEquation, and gets the same 3.5.
    EXPECT_EQ(3.5f, kafw::fLinear.easeNone(100.0f, 2.0f, 6.0f, 400.0f));
}

}  // namespace
