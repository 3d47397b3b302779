/*
 * Checks the exhaustive random list. Items are added in order, and GetNext hands them out one at a
 * time, starting again from the first in the same order after the last. Shuffle reorders the items
 * with the C library generator and resets the hand-out count. Shuffling can be forbidden for all
 * lists through a static switch or for one list alone. The fixture turns the static switch back on
 * in TearDown, so a test that turns it off cannot affect the next.
 */
#include "engine/core/RandomExhaustiveList.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

typedef ka::RandomExhaustiveList<int> IntList;

class RandomExhaustiveListTest : public testsupport::DeviceTest {
protected:
    void TearDown() override
    {
        // Restored before the base teardown, since the switch is static and outlives the list.
        ka::RandomExhaustiveBase::SetAllShufflingEnabled(true);
        testsupport::DeviceTest::TearDown();
    }

    static void Fill(IntList& list, int count)
    {
        for (int i = 0; i < count; ++i) {
            list.Add(i);
        }
    }

    static std::vector<int> Take(IntList& list, int count)
    {
        std::vector<int> taken;
        for (int i = 0; i < count; ++i) {
            taken.push_back(list.GetNext());
        }
        return taken;
    }
};

TEST_F(RandomExhaustiveListTest, ShuffleSwapsEachItemForwardWithOneBelowIt)
{
    for (unsigned seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        // The permutation the C library's generator gives for this seed.
        std::srand(seed);
        // Builds the expected order with one rand() per index from 1 up, swapping item i with the
        // one at rand() % (i + 1), which may be i itself.
        std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
        for (std::size_t i = 1; i < expected.size(); ++i) {
            std::swap(expected[i], expected[static_cast<std::size_t>(std::rand()) % (i + 1)]);
        }

        IntList list;
        Fill(list, 8);
        // One item is taken first, so the shuffle must also bring the hand-out count back to 0.
        list.GetNext();
        // Reseeding just before Shuffle makes it draw the same numbers as the expected loop.
        std::srand(seed);
        list.Shuffle();
        EXPECT_EQ(expected, list.GetItems());
        EXPECT_EQ(0u, list.GetHandedOut());
        EXPECT_EQ(expected, Take(list, 8));
    }
}

TEST_F(RandomExhaustiveListTest, HandsEachItemOnceThenStartsOverInTheSameOrder)
{
    IntList list;
    Fill(list, 3);
    list.Shuffle();
    std::vector<int> const first = Take(list, 3);
    EXPECT_EQ(3u, list.GetHandedOut());
    std::vector<int> sorted(first);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), sorted);
    // The second pass repeats the first exactly and matches the stored order, so no reshuffle
    // happens at the end of a pass.
    EXPECT_EQ(first, Take(list, 3));
    EXPECT_EQ(list.GetItems(), first);
}

TEST_F(RandomExhaustiveListTest, AForbiddenShuffleChangesNeitherOrderNorPosition)
{
    struct Case {
        char const* name;
        bool global;
        bool own;
    };
    // Either switch alone is enough to forbid a shuffle.
    Case const cases[] = {{"all shuffling off", false, true}, {"this list's shuffling off", true, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ka::RandomExhaustiveBase::SetAllShufflingEnabled(c.global);
        EXPECT_EQ(!c.global, ka::RandomExhaustiveBase::ms_disableAllShuffling);
        IntList list;
        list.SetShuffleEnabled(c.own);
        Fill(list, 5);
        Take(list, 2);
        list.Shuffle();
        // After 0 and 1 were handed out, the next item is 2, so the forbidden shuffle kept the
        // position as well.
        EXPECT_EQ(2, list.GetNext());
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), list.GetItems());

        // A reset still goes back to the start, in filling order.
        list.Reset();
        EXPECT_TRUE(list.IsReset());
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), Take(list, 5));
    }
}

TEST_F(RandomExhaustiveListTest, AOneItemListAlwaysGivesThatItem)
{
    IntList list;
    list.Add(42);
    // With one item, a shuffle still sets the count and position back to 0.
    list.GetNext();
    list.Shuffle();
    EXPECT_EQ(0u, list.GetHandedOut());
    EXPECT_EQ(0u, list.GetPosition());
    EXPECT_EQ((std::vector<int>{42, 42, 42}), Take(list, 3));
}

TEST_F(RandomExhaustiveListTest, ResetAndClearStartOver)
{
    ka::RandomExhaustiveList<std::string> list;
    EXPECT_TRUE(list.IsShuffleEnabled());
    // A new list does not count as reset until Reset is called, and Clear returns it to that
    // state.
    EXPECT_FALSE(list.IsReset());
    for (char const* line : {"one", "two", "three"}) {
        list.Add(line);
    }
    list.GetNext();
    list.Reset();
    EXPECT_TRUE(list.IsReset());
    EXPECT_EQ(0u, list.GetHandedOut());
    EXPECT_EQ(list[0], list.GetNext());

    list.Clear();
    EXPECT_EQ(0u, list.Size());
    EXPECT_EQ(0u, list.GetHandedOut());
    EXPECT_FALSE(list.IsReset());
}

TEST_F(RandomExhaustiveListTest, StartingPartWayThroughFinishesThePassAtTheFirstItem)
{
    IntList list;
    Fill(list, 4);
    list.SetPosition(2u);
    // Starting at 2 hands out 2 and 3, then wraps to 0 and 1, and the next pass begins again at 0.
    EXPECT_EQ((std::vector<int>{2, 3, 0, 1, 0}), Take(list, 5));
    // A position past the end, 9 for four items, falls back to 0.
    list.SetPosition(9u);
    EXPECT_EQ(0u, list.GetPosition());
}

TEST_F(RandomExhaustiveListTest, AnEmptyListAnswersADefaultItemAndSaysSo)
{
    IntList list;
    list.Shuffle();
    list.Reset();
    EXPECT_EQ(0, list.GetNext());
    // Exactly one debug line is written across the three calls on the empty list.
    EXPECT_EQ(1u, PlatformControl::GetDebugLines().size());
}

}  // namespace
