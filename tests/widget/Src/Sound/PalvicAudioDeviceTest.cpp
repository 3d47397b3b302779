// The audio device on the platform stand-in: cue plays and their limits,
// fades and the music and voice volumes applied by update, stopping and
// pausing by class, the cue-less sound, and the system pause.
#include "tests/widget/Src/Sound/SoundTestSupport.h"
#include "widget/Src/Sound/SoundProject.h"

#include <gtest/gtest.h>

namespace {

using PlatformControl::AudioPlay;
using PlatformControl::AudioPlayState;
using soundtest::OneGroup;
typedef std::vector<std::string> Names;

// Each test gets a 1000 ms wave and a 1000 ms ogg and five cues: voice (volume 80, one wave),
// music (IsMusic, one ogg), both (a mixer over two waves), missing (a wave whose file is never
// written) and silent (no nodes).
class PalvicAudioDeviceTest : public soundtest::SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        Wave("w.wav", 1000);
        Ogg("o.ogg", 1000);
        Project(OneGroup("<c Name='voice' Volume='80'><n Name='Wave' FileName='w.wav'/></c>"
                         "<c Name='music' IsMusic='1'><n Name='Ogg' FileName='o.ogg'/></c>"
                         "<c Name='both'><n Name='Mixer' Children='1;2;'/><n Name='Wave' FileName='w.wav'/>"
                         "<n Name='Wave' FileName='w.wav'/></c>"
                         "<c Name='missing'><n Name='Wave' FileName='gone.wav'/></c>"
                         "<c Name='silent'/>"));
    }

    // Entries are in start order; at() throws if fewer plays were logged, so a missing play fails
    // the test instead of reading past the end.
    AudioPlay Play(std::size_t index) const { return Log().at(index); }
};

TEST_F(PalvicAudioDeviceTest, CueSoundsStartFromTheTitleWithTheCueVolume)
{
    Device().playSoundCue("voice", 0.0f);
    Device().playSoundCue("music", 0.0f);
    EXPECT_EQ((Names{"w.wav", "o.ogg"}), Started());
    EXPECT_EQ(m_device.TitlePath() + "/res/Sound/w.wav", Play(0).file);
    // The voice cue's own Volume of 80 reaches the platform unchanged, while the music cue, with
    // no Volume, plays at 100.
    EXPECT_EQ(80u, Play(0).volume);
    EXPECT_EQ(0u, Play(0).priority);
    EXPECT_EQ(0, Play(0).pan);
    EXPECT_EQ(0u, Play(0).flags);
    EXPECT_EQ(100u, Play(1).volume);
    // Sounds are counted per format: the wave cue adds one wave, the ogg cue one ogg.
    EXPECT_EQ(1, Device().getNumWaveSounds());
    EXPECT_EQ(1, Device().getNumOggSounds());
    EXPECT_TRUE(Device().isSoundCuePlaying("voice"));
    EXPECT_FALSE(Device().isAnySoundPlaying());
}

TEST_F(PalvicAudioDeviceTest, UnknownAndEmptyNames)
{
    widgettest::StdoutCapture out;
    // An empty name prints an empty line and an unknown name prints the not-found message; a cue
    // without nodes prints nothing.
    Device().playSoundCue("", 0.0f);
    Device().playSoundCue("nope", 0.0f);
    Device().playSoundCue("silent", 0.0f);  // no nodes: nothing and no entry
    std::vector<std::string> const lines = out.Lines();
    EXPECT_EQ((std::vector<std::string>{"", "SoundCue: nope is not found!"}), lines);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(Device().getPlayingSoundCues().empty());
}

TEST_F(PalvicAudioDeviceTest, SixteenCountedWavesOrThreeStreamsRefuseNewCues)
{
    // Eight plays of "both" give 8 x 2 = 16 counted waves.
    for (int i = 0; i < 8; ++i) {
        Device().playSoundCue("both", 0.0f);  // two waves each
    }
    EXPECT_EQ(16, Device().getNumWaveSounds());
    // At 16 counted waves even this ogg cue is refused, so the log stays at 16 entries.
    Device().playSoundCue("music", 0.0f);
    EXPECT_EQ(16u, Log().size());

    // Both waves last 1000 ms, so after the clock moves 1000 ms an update drops every finished
    // sound and empties the cue list.
    PlatformControl::AdvanceClock(1000);
    Device().update(1.0f);
    EXPECT_EQ(0, Device().getNumWaveSounds());
    EXPECT_TRUE(Device().getPlayingSoundCues().empty());
    for (int i = 0; i < 3; ++i) {
        Device().playSoundCue("music", 0.0f);
    }
    // Three ogg streams fill the stream limit and this wave cue is refused as well: 16 + 3 = 19
    // log entries.
    Device().playSoundCue("voice", 0.0f);
    EXPECT_EQ(3, Device().getNumOggSounds());
    EXPECT_EQ(19u, Log().size());
}

TEST_F(PalvicAudioDeviceTest, FadeInRisesOverItsLength)
{
    Device().playSoundCue("music", 2.0f);
    EXPECT_EQ(0u, Play(0).volume);
    // A 2 s fade-in over 0.5 s steps adds 0.5 / 2 x 100 = 25 each update, reaching 100 at 2 s and
    // staying there.
    std::uint8_t const expected[] = {25, 50, 75, 100, 100};
    for (std::uint8_t volume : expected) {
        Device().update(0.5f);
        EXPECT_EQ(volume, Play(0).volume);
    }
}

TEST_F(PalvicAudioDeviceTest, StopWithoutFadeSilencesThenRemovesOnTheNextPositiveUpdate)
{
    Device().playSoundCue("music", 0.0f);
    Device().stopSoundCue("music", 0.0f);
    // A zero-length stop only sets the volume to 0 on a zero step; the sound keeps its Playing
    // state and the cue still counts as playing.
    Device().update(0.0f);
    EXPECT_EQ(0u, Play(0).volume);
    EXPECT_EQ(AudioPlayState::Playing, Play(0).state);
    EXPECT_TRUE(Device().isSoundCuePlaying("music"));
    // Only an update with a positive step stops the sound, removes the entry and lowers the ogg
    // count.
    Device().update(0.1f);
    EXPECT_EQ(AudioPlayState::Stopped, Play(0).state);
    EXPECT_FALSE(Device().isSoundCuePlaying("music"));
    EXPECT_EQ(0, Device().getNumOggSounds());
}

TEST_F(PalvicAudioDeviceTest, FadeOutHalvesMidwayAndStopsTheEarlierOfTwoEntries)
{
    Device().playSoundCue("music", 0.0f);
    // Two entries of the same cue; the fade-out reaches only the first one started.
    Device().playSoundCue("music", 0.0f);
    Device().stopSoundCue("music", 1.0f);
    Device().update(0.5f);
    // Half of the 1 s fade has passed, so the first entry is at 50 while the second stays at 100.
    EXPECT_EQ(50u, Play(0).volume);
    EXPECT_EQ(100u, Play(1).volume);
    // 0.5 + 0.6 = 1.1 s passes the fade length, so the first entry stops and one entry is left.
    Device().update(0.6f);
    EXPECT_EQ(AudioPlayState::Stopped, Play(0).state);
    EXPECT_EQ(AudioPlayState::Playing, Play(1).state);
    EXPECT_EQ(1u, Device().getPlayingSoundCues().size());
}

TEST_F(PalvicAudioDeviceTest, MusicAndVoiceVolumesApplyAtTheNextUpdate)
{
    Device().playSoundCue("voice", 0.0f);
    Device().playSoundCue("music", 0.0f);
    struct Case {
        std::int32_t music, voice;
        std::uint8_t voiceSound, musicSound;
        std::int32_t storedMusic, storedVoice;
    } const cases[] = {{50, 100, 80, 50, 50, 100}, {100, 25, 20, 100, 100, 25}, {150, -3, 0, 100, 100, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.music);
        Device().setMusicVolume(c.music);
        Device().setVoiceVolume(c.voice);
        EXPECT_EQ(c.storedMusic, Device().getMusicVolume());
        EXPECT_EQ(c.storedVoice, Device().getVoiceVolume());
        // The stored volumes only reach the sounds at this update, so the checks on the sounds
        // come after it.
        Device().update(0.01f);
        EXPECT_EQ(c.voiceSound, Play(0).volume);
        EXPECT_EQ(c.musicSound, Play(1).volume);
    }
}

TEST_F(PalvicAudioDeviceTest, ClassOperationsReachOnlyTheirCues)
{
    struct Case {
        char const* what;
        void (PalvicAudioDevice::*operation)();
        AudioPlayState voice, music;
    } const cases[] = {
        {"pauseAllVoice", &PalvicAudioDevice::pauseAllVoice, AudioPlayState::Paused, AudioPlayState::Playing},
        {"stopAllWithoutBGM", &PalvicAudioDevice::stopAllWithoutBGM, AudioPlayState::Stopped, AudioPlayState::Playing},
        {"stopBGM", &PalvicAudioDevice::stopBGM, AudioPlayState::Playing, AudioPlayState::Stopped},
        {"stopAll", &PalvicAudioDevice::stopAll, AudioPlayState::Stopped, AudioPlayState::Stopped},
        {"pauseAll", &PalvicAudioDevice::pauseAll, AudioPlayState::Paused, AudioPlayState::Paused},
    };
    // Each case starts voice then music, so the second-to-last log entry is the voice and the last
    // the music.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        PlatformControl::ClearAudioLog();
        Device().playSoundCue("voice", 0.0f);
        Device().playSoundCue("music", 0.0f);
        (Device().*c.operation)();
        std::vector<AudioPlay> const log = Log();
        // Guards the log.size() - 2 index below, which would wrap around on a log with fewer than
        // two entries.
        ASSERT_LE(2u, log.size());
        EXPECT_EQ(c.voice, log[log.size() - 2].state);
        EXPECT_EQ(c.music, log.back().state);
        // Unpausing and a firm stop leave no paused or playing cue behind for the next case.
        Device().unPauseAll();
        Device().stopAllFirm();
    }
    // After the table, unPauseAllVoice returns a voice paused by pauseAllVoice to Playing.
    Device().playSoundCue("voice", 0.0f);
    Device().pauseAllVoice();
    Device().unPauseAllVoice();
    EXPECT_EQ(AudioPlayState::Playing, Log().back().state);
}

TEST_F(PalvicAudioDeviceTest, FinishedOrFailedSoundsAreDroppedWithTheirCounts)
{
    Device().playSoundCue("missing", 0.0f);
    Device().playSoundCue("both", 0.0f);
    // The play of the missing file is logged with the failed-start marker, yet it is counted as a
    // wave until the next update: 3 counted, then 2.
    EXPECT_EQ((Names{"!gone.wav", "w.wav", "w.wav"}), Started());
    EXPECT_EQ(3, Device().getNumWaveSounds());
    Device().update(0.1f);
    EXPECT_EQ(2, Device().getNumWaveSounds());
    EXPECT_FALSE(Device().isSoundCuePlaying("missing"));
    // The two real waves last 1000 ms, so after the clock moves that far the update drops them
    // too.
    PlatformControl::AdvanceClock(1000);
    Device().update(1.0f);
    EXPECT_EQ(0, Device().getNumWaveSounds());
    EXPECT_FALSE(Device().isSoundCuePlaying("both"));
}

TEST_F(PalvicAudioDeviceTest, StopAllFirmEmptiesTheList)
{
    Device().playSoundCue("both", 0.0f);
    Device().playSoundCue("music", 3.0f);
    // The music is mid fade-in and has a pending 5 s fade-out, yet the firm stop removes it at
    // once, without an update.
    Device().stopSoundCue("music", 5.0f);
    widgettest::StdoutCapture out;
    Device().stopAllFirm();
    EXPECT_EQ((std::vector<std::string>{"PalvicAudioDevice::stopAllFirm()"}), out.Lines());
    EXPECT_TRUE(Device().getPlayingSoundCues().empty());
    EXPECT_EQ(0, Device().getNumWaveSounds());
    EXPECT_EQ(0, Device().getNumOggSounds());
}

TEST_F(PalvicAudioDeviceTest, CuelessSoundPlaysByFullPathOneAtATime)
{
    std::string const path = m_device.TitlePath() + "/res/Sound/w.wav";
    EXPECT_FALSE(Device().isSoundWithOutCuePlaying());
    // With no cue-less sound, the sound time is 0.
    EXPECT_EQ(0u, Device().getSoundTime());
    Device().playSoundWithoutCue(path);
    AudioPlay const first = Play(0);
    EXPECT_EQ(path, first.file);
    EXPECT_EQ(100u, first.volume);
    // A cue-less sound plays at volume 100 with priority 255, no pan, and no loop payload or
    // flags.
    EXPECT_EQ(255u, first.priority);
    EXPECT_EQ(0, first.pan);
    EXPECT_EQ(0u, first.payload);
    EXPECT_EQ(0u, first.flags);

    // Starting the same path again stops the first sound, so only one cue-less sound plays at a
    // time.
    Device().playSoundWithoutCue(path);
    EXPECT_EQ(AudioPlayState::Stopped, Play(0).state);
    PlatformControl::AdvanceClock(200);
    // The position is set to 700 ms; the 500 ms spent paused below are not counted, so the next
    // 300 ms of play bring it to the end of the 1000 ms wave.
    Device().setSoundTime(700);
    EXPECT_EQ(700u, Device().getSoundTime());
    Device().pauseSoundWithoutCue();
    PlatformControl::AdvanceClock(500);
    EXPECT_EQ(AudioPlayState::Paused, Play(1).state);
    Device().unPauseSoundWithoutCue();
    EXPECT_TRUE(Device().isSoundWithOutCuePlaying());
    PlatformControl::AdvanceClock(300);
    EXPECT_FALSE(Device().isSoundWithOutCuePlaying());
    // Once the sound has ended, an update returns the sound time to 0.
    Device().update(0.0f);
    EXPECT_EQ(0u, Device().getSoundTime());

    Device().playSoundWithoutCue(path);
    Device().stopSoundWithoutCue();
    EXPECT_FALSE(Device().isSoundWithOutCuePlaying());
    EXPECT_EQ(AudioPlayState::Stopped, Log().back().state);
}

TEST_F(PalvicAudioDeviceTest, SuspendAndResumeLeaveTheApplicationPauseAlone)
{
    Device().playSoundCue("voice", 0.0f);
    // suspend pauses what plays but does not set the application pause that isPaused reports.
    Device().suspend();
    EXPECT_EQ(AudioPlayState::Paused, Play(0).state);
    EXPECT_FALSE(Device().isPaused());
    Device().resume();
    EXPECT_EQ(AudioPlayState::Playing, Play(0).state);

    Device().pauseAll();
    // This music starts while the application pause holds and still plays.
    Device().playSoundCue("music", 0.0f);  // started after the pause: plays
    // While the application pause holds, resume does not restart the paused voice; only unPauseAll
    // below does.
    Device().resume();
    Device().suspend();
    EXPECT_EQ(AudioPlayState::Paused, Play(0).state);
    EXPECT_EQ(AudioPlayState::Playing, Play(1).state);
    EXPECT_TRUE(Device().isPaused());
    Device().unPauseAll();
    EXPECT_EQ(AudioPlayState::Playing, Play(0).state);
}

TEST_F(PalvicAudioDeviceTest, DestroyingTheDeviceResumesAndStopsEverything)
{
    Device().playSoundCue("voice", 0.0f);
    Device().pauseAll();
    EXPECT_EQ(&Device(), AudioDevice::sInstance());
    // Destroying the device stops the paused voice and clears the instance; m_audio is cleared so
    // Device() creates a new one.
    AudioDevice::sDestroy();
    m_audio = nullptr;
    EXPECT_EQ(nullptr, AudioDevice::sInstancePtr());
    EXPECT_EQ(AudioPlayState::Stopped, Play(0).state);
}

TEST_F(PalvicAudioDeviceTest, ProjectLookupsThroughTheDevice)
{
    EXPECT_TRUE(Device().existSoundCue("voice"));
    // Cue names are compared case sensitively.
    EXPECT_FALSE(Device().existSoundCue("Voice"));
    ASSERT_NE(nullptr, Device().getSoundCue("music"));
    EXPECT_EQ("music", Device().getSoundCueNameByHashValue(SoundProject::HashName("music")));
    // The relative path is the given name under res/Sound/.
    EXPECT_EQ("res/Sound/x.ogg", gGetRelativePathFromSoundCueName("x.ogg"));
    // After Destroy the device finds no cue of the project it loaded.
    Device().Destroy();
    EXPECT_FALSE(Device().existSoundCue("voice"));
}

}  // namespace
