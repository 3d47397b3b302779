/*
 * Tests the sequencer steps one by one, each inside a kafw::Sequencer where the step lifecycle
 * matters. It covers WaitSeqItem's counting and ClassFuncSeqItem calls that append further steps.
 * It covers the sound steps in waiting and non-waiting form, and what removing them early does to
 * their sound, and it runs PlayAnimSequenceSeqItem against a tile animation. The sound tests use
 * the SoundManagerFixture's manager and clock; the animation tests build their data through
 * AnimFolderTest.
 */
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlayMemorySoundSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/Sequencer.h"
#include "framework/app/WaitSeqItem.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundGroup.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/SoundManagerFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using StepsTest = soundtest::SoundManagerFixture;

TEST(WaitSeqItem, CountsDeltasUntilTheDuration)
{
    // A 2000 ms wait with ID 3.
    kafw::WaitSeqItem wait(2000, 3);
    EXPECT_EQ(3u, wait.GetID());
    wait.Initialize();
    int running = 0;
    while (wait.Update(50)) {
        ++running;
        ASSERT_LT(running, 100);
    }
    // Update(50) returns true 39 times and false on the 40th, when elapsed reaches 40 × 50 = 2000.
    EXPECT_EQ(39, running);
    EXPECT_EQ(2000u, wait.m_elapsed);

    kafw::WaitSeqItem none;
    none.Initialize();
    // A default-built wait is over at its first update.
    EXPECT_FALSE(none.Update(0));
}

TEST(ClassFuncSeqItem, CallAppendingStepsRunsOnceAndItsStepsGoLast)
{
    struct Script {
        kafw::Sequencer sequencer;
        std::vector<int> calls;
        static void Call(void* object)
        {
            Script* const self = static_cast<Script*>(object);
            self->calls.push_back(1);
            // Appended while Call runs, so Later goes behind Queued.
            self->sequencer.AppendItem(new kafw::ClassFuncSeqItem(&Script::Later, self, 0));
        }
        static void Later(void* object) { static_cast<Script*>(object)->calls.push_back(2); }
        static void Queued(void* object) { static_cast<Script*>(object)->calls.push_back(3); }
    } script;
    script.sequencer.AppendItem(new kafw::ClassFuncSeqItem(&Script::Call, &script, 4));
    script.sequencer.AppendItem(new kafw::ClassFuncSeqItem(&Script::Queued, &script, 0));
    for (int frame = 0; frame < 5; ++frame) {
        script.sequencer.Update(16);
    }
    // Call runs once, then Queued, then Later; three steps in five updates leave the sequencer
    // empty.
    EXPECT_EQ((std::vector<int>{1, 3, 2}), script.calls);
    EXPECT_TRUE(script.sequencer.IsEmpty());
}

TEST_F(StepsTest, WaitingSoundStepRemovedEarlyStopsItsSoundANonWaitingOneLeavesIt)
{
    WriteOgg("Music/Line.ogg", 3000);
    for (bool const dontWait : {false, true}) {
        SCOPED_TRACE(dontWait);
        kafw::Sequencer sequencer;
        // Played so that Manager().GetSound(1) finds it, at priority 70.
        sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem("Line", 1, 0, dontWait, 70));
        sequencer.Update(16);
        // A non-waiting step finishes at its first update; a waiting one stays while its sound
        // plays.
        EXPECT_EQ(dontWait, sequencer.IsEmpty());
        ka::Sound* const playing = Manager().GetSound(1);
        ASSERT_NE(nullptr, playing);
        EXPECT_EQ(70u, playing->GetPriority());
        sequencer.Empty();
        // Emptying removes the waiting step early and stops its sound; the non-waiting step is
        // already gone and its sound keeps playing.
        EXPECT_EQ(dontWait, Manager().IsPlaying(1));
        Manager().Stop(1);
    }
}

TEST_F(StepsTest, WaitingMemorySoundStepLastsWhileItsSoundPlays)
{
    kafw::Sequencer sequencer;
    sequencer.AppendItem(new kafw::PlayMemorySoundSeqItem("Beep", 3, 0, false, 100));
    sequencer.AppendItem(new kafw::WaitSeqItem(0, 0));
    sequencer.Update(16);
    Advance(999);
    sequencer.Update(16);
    // After 999 ms the Beep sound still plays, so both ID 0 steps are still queued.
    EXPECT_EQ(2u, sequencer.HasSeqID(0));
    Advance(1);
    sequencer.Update(16);
    // At 1000 ms the sound has ended and the waiting step is gone.
    EXPECT_EQ(1u, sequencer.HasSeqID(0));
}

TEST_F(StepsTest, GroupSoundIsNeverDeletedByAStepAndAMadeOneIs)
{
    ka::SoundGroup group(1, "");
    // Loaded into a group, so the step finds it by name instead of making its own.
    ka::MemorySound* const held = group.Load("Beep");
    WriteOgg("Music/Far.ogg", 3000);
    for (bool const dontWait : {false, true}) {
        SCOPED_TRACE(dontWait);
        {
            kafw::Sequencer sequencer;
            sequencer.AppendItem(new kafw::PlaySoundSeqItem("Beep", 2, 0, dontWait, 40));
            sequencer.Update(16);
            // The step plays the group's own sound and sets its volume to 40.
            EXPECT_EQ(held, Manager().GetSound(2));
            EXPECT_EQ(40u, held->GetVolume());
        }
        // With the sequencer gone, a waiting step has stopped the group sound and a non-waiting
        // one has left it playing; held stays valid either way.
        EXPECT_EQ(dontWait, held->IsPlaying());
        held->Stop();

        kafw::Sequencer sequencer;
        sequencer.AppendItem(new kafw::PlaySoundSeqItem("Far", 2, 0, dontWait, 40));
        sequencer.Update(16);
        // Far is not in the group, so the step makes a sound from Music/Far.ogg.
        ka::Sound* const made = Manager().GetSound(2);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ("Far", made->GetName());
        sequencer.Empty();
        EXPECT_EQ(dontWait, Manager().IsPlaying(2));
        Manager().Stop(2);
    }
    EXPECT_TRUE(held->Play());
}

TEST_F(StepsTest, RefusedSoundEndsAWaitingStepAtItsFirstUpdate)
{
    // The manager built here refuses the Beep, so the waiting step has nothing to wait on.
    MakeManager({0, 0});
    kafw::Sequencer sequencer;
    sequencer.AppendItem(new kafw::PlayMemorySoundSeqItem("Beep", 1, 0, false, 100));
    sequencer.Update(16);
    EXPECT_TRUE(sequencer.IsEmpty());
}

class AnimStepTest : public animfolder::AnimFolderTest {};

TEST_F(AnimStepTest, WaitingStepLastsUntilTheSequenceEndsANonWaitingOneNot)
{
    ka::TileAnimData* const data = Add("Door", animfolder::Description({animfolder::Sequence("Open", 2)}));
    ka::TileAnimation door(data);
    door.SetFramesPerSecond(ka::TileAnimation::Fixed(10));
    kafw::Sequencer sequencer;
    // Both steps carry ID 0, as the count below shows; only the first waits.
    sequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(&door, ka::HashString("Open"), 0, false, 0));
    sequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(&door, ka::HashString("Open"), 1, true, 0));
    sequencer.Update(16);
    EXPECT_EQ(2u, sequencer.HasSeqID(0));
    door.Update(100);
    door.Update(100);
    EXPECT_TRUE(door.IsAnimEnded());
    // Two 100 ms updates at 10 frames per second end the Open sequence, so the waiting step
    // finishes.
    sequencer.Update(16);
    EXPECT_EQ(1u, sequencer.HasSeqID(0));
    // The non-waiting step plays Open again and ends at once, leaving the door on frame 1.
    sequencer.Update(16);
    EXPECT_TRUE(sequencer.IsEmpty());
    EXPECT_FALSE(door.IsAnimEnded());
    EXPECT_EQ(1u, door.GetCurrentFrame());
}

// Missing data must not stall what follows: a waiting step whose animation
// lacks the sequence ends in its first update and names both.
TEST_F(AnimStepTest, AWaitingStepForAMissingSequenceEndsAtOnceAndSaysSo)
{
    ka::TileAnimData* const data = Add("Door", animfolder::Description({animfolder::Sequence("Open", 2)}));
    ka::TileAnimation door(data);
    char hash[16];
    // The expected text for the hash form: the hash of Close as eight upper-case hex digits.
    std::snprintf(hash, sizeof hash, "0x%08X", static_cast<unsigned>(ka::HashString("Close")));
    std::string const prefix = "PlayAnimSequenceSeqItem: animation \"Door\" has no sequence ";
    struct {
        char const* what;
        bool byName;
        bool dontWait;
        std::string line;  // empty: none
    } const cases[] = {
        {"by name", true, false, prefix + "\"Close\"; not waiting\n"},
        {"by hash", false, false, prefix + hash + "; not waiting\n"},
        {"not waiting anyway", true, true, ""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case so only this case's lines are counted.
        PlatformControl::ClearDebugLines();
        kafw::Sequencer sequencer;
        sequencer.AppendItem(c.byName ? new kafw::PlayAnimSequenceSeqItem(&door, "Close", 0, c.dontWait, 0)
                                      : new kafw::PlayAnimSequenceSeqItem(&door, ka::HashString("Close"), 0,
                                                                          c.dontWait, 0));
        sequencer.Update(16);
        // Every case ends at the first update, whether it waits or not.
        EXPECT_TRUE(sequencer.IsEmpty());
        std::vector<std::string> said;
        for (std::string const& line : PlatformControl::GetDebugLines()) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                said.push_back(line);
            }
        }
        // Only a waiting step reports the missing sequence, by name or by hash as it was given.
        EXPECT_EQ(c.line.empty() ? std::vector<std::string>() : std::vector<std::string>{c.line}, said);
    }
}

}  // namespace
