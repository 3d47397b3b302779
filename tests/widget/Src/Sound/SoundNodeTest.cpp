// Sound nodes, played through the audio device: what each kind passes on,
// the loop count shared down the tree, random choices, leaves without a
// file, and plays whose nodes fan out without end or run in a ring.
#include "tests/widget/Src/Sound/SoundTestSupport.h"
#include "widget/Src/Sound/SoundNodeBase.h"
#include "widget/Src/Sound/SoundRandom.h"

#include <gtest/gtest.h>

namespace {

using soundtest::OneGroup;
typedef std::vector<std::string> Names;

// Three waves and one ogg of the default length; each test writes its own project.
class SoundNodeTest : public soundtest::SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        Wave("A.wav");
        Wave("B.wav");
        Wave("C.wav");
        Ogg("M.ogg");
    }

    // Plays the cue, then stops everything, so that no count fills up.
    Names Play(std::string const& cue)
    {
        Device().playSoundCue(cue, 0.0f);
        // Taken before stopping, so the list holds only the starts of this play.
        Names const started = Started();
        Device().stopAll();
        Device().update(0.0f);
        return started;
    }

    // Concatenates, in play order, the names started by each of the given number of plays.
    Names PlayTimes(std::string const& cue, int times)
    {
        Names all;
        for (int i = 0; i < times; ++i) {
            Names const one = Play(cue);
            all.insert(all.end(), one.begin(), one.end());
        }
        return all;
    }
};

TEST_F(SoundNodeTest, MixerStartsEveryChildAndTheLoopCountStaysForLaterSounds)
{
    // Node 0 mixes node 1, a loop of count 3 over node 3 (A.wav), and node 2 (B.wav), so A starts
    // before B.
    Project(OneGroup("<c Name='mix'><n Name='Mixer' Children='1;2;'/>"
                     "<n Name='Loop' LoopCount='3' Children='3'/><n Name='Wave' FileName='B.wav'/>"
                     "<n Name='Wave' FileName='A.wav'/></c>"));
    Device().playSoundCue("mix", 0.0f);
    EXPECT_EQ((Names{"A.wav", "B.wav"}), Started());
    std::vector<PlatformControl::AudioPlay> const log = Log();
    ASSERT_EQ(2u, log.size());
    // Both sounds carry payload 3 and flags 2, including B, which is not under the loop node: the
    // count set there stays for later sounds of the play.
    for (PlatformControl::AudioPlay const& play : log) {
        EXPECT_EQ(3u, play.payload);
        EXPECT_EQ(2u, play.flags);
    }
}

TEST_F(SoundNodeTest, LoopCountsReachThePlatformAsPayloadAndFlags)
{
    struct Case {
        char const* loopCount;
        std::uint32_t payload;
        std::uint32_t flags;
    } const cases[] = {{"-1", 0x40000000u, 2}, {"0", 0, 0}, {"5", 5, 2}, {"", 0, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.loopCount);
        std::string const count = *c.loopCount != '\0' ? std::string(" LoopCount='") + c.loopCount + "'" : "";
        Project(OneGroup("<c Name='loop'><n Name='Loop' Children='1;'" + count +
                         "/><n Name='Ogg' FileName='M.ogg'/></c>"));
        // The device is destroyed so that Device() loads the project rewritten for this case.
        AudioDevice::sDestroy();
        m_audio = nullptr;
        EXPECT_EQ((Names{"M.ogg"}), Play("loop"));
        EXPECT_EQ(c.payload, Log().back().payload);
        EXPECT_EQ(c.flags, Log().back().flags);
    }
}

TEST_F(SoundNodeTest, RandomOfTwoAlternates)
{
    Project(OneGroup("<c Name='r'><n Name='Random' Children='1;2;'/><n Name='Wave' FileName='A.wav'/>"
                     "<n Name='Wave' FileName='B.wav'/></c>"));
    // From seed 0 the two slots come up in turn, starting with A.
    EXPECT_EQ((Names{"A.wav", "B.wav", "A.wav", "B.wav", "A.wav", "B.wav"}), PlayTimes("r", 6));
}

TEST_F(SoundNodeTest, RandomRedrawsNullSlotsAndPlaysWhatOneSlotHolds)
{
    struct Case {
        char const* what;
        char const* children;
        Names started;
    } const cases[] = {
        {"null then A", "9;1;", {"A.wav", "A.wav", "A.wav", "A.wav"}},
        {"itself then A", "0;1;", {"A.wav", "A.wav", "A.wav", "A.wav"}},
        {"A then null", "1;9;", {"A.wav", "A.wav", "A.wav", "A.wav"}},
        {"one slot", "1;", {"A.wav", "A.wav", "A.wav", "A.wav"}},
        {"only nulls", "7;8;", {}},
        {"one null slot", "9;", {}},
        {"null, A, null", "9;1;9;", {"A.wav", "A.wav", "A.wav", "A.wav"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Project(OneGroup(std::string("<c Name='r'><n Name='Random' Children='") + c.children +
                         "'/><n Name='Wave' FileName='A.wav'/></c>"));
        AudioDevice::sDestroy();
        m_audio = nullptr;
        EXPECT_EQ(c.started, PlayTimes("r", 4));
    }
}

TEST_F(SoundNodeTest, RandomOfThreeNeverRepeatsAndEveryRunChoosesAlike)
{
    Project(OneGroup("<c Name='r'><n Name='Random' Children='1;2;3;' Weights='100;0;0;'/>"
                     "<n Name='Wave' FileName='A.wav'/><n Name='Wave' FileName='B.wav'/>"
                     "<n Name='Wave' FileName='C.wav'/></c>"));
    // Forty plays from seed 0, each followed by a full stop.
    Names const first = PlayTimes("r", 40);
    ASSERT_EQ(40u, first.size());
    for (std::size_t i = 1; i < first.size(); ++i) {
        EXPECT_NE(first[i - 1], first[i]) << "play " << i;
    }
    // Weights take no part: every slot comes up.
    for (char const* name : {"A.wav", "B.wav", "C.wav"}) {
        EXPECT_NE(0, std::count(first.begin(), first.end(), name)) << name;
    }

    // A fresh program: the seed back at 0 and the nodes loaded anew.
    AudioDevice::sDestroy();
    m_audio = nullptr;
    gSetRandomSeed(0);
    // The same seed and freshly loaded nodes give the same forty picks.
    EXPECT_EQ(first, PlayTimes("r", 40));
}

TEST_F(SoundNodeTest, SharedSeedStepsTheSameSequenceForGRandom)
{
    gSetRandomSeed(0);
    // From seed 0 the seed steps once before the draw.
    EXPECT_EQ(0, gRandom<int>(0, 10));  // seed 2531011: 38 / 65536 x 10
    EXPECT_EQ(2531011u, gGetRandomSeed());
    // The step is seed x 214013 + 2531011 in 32-bit unsigned arithmetic, and gStepRandomSeed
    // returns the stepped seed.
    EXPECT_EQ(2531011u * 214013u + 2531011u, gStepRandomSeed());
    gSetRandomSeed(0xFFFF0000u);
    EXPECT_EQ(107, gRandom<int>(100, 110));  // seed 3156844227
}

TEST_F(SoundNodeTest, LeavesWithoutAUsableFileSayWhichCueEachTime)
{
    // Only B.wav is usable: the Wave leaves naming A.WAV (capital extension) and M.ogg have no
    // file, nor does the Ogg leaf naming a .wav.
    Project(OneGroup("<c Name='w'><n Name='Mixer' Children='1;2;3;'/><n Name='Wave' FileName='A.WAV'/>"
                     "<n Name='Wave' FileName='M.ogg'/><n Name='Wave' FileName='B.wav'/></c>"
                     "<c Name='o'><n Name='Ogg' FileName='A.wav'/></c>"));
    widgettest::StdoutCapture out;
    Names const started = Play("w");
    Play("w");
    Play("o");
    std::vector<std::string> const lines = out.Lines();
    EXPECT_EQ((Names{"B.wav"}), started);
    // The message repeats for every unusable leaf on every play: 2 wave leaves x 2 plays = 4; the
    // Ogg leaf's cue is played once, so one line.
    EXPECT_EQ(4, widgettest::Count(lines, "Sound cue [w] did not set any wave"));
    EXPECT_EQ(1, widgettest::Count(lines, "Sound cue [o] did not set any ogg"));
}

TEST_F(SoundNodeTest, OnePlayPassesABoundedNumberOfNodes)
{
    // Twenty mixers, each naming the next one twice: 2^20 waves unbounded.
    std::string nodes;
    for (int i = 0; i < 20; ++i) {
        std::string const next = std::to_string(i + 1);
        nodes += "<n Name='Mixer' Children='" + next + ";" + next + ";'/>";
    }
    Project(OneGroup("<c Name='fan'>" + nodes + "<n Name='Wave' FileName='A.wav'/></c>"));
    widgettest::StdoutCapture out;
    for (int play = 0; play < 2; ++play) {
        Device().playSoundCue("fan", 0.0f);
        std::size_t const started = Started().size();
        EXPECT_LT(0u, started);
        // However many waves the fan would reach, one play starts no more sounds than
        // kSoundNodeMaxVisits, yet starts at least one.
        EXPECT_GE(static_cast<std::size_t>(kSoundNodeMaxVisits), started);
        Device().stopAll();
        Device().update(0.0f);
    }
    // The cap message comes once per play, so twice for the two plays.
    EXPECT_EQ(2, widgettest::Count(out.Lines(), "Sound cue [fan] passes more than 256 nodes in one play; the rest is "
                                                "skipped"));
}

TEST_F(SoundNodeTest, PlaysThroughARingEndAtTheCapAndTheNextPlayStartsAfresh)
{
    struct Case {
        char const* what;
        char const* nodes;
        bool startsAny;
    } const cases[] = {
        {"a mixer naming itself", "<n Name='Mixer' Children='0;'/>", false},
        // Depth first: the ring through slot 0 uses up the play before A.
        {"a mixer naming itself before A", "<n Name='Mixer' Children='0;0;1;'/><n Name='Wave' FileName='A.wav'/>",
         false},
        {"loop, mixer and back, with A on the way",
         "<n Name='Loop' Children='1'/><n Name='Mixer' Children='2;0;'/><n Name='Wave' FileName='A.wav'/>", true},
        {"a random between itself and null", "<n Name='Random' Children='0;9;'/>", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Project(OneGroup(std::string("<c Name='ring'>") + c.nodes + "</c>"));
        AudioDevice::sDestroy();
        m_audio = nullptr;
        widgettest::StdoutCapture out;
        for (int play = 0; play < 2; ++play) {
            Names const started = Play("ring");
            // Only the case where A lies on the way around the ring reaches a wave before the cap;
            // in the others the ring takes the whole play.
            EXPECT_EQ(c.startsAny, !started.empty());
            EXPECT_GE(static_cast<std::size_t>(kSoundNodeMaxVisits), started.size());
        }
        // Each play hits the cap and logs it, and the second play starts afresh instead of staying
        // blocked after the first.
        EXPECT_EQ(2, widgettest::Count(out.Lines(), "Sound cue [ring] passes more than 256 nodes in one play; the "
                                                    "rest is skipped"));
    }
}

}  // namespace
