/*
 * Drives kafw::Sequencer with ProbeItem steps that log each call to one shared vector, then
 * compares the logs to pin down the step lifecycle. A step gets Initialize when it first comes up
 * and Update on each Sequencer::Update, and once Update returns false it gets Terminate and is
 * deleted. The cases cover one finished step per update and steps that go inactive in Initialize.
 * They also cover where Prepend and the insert calls place steps, removal by ID, and what Empty
 * and the destructor do to started and unstarted steps.
 */
#include "framework/app/Sequencer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes "<name>.<call>" to a shared log; Update runs `updates` times true.
class ProbeItem : public kafw::SequencerItem {
public:
    ProbeItem(Log& log, std::string name, int updates = 0, std::uint32_t id = 0)
        : SequencerItem(id), m_log(log), m_name(std::move(name)), m_updates(updates)
    {
    }
    ~ProbeItem() override { m_log.push_back(m_name + ".deleted"); }

    void Initialize() override
    {
        m_log.push_back(m_name + ".init");
        if (declineInInitialize) {
            // Clearing the base flag here makes the sequencer drop the step right after
            // Initialize, as the second test shows.
            m_bActive = false;
        }
    }
    bool Update(std::uint32_t) override
    {
        m_log.push_back(m_name + ".update");
        // Post-decrement: with updates = 1 the first call returns true and the second false; with
        // 0 the first call already finishes the step.
        return m_updates-- > 0;
    }
    void Terminate() override
    {
        m_log.push_back(m_name + ".terminate");
        // The base Terminate clears the ID to 0, as the last test checks.
        SequencerItem::Terminate();
    }

    bool declineInInitialize = false;

private:
    Log& m_log;
    std::string m_name;
    int m_updates;
};

TEST(Sequencer, FinishesAtMostOneStepPerUpdate)
{
    Log log;
    kafw::Sequencer sequencer;
    sequencer.AppendItem(new ProbeItem(log, "a"));
    sequencer.AppendItem(new ProbeItem(log, "b", 1));
    // Only a finishes in this update; b is not started until the next one, so one Update ends at
    // most one step.
    sequencer.Update(10);
    EXPECT_EQ((Log{"a.init", "a.update", "a.terminate", "a.deleted"}), log);
    log.clear();
    sequencer.Update(10);
    sequencer.Update(10);
    EXPECT_EQ((Log{"b.init", "b.update", "b.update", "b.terminate", "b.deleted"}), log);
    EXPECT_TRUE(sequencer.IsEmpty());
    // Updating an empty sequencer must do nothing.
    sequencer.Update(10);
}

TEST(Sequencer, StepDoneInItsInitializeGoesWithoutUpdateOrTerminate)
{
    Log log;
    kafw::Sequencer sequencer;
    auto* const step = new ProbeItem(log, "a");
    step->declineInInitialize = true;
    sequencer.AppendItem(step);
    sequencer.AppendItem(new ProbeItem(log, "b"));
    sequencer.Update(10);
    // a goes inactive during Initialize, so it is deleted without Update or Terminate, and b still
    // waits for the next update.
    EXPECT_EQ((Log{"a.init", "a.deleted"}), log);
    EXPECT_FALSE(sequencer.IsEmpty());
}

TEST(Sequencer, PrependGoesSecondBehindAStartedStep)
{
    Log log;
    kafw::Sequencer sequencer;
    sequencer.AppendItem(new ProbeItem(log, "a"));
    // Nothing has started yet, so Prepend puts first ahead of a.
    sequencer.Prepend(new ProbeItem(log, "first"));
    // HasSeqID returns a count of steps with that ID; every probe here has ID 0.
    EXPECT_EQ(0u, sequencer.HasSeqID(1));
    ProbeItem* const running = new ProbeItem(log, "running", 5);
    sequencer.Prepend(running);
    sequencer.Update(10);
    // running has started, so second goes just behind it rather than in front.
    sequencer.Prepend(new ProbeItem(log, "second"));
    std::vector<kafw::SequencerItem*> order(sequencer.Begin(), sequencer.End());
    ASSERT_EQ(4u, order.size());
    EXPECT_EQ(running, order[0]);
    log.clear();
    sequencer.Empty();
    // Only the started step is terminated; the others are deleted in list order without Terminate.
    EXPECT_EQ((Log{"running.terminate", "running.deleted", "second.deleted", "first.deleted", "a.deleted"}), log);
}

TEST(Sequencer, InsertPositions)
{
    Log log;
    kafw::Sequencer sequencer;
    // Appending nothing returns End().
    EXPECT_EQ(sequencer.End(), sequencer.AppendItems(nullptr, 0));
    kafw::SequencerItem* items[] = {new ProbeItem(log, "a"), new ProbeItem(log, "c")};
    // AppendItems returns the position of the last step added, here c.
    kafw::Sequencer::Position const last = sequencer.AppendItems(items, 2);
    EXPECT_EQ(items[1], *last);
    sequencer.InsertBefore(last, new ProbeItem(log, "b"));
    // Inserting after End() appends, giving a, b, c, e; d then lands between c and e.
    kafw::Sequencer::Position const end = sequencer.InsertAfter(sequencer.End(), new ProbeItem(log, "e"));
    sequencer.InsertAfter(last, new ProbeItem(log, "d"));
    EXPECT_EQ(std::next(end), sequencer.End());
    // Each probe finishes at its first update, so five updates run the steps once each in list
    // order.
    for (int i = 0; i < 5; ++i) {
        sequencer.Update(0);
    }
    ASSERT_EQ(20u, log.size());  // init, update, terminate, deleted each
    EXPECT_EQ((Log{"a.init", "b.init", "c.init", "d.init", "e.init"}),
              (Log{log[0], log[4], log[8], log[12], log[16]}));
}

TEST(Sequencer, TerminateItemIDRemovesOneOrAllAndTerminatesOnlyTheRunningOne)
{
    struct Case {
        bool all;
        std::uint32_t left;
        Log log;
    } const cases[] = {
        {false, 2, {"x.terminate", "x.deleted"}},
        {true, 0, {"x.terminate", "x.deleted", "y.deleted", "z.deleted"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.all);
        Log log;
        kafw::Sequencer sequencer;
        // Three steps share ID 5; x runs for nine updates, so it is the started one when
        // TerminateItemID is called.
        sequencer.AppendItem(new ProbeItem(log, "x", 9, 5));
        sequencer.AppendItem(new ProbeItem(log, "other", 0, 6));
        sequencer.AppendItem(new ProbeItem(log, "y", 0, 5));
        sequencer.AppendItem(new ProbeItem(log, "z", 0, 5));
        sequencer.Update(0);
        log.clear();
        EXPECT_EQ(3u, sequencer.HasSeqID(5));
        // With all false only the first match, x, goes; with all true y and z go too, deleted
        // without Terminate since they never started.
        EXPECT_TRUE(sequencer.TerminateItemID(5, c.all));
        EXPECT_EQ(c.log, log);
        EXPECT_EQ(c.left, sequencer.HasSeqID(5));
        EXPECT_EQ(1u, sequencer.HasSeqID(6));
        // An ID that no step has returns false.
        EXPECT_FALSE(sequencer.TerminateItemID(7, true));
    }
    kafw::Sequencer empty;
    EXPECT_FALSE(empty.TerminateItemID(0, false));
}

TEST(Sequencer, DestroyingTerminatesTheRunningStepAndDeletesAll)
{
    Log log;
    {
        kafw::Sequencer sequencer;
        sequencer.AppendItem(new ProbeItem(log, "a", 3));
        sequencer.AppendItem(new ProbeItem(log, "b"));
        // a has started and is still running after this update.
        sequencer.Update(0);
        log.clear();
    }
    EXPECT_EQ((Log{"a.terminate", "a.deleted", "b.deleted"}), log);
}

TEST(Sequencer, BaseStepFinishesAtOnceAndItsTerminateClearsTheId)
{
    kafw::SequencerItem step(9);
    EXPECT_EQ(9u, step.GetID());
    // The base Update returns false, so a plain step finishes at its first update.
    EXPECT_FALSE(step.Update(1));
    step.Terminate();
    EXPECT_EQ(0u, step.GetID());
}

}  // namespace
