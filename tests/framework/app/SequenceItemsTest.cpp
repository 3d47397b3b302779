/*
 * Tests the sequencer's step types: plain, checking and conditional callable steps, and the
 * conditional step that owns two candidate steps. It also covers the member-function thunks and
 * the steps built on them, the fader step driven alongside a transition, and the animation and
 * button steps. ProbeStep writes each lifecycle call to a shared log, so the tests can assert the
 * exact order of init, update, terminate and delete. RunToEmpty and the fixture's Run count
 * updates until the sequencer is empty. Both are capped, so a step that never ends fails the count
 * instead of hanging the test.
 */
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "framework/app/CheckBoolFunctionSeqItem.h"
#include "framework/app/ClassCheckBoolFuncSeqItem.h"
#include "framework/app/ClassCheckBoolFuncSeqItemWithParam.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/ConditionalFunctionSeqItem.h"
#include "framework/app/ConditionallySequenceSeqItem.h"
#include "framework/app/FaderSeqItem.h"
#include "framework/app/FunctionSeqItem.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/ScreenTransition.h"
#include "framework/app/Sequencer.h"
#include "framework/app/SetButtonStateSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "framework/app/WaitOnAnimSeqItem.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using kafw::Sequencer;
using kafw::SequencerItem;

typedef std::vector<std::string> Log;

// Updates the sequencer once a frame until it is empty; the number of
// updates it took (at most limit).
int RunToEmpty(Sequencer& sequencer, int limit = 100)
{
    int frames = 0;
    while (!sequencer.IsEmpty() && frames < limit) {
        sequencer.Update(50);
        ++frames;
    }
    return frames;
}

// A step that logs its life as "<name>:<event>" and runs for a number of updates.
class ProbeStep : public SequencerItem {
public:
    ProbeStep(std::string name, Log& log, int updates) : m_Name(std::move(name)), m_Log(log), m_iUpdates(updates) {}
    ~ProbeStep() override { m_Log.push_back(m_Name + ":deleted"); }
    void Initialize() override { m_Log.push_back(m_Name + ":init"); }
    // Returns true while more updates are wanted; with 2, the first call leaves 1 and returns
    // true, and the second leaves 0 and returns false.
    bool Update(std::uint32_t) override
    {
        m_Log.push_back(m_Name + ":update");
        return --m_iUpdates > 0;
    }
    void Terminate() override { m_Log.push_back(m_Name + ":terminate"); }

private:
    std::string m_Name;
    // The log belongs to the test and must outlive the step, because the destructor writes to it.
    // In the tests it is declared before the sequencer, which deletes its remaining steps when
    // destroyed.
    Log& m_Log;
    int m_iUpdates;
};

TEST(CallableSteps, CallOnceOrUntilTheTestAnswersTrue)
{
    struct Case {
        char const* name;
        std::vector<bool> answers;  // what the test or condition answers, call by call
        int frames;                 // updates until the step has gone
        int calls;
        char const* called;         // which callable ran ("" none)
    } const cases[] = {
        {"function", {}, 1, 1, "f"},
        {"check, true at once", {true}, 1, 1, ""},
        {"check, false twice", {false, false, true}, 3, 3, ""},
        {"conditional, true", {true}, 1, 1, "t"},
        {"conditional, false", {false}, 1, 1, "e"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        std::string called;
        std::size_t next = 0;
        // Gives the listed answers in order, then true from then on, so every check step ends.
        auto test = [&]() {
            ++calls;
            return next < c.answers.size() ? c.answers[next++] : true;
        };
        Sequencer sequencer;
        std::string const kind = c.name;
        if (kind == "function") {
            // A plain function step runs its callable once and is gone after the first update.
            sequencer.AppendItem(new kafw::FunctionSeqItem([&]() { ++calls; called += "f"; }, 4));
        } else if (kind.compare(0, 5, "check") == 0) {
            sequencer.AppendItem(new kafw::CheckBoolFunctionSeqItem(test, 4));
        } else {
            sequencer.AppendItem(new kafw::ConditionalFunctionSeqItem(
                test, [&]() { called += "t"; }, [&]() { called += "e"; }, 4));
        }
        // HasSeqID counts the items carrying that ID, here the one step just appended.
        EXPECT_EQ(1u, sequencer.HasSeqID(4));
        EXPECT_EQ(c.frames, RunToEmpty(sequencer));
        EXPECT_EQ(c.calls, calls);
        EXPECT_EQ(c.called, called);
    }
}

TEST(ConditionallySequenceSeqItem, ANullChoiceEndsAtTheFirstUpdateAndDeletesTheOtherStep)
{
    // A true outcome picks the first of the two given steps; the lambda puts nullptr in the chosen
    // place and the probe in the other.
    for (bool outcome : {true, false}) {
        SCOPED_TRACE(outcome);
        Log log;
        SequencerItem* const other = new ProbeStep("other", log, 1);
        Sequencer sequencer;
        sequencer.AppendItem(new kafw::ConditionallySequenceSeqItem(
            [=]() { return outcome; }, outcome ? nullptr : other, outcome ? other : nullptr, 0));
        // The chosen slot is null, so the step ends in its first update and deletes the unchosen
        // probe without ever starting it.
        sequencer.Update(50);
        EXPECT_TRUE(sequencer.IsEmpty());
        EXPECT_EQ((Log{"other:deleted"}), log);
    }
}

TEST(ConditionallySequenceSeqItem, TheChosenStepStartsInTheSameFrameAndEndsTheConditionalStep)
{
    Log log;
    Sequencer sequencer;
    // A false outcome picks the second given step, "no", which needs two updates.
    sequencer.AppendItem(new kafw::ConditionallySequenceSeqItem(
        []() { return false; }, new ProbeStep("yes", log, 1), new ProbeStep("no", log, 2), 9));
    sequencer.AppendItem(new ProbeStep("next", log, 1));

    sequencer.Update(50);
    // In the first frame the unchosen step is deleted, and the chosen one is started and updated.
    EXPECT_EQ((Log{"yes:deleted", "no:init", "no:update"}), log);
    log.clear();
    sequencer.Update(50);
    EXPECT_EQ((Log{"no:update", "no:terminate", "no:deleted"}), log) << "the conditional step ends in this frame";
    EXPECT_EQ(0u, sequencer.HasSeqID(9));
    log.clear();
    sequencer.Update(50);
    // The step appended after the conditional one starts only in the frame after the conditional
    // step ends.
    EXPECT_EQ((Log{"next:init", "next:update", "next:terminate", "next:deleted"}), log);
}

TEST(ConditionallySequenceSeqItem, RemovedEarlyItDeletesWhatItOwns)
{
    Log log;
    {
        Sequencer sequencer;
        sequencer.AppendItem(new kafw::ConditionallySequenceSeqItem(
            []() { return true; }, new ProbeStep("a", log, 1), new ProbeStep("b", log, 1), 1));
    }
    // Never updated, so both steps are still owned and deleted, the second given step first.
    EXPECT_EQ((Log{"b:deleted", "a:deleted"}), log) << "never started: both given steps";

    log.clear();
    {
        Sequencer sequencer;
        sequencer.AppendItem(new kafw::ConditionallySequenceSeqItem(
            []() { return true; }, new ProbeStep("a", log, 5), new ProbeStep("b", log, 1), 1));
        sequencer.Update(50);
        log.clear();
        // After the first update the unchosen step is already gone; removing the item terminates
        // and deletes only the chosen step, which is still running.
        EXPECT_TRUE(sequencer.TerminateItemID(1, false));
    }
    EXPECT_EQ((Log{"a:terminate", "a:deleted"}), log) << "started: the chosen step is terminated";
}

// Calls made through the thunks land on the object's own overrides.
class Target {
public:
    virtual ~Target() = default;
    virtual void Poke() { m_Log.push_back("base poke"); }
    virtual void Say(std::string text) { m_Log.push_back("base " + text); }
    virtual bool IsReady() { return false; }
    // Strictly greater: level 5 is above 4 but not above 5.
    bool IsAbove(std::uint32_t value) const { return m_uLevel > value; }

    Log m_Log;
    std::uint32_t m_uLevel = 0;
    int m_iReadyCalls = 0;
};

class DerivedTarget : public Target {
public:
    void Poke() override { m_Log.push_back("derived poke"); }
    void Say(std::string text) override { m_Log.push_back("derived " + text); }
    // False on the first two calls, true from the third.
    bool IsReady() override { return ++m_iReadyCalls >= 3; }
};

TEST(ClassFunc, ThunksCallOverridesThroughTheirSlot)
{
    DerivedTarget target;
    kafw::ClassFunc<Target, &Target::Poke>(&target);
    kafw::ClassFuncWithParam<Target, std::string, &Target::Say>(&target, "hello");
    EXPECT_EQ((Log{"derived poke", "derived hello"}), target.m_Log);
    // The first IsReady call on this target, so the derived override returns false.
    EXPECT_FALSE((kafw::ClassReturnFunc<Target, &Target::IsReady>(&target)));
    target.m_uLevel = 5;
    EXPECT_TRUE((kafw::ClassReturnFuncWithParam<Target, std::uint32_t, &Target::IsAbove>(&target, 4)));
    EXPECT_FALSE((kafw::ClassReturnFuncWithParam<Target, std::uint32_t, &Target::IsAbove>(&target, 5)));
}

TEST(MemberCallSteps, CheckStepsRunUntilTheWantedAnswer)
{
    struct Case {
        bool wanted;
        std::uint32_t level;
        int frames;
    } const cases[] = {
        {true, 1, 1},   // true at once: one call, first frame
        {false, 0, 1},  // false at once
    };
    // A check step ends at the first answer equal to the wanted value: level 1 is above 0 (true),
    // level 0 is not (false), so each ends in one frame.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.wanted);
        Target target;
        target.m_uLevel = c.level;
        Sequencer sequencer;
        sequencer.AppendItem(new kafw::ClassCheckBoolFuncSeqItemWithParam<std::uint32_t>(
            &kafw::ClassReturnFuncWithParam<Target, std::uint32_t, &Target::IsAbove>, &target, c.wanted, 0u, 2));
        EXPECT_EQ(c.frames, RunToEmpty(sequencer));
    }

    DerivedTarget target;
    Sequencer sequencer;
    sequencer.AppendItem(
        new kafw::ClassCheckBoolFuncSeqItem(&kafw::ClassReturnFunc<Target, &Target::IsReady>, &target, true, 3));
    EXPECT_EQ(3, RunToEmpty(sequencer));
    // The count shows one call per update, starting in the first update.
    EXPECT_EQ(3, target.m_iReadyCalls) << "one call a frame, from the first";

    // Wanted false: runs while the test answers true.
    target.m_uLevel = 2;
    // Wanted false means the step keeps running while level 2 is above 0, and ends at the first
    // update after the level drops to 0.
    kafw::ClassCheckBoolFuncSeqItemWithParam<std::uint32_t>* const whileAbove =
        new kafw::ClassCheckBoolFuncSeqItemWithParam<std::uint32_t>(
            &kafw::ClassReturnFuncWithParam<Target, std::uint32_t, &Target::IsAbove>, &target, false, 0u, 3);
    sequencer.AppendItem(whileAbove);
    sequencer.Update(50);
    sequencer.Update(50);
    EXPECT_FALSE(sequencer.IsEmpty());
    target.m_uLevel = 0;
    sequencer.Update(50);
    EXPECT_TRUE(sequencer.IsEmpty());
}

TEST(MemberCallSteps, TheStringStepPassesItsOwnCopy)
{
    DerivedTarget target;
    char text[8] = "first";
    Sequencer sequencer;
    sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<std::string>(
        &kafw::ClassFuncWithParam<Target, std::string, &Target::Say>, &target, text, 0));
    // The buffer changes after the step is built, yet "first" is logged, so the step holds its own
    // std::string made at construction.
    std::strcpy(text, "second");
    EXPECT_EQ(1, RunToEmpty(sequencer));
    EXPECT_EQ((Log{"derived first"}), target.m_Log);
}

// Screen transition on the frame clock of the manual clock; no screen.
class FaderSeqItemTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ka::GameHost::Create();
        ka::GameHost::s_pGameHost->Update();
    }
    void TearDown() override
    {
        kafw::ScreenTransition::Destroy();
        ka::GameHost::Destroy();
        DeviceTest::TearDown();
    }
    // Frames of 50 ms (clock, transition, sequencer) until the sequencer is
    // empty; the frames it took.
    int Run(Sequencer& sequencer)
    {
        int frames = 0;
        while (!sequencer.IsEmpty() && frames < 100) {
            // Each frame keeps the game's order: clock, host, transition, then the sequencer, so
            // the step sees the transition's state from the same frame.
            PlatformControl::AdvanceClock(50);
            ka::GameHost::s_pGameHost->Update();
            if (kafw::ScreenTransition::Get() != nullptr) {
                kafw::ScreenTransition::Get()->Update(50);
            }
            sequencer.Update(50);
            ++frames;
        }
        return frames;
    }
};

TEST_F(FaderSeqItemTest, RunsUntilTheTransitionReportsCompletion)
{
    kafw::ScreenTransition::Create("");
    kafw::ScreenTransition* const transition = kafw::ScreenTransition::Get();
    Sequencer sequencer;
    // False is a fade out, as the covered state after the run shows; the second step's true is a
    // fade in.
    sequencer.AppendItem(new kafw::FaderSeqItem(500, false, 7));
    // Started in frame 1 (50 ms); the transition's next 5 updates only count,
    // and the fade ends at the first update more than 500 ms after its start
    // (frame 12, 600 ms).
    EXPECT_EQ(12, Run(sequencer));
    EXPECT_TRUE(transition->IsTransitionComplete());
    EXPECT_TRUE(transition->IsFadedOrTransitioning());

    sequencer.AppendItem(new kafw::FaderSeqItem(0, true, 7));
    // A 0-ms fade completes as soon as it starts, so the step ends in its first frame.
    EXPECT_EQ(1, Run(sequencer)) << "a 0-ms fade ends in its first frame";
    EXPECT_FALSE(transition->IsFadedOrTransitioning());
}

TEST_F(FaderSeqItemTest, WithoutATransitionItEndsAtOnce)
{
    Sequencer sequencer;
    // With no transition there is nothing to wait on, so the step ends in its first frame.
    sequencer.AppendItem(new kafw::FaderSeqItem(500, true, 7));
    EXPECT_EQ(1, Run(sequencer));
}

// An animation of two sequences ("Idle" 2 frames, "Walk" 3 frames) in an
// engine, and a button on it.
class AnimStepsTest : public animfolder::AnimFolderTest {
protected:
    void SetUp() override
    {
        AnimFolderTest::SetUp();
        m_pData = Add("Steps", animfolder::Description({animfolder::Sequence("Idle", 2),
                                                        animfolder::Sequence("Walk", 3)}));
        m_pAnim.reset(new ka::TileAnimation(m_pData));
    }

    ka::TileAnimData* m_pData = nullptr;
    std::unique_ptr<ka::TileAnimation> m_pAnim;
};

TEST_F(AnimStepsTest, PresentationStepsActInTheirFirstFrame)
{
    Sequencer sequencer;
    // Sets the animation to frame 2 of "Walk" and holds it there; the step itself ends in its
    // first update.
    sequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(m_pAnim.get(), ka::HashString("Walk"), 2, 0));
    sequencer.Update(50);
    EXPECT_TRUE(sequencer.IsEmpty());
    EXPECT_EQ(ka::HashString("Walk"), m_pAnim->m_uCurrentSequenceHash);
    EXPECT_EQ(2u, m_pAnim->GetCurrentFrame());
    // A whole second of animation time leaves the held frame unchanged.
    m_pAnim->Update(1000);
    EXPECT_EQ(2u, m_pAnim->GetCurrentFrame()) << "held";

    sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pAnim.get(), false, 0));
    sequencer.Update(50);
    EXPECT_TRUE(sequencer.IsEmpty());
    EXPECT_FALSE(m_pAnim->IsVisible());

    ka::AnimationEngine engine;
    // The button uses the same two-sequence animation data, so "Walk" and "Idle" are valid states
    // for it.
    kafw::Button button(m_pData, engine, ka::Vector3());
    sequencer.AppendItem(new kafw::SetButtonStateSeqItem(&button, "Walk", 0));
    sequencer.Update(50);
    EXPECT_TRUE(sequencer.IsEmpty());
    EXPECT_STREQ("Walk", button.GetState());

    // Scripts set a button's state through a member-call step too; the
    // thunks take const members as well.
    sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<char const*>(
        &kafw::ClassFuncWithParam<kafw::Button, char const*, &kafw::Button::SetState>, &button, "Idle", 0));
    sequencer.Update(50);
    EXPECT_STREQ("Idle", button.GetState());
    button.SetLocked(true);
    EXPECT_TRUE((kafw::ClassReturnFunc<kafw::Button, &kafw::Button::IsLocked>(&button)));
    EXPECT_FALSE((kafw::ClassReturnFunc<kafw::Button, &kafw::Button::IsActive>(&button)));
}

TEST_F(AnimStepsTest, WaitOnAnimLastsUntilTheSequenceEnds)
{
    // "Idle" has 2 frames, so with 50-ms updates it ends after a few frames, within the cap of 20.
    m_pAnim->Play(ka::HashString("Idle"), 0);
    Sequencer sequencer;
    sequencer.AppendItem(new kafw::WaitOnAnimSeqItem(m_pAnim.get(), 0));
    int frames = 0;
    while (!sequencer.IsEmpty() && frames < 20) {
        // The animation is updated before the sequencer, so the step can see the end in the same
        // frame it happens.
        m_pAnim->Update(50);
        sequencer.Update(50);
        ++frames;
    }
    EXPECT_TRUE(m_pAnim->IsAnimEnded());
    // More than one frame shows the step does not end at once; fewer than 20 shows it does end.
    EXPECT_GT(frames, 1);
    EXPECT_LT(frames, 20);
}

}  // namespace
