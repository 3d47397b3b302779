// The creature maker's scream test: a cycle from the bedroom to the rating,
// the roar it picks, its timers, and what stopping it puts back; and the
// roar the Play button cycles through.
#include "game/creaturemaker/A4Scene.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "game/shell/GameSaveGame.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/CreatureBench.h"
#include "tests/support/FileTree.h"
#include "tests/support/PngReader.h"
#include "tests/support/WaveWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace creaturebench {
namespace {

// Fixed-point values with 16 fraction bits, so a raw value of 65536 is 1.0; the frame arithmetic
// below is written in raw units.
typedef ka::FixedPoint<long, 16u> Fixed;

class A4ScreamTestTest : public CreatureBench {
protected:
    void SetUp() override
    {
        CreatureBench::SetUp();
        // Every roar and narration file the cycles may name is written first, so each play request
        // lands in PlayedFiles and Plays can count it by name.
        for (char const* voice : {"GVRM001", "GVRM002", "GVRM003", "GVRM004", "GVRM005", "GVSK008", "GVSK009",
                                  "GVSK010", "GVNA351", "GVNA303A", "GVNA304"}) {
            WriteOgg(std::string(voice) + ".ogg", 50);
        }
    }
    // A recording kept in the record, as a kept voice answer leaves it.
    std::string KeepRecording()
    {
        // Writes a wave file under the device root and marks it in the record: byte 1221 set to 1
        // and the path as a C string at 1350. The path is returned so cases can match it against
        // the debug log or m_szLastRecording.
        std::string const path = m_device.Root() + "/Recording.wav";
        EXPECT_TRUE(testsupport::WriteFile(path, testsupport::PcmWave(testsupport::Sine(1600, 40, 8000))));
        Record().SetU8(1221, 1);
        Record().SetCString(1350, path);
        return path;
    }
    void Press(game::A4Scene& scene)
    {
        // Sets the two flags the scare loop reads, scaring on and waiting off, so the following
        // frames run the scare timer with no input event.
        scene.m_bScaring = true;
        scene.m_bWaitingForScare = false;
    }
    std::size_t Plays(std::string const& text) const
    {
        // Counts played-file entries that contain the text anywhere, so "GVRM" counts all default
        // roars together and a file played twice counts twice.
        std::vector<std::string> const files = PlayedFiles();
        return static_cast<std::size_t>(std::count_if(files.begin(), files.end(), [&text](std::string const& file) {
            return file.find(text) != std::string::npos;
        }));
    }
};

TEST_F(A4ScreamTestTest, ACycleSetsTheBedroomUp)
{
    game::A4Scene& scene = BuildEntered();
    // Seeding makes the random scare duration and pick repeatable; the checks below only pin the
    // duration to the range from 1 up to, but not including, 4 seconds.
    std::srand(3);
    scene.StartScreamTest();
    EXPECT_TRUE(scene.m_bScreamTestRunning);
    EXPECT_FALSE(scene.m_pBackground->IsVisible());
    EXPECT_TRUE(scene.m_pRoom->IsVisible());
    EXPECT_TRUE(scene.m_pBed->IsVisible());
    EXPECT_TRUE(scene.m_pCanister->IsVisible());
    EXPECT_TRUE(scene.m_pAButton->IsVisible());
    EXPECT_TRUE(scene.m_pAButton->m_bLooping);
    EXPECT_EQ(ka::HashString("Flash"), scene.m_pAButton->m_uCurrentSequenceHash);
    EXPECT_TRUE(scene.m_bWaitingForScare);
    EXPECT_TRUE(scene.m_bScareEnabled);
    EXPECT_GE(scene.m_rScareDuration, Fixed(1));
    EXPECT_LT(scene.m_rScareDuration, Fixed(4));
    for (game::partButton const* part : scene.m_partButtons) {
        // During the test each part sits at its "<name>PartScream" point of the background at
        // depth 10, with its button hidden.
        ka::Vector2 const bed = BackgroundPoint(part->m_strName + "PartScream");
        EXPECT_EQ(bed.x, part->m_pAnim->GetPosition().x) << part->m_strName;
        EXPECT_EQ(Fixed(10), part->m_pAnim->GetPosition().z);
        EXPECT_FALSE(part->m_pButton->IsVisible());
    }
    for (kafw::Button const* tool : scene.m_toolButtons) {
        EXPECT_FALSE(tool->IsVisible());
    }
    EXPECT_EQ(BackgroundPoint("FaceScream").y, scene.m_vFacePosition.y);
    // GVNA351 is played once when a cycle starts, and the debug line shows roar 0 of the five
    // defaults is picked.
    EXPECT_EQ(1u, Plays("GVNA351"));
    EXPECT_EQ(1u, CountDebug("m_iCurrentRoar: 0. iSizeOfArray: 5.\n"));
}

// Press, the scare time, 21 frames of creeping, then the roar, the rating
// and the canister; the next cycle follows by itself.
TEST_F(A4ScreamTestTest, ACycleFromThePressToTheRating)
{
    game::A4Scene& scene = BuildEntered();
    std::srand(5);
    scene.StartScreamTest();
    int const k = static_cast<int>(scene.m_sequencer.HasSeqID(0));  // the levels make the step count differ
    Fixed const duration = scene.m_rScareDuration;
    Frame(30);
    EXPECT_FALSE(scene.m_bSlidingUp) << "no press yet";
    Press(scene);
    int frames = 0;
    while (!scene.m_bSlidingUp && frames < 100) {
        Frame();
        ++frames;
    }
    // frames is the first count whose elapsed time passes the duration, at 3276 raw (about 0.05 s)
    // per frame. For example, a duration of 2.0 (131072 raw) gives 41: 40 frames make 131040 and
    // 41 make 134316.
    EXPECT_GT(Fixed::FromRaw(frames * 3276), duration);
    EXPECT_LE(Fixed::FromRaw((frames - 1) * 3276), duration);
    // The frame that ends the scare slides too: 1.0 s takes 21 frames of 50 ms.
    ka::Vector2 const bed = BackgroundPoint("MouthPartScream");
    // After the ending frame plus 19 more, 20 slide frames make 65520 raw, still under 1.0
    // (65536); the next frame crosses it and stops the slide.
    Frame(19);
    EXPECT_TRUE(scene.m_bSlidingUp);
    Frame();
    EXPECT_FALSE(scene.m_bSlidingUp);
    // Each of the 21 slide frames moves the part up by 327600 raw, about 5.0 units.
    EXPECT_EQ(Fixed::FromRaw(bed.y.GetRaw() - 21 * 327600), scene.m_partButtons[0]->m_pAnim->GetPosition().y);
    // Sixty more frames cover the roar, one of the three rating lines and one of the two canister
    // lines, after which the cycle restarts by itself.
    Frame(60);
    EXPECT_EQ(1u, Plays("GVRM001")) << "a fresh player's first roar";
    EXPECT_EQ(1u, Plays("GVSK008") + Plays("GVSK009") + Plays("GVSK010"));
    EXPECT_EQ(1u, Plays("GVNA304") + Plays("GVNA303A"));
    EXPECT_EQ(2u, Plays("GVNA351")) << "the next cycle prompts again";
    EXPECT_TRUE(scene.m_bWaitingForScare);
    EXPECT_FALSE(scene.IsInputLocked());
    (void)k;
}

TEST_F(A4ScreamTestTest, TheRoarOfACycle)
{
    struct Case {
        char const* what;
        bool recorded;   // m_bRecordedAudio
        bool stored;     // record byte 1221
        std::int32_t roar;
        std::int32_t after;
        char const* plays;  // empty: the recording
    } const cases[] = {
        {"fresh", false, false, 0, 0, "GVRM001"},
        {"the fifth default", false, false, 4, 4, "GVRM005"},
        {"recording chosen and kept", true, true, 5, 5, ""},
        {"recording chosen, none stored", true, false, 5, 0, "GVRM001"},
        {"recording chosen, none recorded", false, false, 5, 0, "GVRM001"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        PlatformControl::ClearAudioLog();
        // The record flag is cleared before each build so a recording kept by an earlier case
        // cannot change this one.
        Record().SetU8(1221, 0);
        game::A4Scene& scene = BuildEntered();
        std::string const recording = c.stored ? KeepRecording() : std::string();
        scene.m_bRecordedAudio = c.recorded;
        // Roar 5 is the recording's turn. It survives only when both m_bRecordedAudio and the
        // stored flag hold; otherwise StartScreamTest resets the roar to 0 and the first default
        // plays.
        scene.m_iCurrentRoar = c.roar;
        std::srand(1);
        PlatformControl::ClearDebugLines();
        scene.StartScreamTest();
        EXPECT_EQ(c.after, scene.m_iCurrentRoar);
        if (std::string(c.plays).empty()) {
            EXPECT_EQ(1u, CountDebug("Attempting to play: " + recording + "\n"));
        }
        Press(scene);
        Frame(150);
        if (std::string(c.plays).empty()) {
            std::vector<PlatformControl::AudioPlay> const log = PlatformControl::GetAudioLog();
            // The recording is played from a buffer, seen in the audio log as a play of 3200
            // bytes, not as a named file.
            bool const buffer = std::any_of(log.begin(), log.end(),
                                            [](PlatformControl::AudioPlay const& play) { return play.bytes == 3200; });
            EXPECT_TRUE(buffer) << "the recording plays from memory";
            EXPECT_EQ(0u, Plays("GVRM"));
        } else {
            EXPECT_EQ(1u, Plays(c.plays));
        }
    }
}

TEST_F(A4ScreamTestTest, QuiverWobblesThenPutsTheCreatureBack)
{
    game::A4Scene& scene = BuildEntered();
    scene.StartScreamTest();
    // A 3-second scare keeps the cycle from reaching the slide while the quiver is watched.
    scene.m_rScareDuration = Fixed(3);
    Press(scene);
    scene.m_bQuivering = true;
    Fixed const bedX = scene.m_partButtons[0]->m_pAnim->GetPosition().x;
    // While quivering, each frame places the first part's x at its bed position plus
    // m_rQuiverOffset.
    Frame(3);
    EXPECT_NE(Fixed(), scene.m_rQuiverOffset);
    EXPECT_EQ(bedX + scene.m_rQuiverOffset, scene.m_partButtons[0]->m_pAnim->GetPosition().x);
    Frame(12);
    EXPECT_TRUE(scene.m_bQuivering) << "15 frames are 0.7499 s";
    // The 16th frame passes 0.75 s (49152 raw), which ends the quiver and puts x back exactly.
    Frame();
    EXPECT_FALSE(scene.m_bQuivering);
    EXPECT_EQ(Fixed(), scene.m_rQuiverOffset);
    EXPECT_EQ(bedX, scene.m_partButtons[0]->m_pAnim->GetPosition().x);
}

// Back mid-quiver: the gallery picture of the cycle, badge 10, the workshop
// back, and nothing of the quiver or the scare left over.
TEST_F(A4ScreamTestTest, StoppingPutsTheWorkshopBack)
{
    game::A4Scene& scene = BuildEntered();
    scene.StartScreamTest();
    scene.m_rScareDuration = Fixed(3);
    Press(scene);
    scene.m_bQuivering = true;
    Frame(4);
    ASSERT_NE(Fixed(), scene.m_rQuiverOffset);
    // Back during a running test stops the test instead of leaving the scene, as the last
    // expectation checks.
    scene.Back();
    EXPECT_FALSE(scene.m_bScreamTestRunning);
    EXPECT_FALSE(scene.m_bQuivering);
    EXPECT_FALSE(scene.m_bScaring);
    EXPECT_EQ(Fixed(), scene.m_rQuiverOffset);
    EXPECT_TRUE(scene.m_pBackground->IsVisible());
    EXPECT_FALSE(scene.m_pRoom->IsVisible());
    EXPECT_FALSE(scene.m_pAButton->IsVisible());
    EXPECT_TRUE(scene.m_sequencer.IsEmpty());
    for (game::partButton const* part : scene.m_partButtons) {
        ka::Vector2 const at = BackgroundPoint(part->m_strName + "Part");
        EXPECT_EQ(at.x, part->m_pAnim->GetPosition().x) << part->m_strName;
        EXPECT_EQ(at.y, part->m_pAnim->GetPosition().y) << part->m_strName;
        // Outside the test each part's depth is its id again, instead of the 10 used in the
        // bedroom.
        EXPECT_EQ(Fixed(static_cast<int>(part->m_uId)), part->m_pAnim->GetPosition().z);
        EXPECT_TRUE(part->m_pButton->IsVisible());
    }
    EXPECT_EQ(BackgroundPoint("Face").y, scene.m_vFacePosition.y);
    // Stopping awards badge 10 (record byte 916 + 10) and saves the cycle's picture as
    // Gallery/0/Picture1.png at 320 x 240.
    EXPECT_EQ(1, Record().U8(916 + 10)) << "badge 10";
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string error;
    EXPECT_TRUE(testsupport::PngReader::Read(m_device.Root() + "/Gallery/0/Picture1.png", rgba, width, height, error))
        << error;
    EXPECT_EQ(320, width);
    EXPECT_EQ(240, height);
    EXPECT_FALSE(scene.IsInputLocked()) << "the scene stays";
}

TEST_F(A4ScreamTestTest, PlayCyclesTheDefaultRoarsAndTheRecording)
{
    game::A4Scene& scene = BuildEntered();
    scene.m_iCurrentRoar = 3;
    scene.CycleDefaultRoars();
    EXPECT_EQ(4, scene.m_iCurrentRoar);
    // Each default roar chosen with Play is stored as a 32-bit value at record offset 1736 and
    // played at once.
    EXPECT_EQ(4u, Record().U32(1736));
    EXPECT_EQ(1u, Plays("GVRM005"));
    scene.CycleDefaultRoars();
    // With no kept recording, index 4 wraps straight to 0.
    EXPECT_EQ(0, scene.m_iCurrentRoar) << "no recording: past it";
    EXPECT_EQ(0u, Record().U32(1736));
    EXPECT_EQ(1u, Plays("GVRM001"));

    // Once a recording is kept, 4 moves to 5, the recording's turn. That step leaves 1736 at its
    // last stored value, copies the path into m_szLastRecording and queues one sequence with ID 0.
    std::string const recording = KeepRecording();
    scene.m_iCurrentRoar = 4;
    scene.CycleDefaultRoars();
    EXPECT_EQ(5, scene.m_iCurrentRoar);
    EXPECT_EQ(0u, Record().U32(1736)) << "the recording's turn is not stored";
    EXPECT_STREQ(recording.c_str(), scene.m_szLastRecording);
    EXPECT_EQ(1u, scene.m_sequencer.HasSeqID(0));
    scene.CycleDefaultRoars();
    EXPECT_EQ(0, scene.m_iCurrentRoar);
}

// A damaged record's path field without its terminator is copied cut to
// the buffer, terminated.
TEST_F(A4ScreamTestTest, AnUnterminatedRecordPathIsCutAndTerminated)
{
    game::A4Scene& scene = BuildEntered();
    Record().SetU8(1221, 1);
    // Fills 128 path bytes from offset 1350 with no terminator; only 127 come back, leaving room
    // for the terminating zero.
    std::memset(Record().Bytes() + 1350, 'p', 128);
    scene.m_iCurrentRoar = 4;
    scene.CycleDefaultRoars();
    EXPECT_EQ(std::string(127, 'p'), std::string(scene.m_szLastRecording));
}

}  // namespace
}  // namespace creaturebench
