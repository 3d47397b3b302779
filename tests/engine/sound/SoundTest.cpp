/*
 * Tests ka::MemorySound and ka::StreamingSound against the same player fixture. Every test starts
 * with a bound memory sound on Second.wav with a recording listener attached. The tests check
 * which events a sound sends as it is played, stopped, finished or reloaded, in the order they
 * arrive: 0 at a start, 2 at a stop, 4 at a natural end. They also check how pauses nest, what is
 * logged when a file is missing, unreadable or cut short, how ducking ramps the volume that
 * reaches the platform, and how Copy shares a buffer with its source.
 */
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/StreamingSound.h"

#include "platform/control/PlatformControl.h"
#include "tests/engine/sound/RecordingSoundListener.h"
#include "tests/support/SoundFixture.h"
#include "tests/support/WaveWriter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PlatformControl::AudioPlayState;
using Events = std::vector<std::uint32_t>;

// The fixture writes Second.wav with 32000 bytes of data, which plays for one second in the timing
// test. TearDown drops the sound before the fixture tears down the player it plays on.
class SoundTest : public soundtest::SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        WriteWave("Second.wav", 32000);
        m_sound.reset(new ka::MemorySound("Second", true));
        m_sound->AddListener(&m_listener);
    }
    void TearDown() override
    {
        m_sound.reset();
        SoundFixture::TearDown();
    }

    // Writes the four settings that ducking reads. The ramp values the tests expect follow from
    // these numbers.
    void SetDucking(std::uint32_t amount, std::uint32_t step, std::uint32_t level, std::uint32_t rampUp)
    {
        ka::Settings& settings = *ka::Settings::s_pSettings;
        settings.SetU32Value("Sound Duck Amount", amount);
        settings.SetU32Value("Sound Duck Step", step);
        settings.SetU32Value("Background Music Level", level);
        settings.SetU32Value("Sound Ramp Up Step", rampUp);
    }

    // Platform volumes after each of count updates.
    std::vector<std::uint32_t> Ramp(ka::Sound& sound, int count)
    {
        std::vector<std::uint32_t> volumes;
        for (int i = 0; i < count; ++i) {
            // Each call is one 50 ms update. The volume is then read back from the player using
            // the sound's current id.
            sound.Update(50);
            volumes.push_back(Player()->Volume(sound.GetId()));
        }
        return volumes;
    }

    std::unique_ptr<ka::MemorySound> m_sound;
    soundtest::RecordingSoundListener m_listener;
};

TEST_F(SoundTest, LifecycleSendsStartedStoppedAndFinished)
{
    EXPECT_TRUE(m_sound->Play());
    EXPECT_TRUE(m_sound->IsPlaying());
    EXPECT_NE(0u, m_sound->GetId());
    // A second Stop on a sound that is already stopped sends nothing. Stop also zeroes the id.
    m_sound->Stop();
    m_sound->Stop();
    EXPECT_EQ((Events{0, 2}), m_listener.events);
    EXPECT_EQ(0u, m_sound->GetId());

    m_sound->Play();
    // Calling Play on a playing sound stops it first and then starts it again, so the two Plays
    // add 0, 2, 0.
    m_sound->Play();
    EXPECT_EQ((Events{0, 2, 0, 2, 0}), m_listener.events);
    Advance(1000);
    EXPECT_EQ((Events{0, 2, 0, 2, 0, 4}), m_listener.events);
    EXPECT_FALSE(m_sound->IsPlaying());
    EXPECT_EQ(0u, m_sound->GetId());
}

TEST_F(SoundTest, EndsOneSecondOfManualClockAfterItsStart)
{
    m_sound->Play();
    // At 999 ms the sound is still playing. One more millisecond ends it and delivers event 4.
    Advance(999);
    EXPECT_TRUE(m_sound->IsPlaying());
    EXPECT_EQ(999u, m_sound->GetElapsedTime());
    Advance(1);
    EXPECT_FALSE(m_sound->IsPlaying());
    EXPECT_EQ(4u, m_listener.events.back());
}

TEST_F(SoundTest, PausesNestAndThePlatformPausesOnce)
{
    // Resume fails when nothing is paused. After two Pauses it takes two Resumes to play again:
    // the platform is paused at the first Pause and resumed only at the last Resume.
    EXPECT_FALSE(m_sound->Resume());
    m_sound->Play();
    m_sound->Pause();
    m_sound->Pause();
    EXPECT_TRUE(m_sound->IsPaused());
    EXPECT_EQ(AudioPlayState::Paused, LastPlay().state);
    EXPECT_FALSE(m_sound->Resume());
    EXPECT_TRUE(m_sound->IsPaused());
    EXPECT_EQ(AudioPlayState::Paused, LastPlay().state);
    EXPECT_TRUE(m_sound->Resume());
    EXPECT_FALSE(m_sound->IsPaused());
    EXPECT_EQ(AudioPlayState::Playing, LastPlay().state);
    EXPECT_FALSE(m_sound->Resume());
}

TEST_F(SoundTest, StopOfAPausedSoundClearsItsPauses)
{
    m_sound->Play();
    m_sound->Pause();
    m_sound->Pause();
    // Stop throws away both pauses, so after the next Play a single Resume is enough.
    m_sound->Stop();
    EXPECT_FALSE(m_sound->IsPaused());
    EXPECT_EQ((Events{0, 2}), m_listener.events);
    m_sound->Play();
    m_sound->Pause();
    EXPECT_TRUE(m_sound->Resume());
}

TEST_F(SoundTest, PrintsWhatItPlaysAndWhatItCannotFind)
{
    m_sound->Play();
    EXPECT_EQ(1u, CountLines("Playing audio file: Second\n"));
    // Only constructing the missing stream logs a line. A stream that is found logs nothing.
    ka::StreamingSound const missing("Nowhere", true);
    EXPECT_EQ(1u, CountLines("Failed to find audio: Nowhere\n"));
    WriteOgg("Music/Theme.ogg", 300);
    ka::StreamingSound const found("Theme", true);
    EXPECT_EQ(0u, CountLines("Failed to find audio: Theme\n"));
    // A sample file that is there but cannot be read is named as well.
    ASSERT_TRUE(testsupport::WriteTextFile(AudioPath("Cut.wav"), std::string("RIFF\x24\x7d\0\0WAVE", 12)));
    ka::MemorySound const cut("Cut", true);
    EXPECT_EQ(1u, CountLines("Failed to read audio: " + AudioPath("Cut.wav") + "\n"));
    // Second.wav reads correctly, so it is never named in the log.
    EXPECT_EQ(0u, CountLines("Failed to read audio: " + AudioPath("Second.wav") + "\n"));
}

// A WAVE whose header is whole but whose data stops half way plays what is
// there, and its load names it once; a second sound on the same file loads it
// again and names it again; a whole file is never named.
TEST_F(SoundTest, AWaveCutShortPlaysWhatItHoldsAndIsNamedAtEachLoad)
{
    std::vector<std::uint8_t> wave = testsupport::PcmWave(testsupport::Sine(16000, 40, 8000));
    // Removing the last 16000 bytes leaves 16000 bytes of data. At the 32000 bytes per second of
    // the one-second file, that is 500 ms, so the sound is still playing at 499 ms and has stopped
    // at 500.
    wave.resize(wave.size() - 16000);
    ASSERT_TRUE(testsupport::WriteFile(AudioPath("Half.wav"), wave));
    std::string const line = "Audio file cut short: " + AudioPath("Half.wav") + " holds less data than its header says\n";

    ka::MemorySound half("Half", true);
    EXPECT_EQ(1u, CountLines(line));
    EXPECT_EQ(0u, CountLines("Failed to read audio: " + AudioPath("Half.wav") + "\n"));
    EXPECT_TRUE(half.Play());
    EXPECT_EQ(16000u, LastPlay().bytes);
    Advance(499);
    EXPECT_TRUE(half.IsPlaying());
    Advance(1);
    EXPECT_FALSE(half.IsPlaying()) << "half a second of samples";
    EXPECT_EQ(1u, CountLines(line)) << "once per load, not per play";

    // A second MemorySound on the same file loads it again, so the cut-short line is logged a
    // second time.
    ka::MemorySound const again("Half", true);
    EXPECT_EQ(2u, CountLines(line));
    EXPECT_EQ(0u, CountLines("Audio file cut short: " + AudioPath("Second.wav") +
                             " holds less data than its header says\n"));
}

TEST_F(SoundTest, MissingOrEmptySamplesDoNotReachThePlayer)
{
    soundtest::RecordingSoundListener listener;
    ka::MemorySound missing("Absent", true);
    missing.AddListener(&listener);
    // A missing file gives no buffer, and Play then fails with no event. An unreadable file still
    // gets a buffer, but its Play fails with the single event 3 and adds nothing to the platform's
    // log.
    EXPECT_EQ(nullptr, missing.GetBuffer());
    EXPECT_FALSE(missing.Play());
    EXPECT_TRUE(listener.events.empty());

    ASSERT_TRUE(testsupport::WriteTextFile(AudioPath("Broken.wav"), "not a wave"));
    ka::MemorySound broken("Broken", true);
    broken.AddListener(&listener);
    ASSERT_NE(nullptr, broken.GetBuffer());
    std::size_t const plays = PlatformControl::GetAudioLog().size();
    EXPECT_FALSE(broken.Play());
    EXPECT_EQ(Events{3}, listener.events);
    EXPECT_EQ(plays, PlatformControl::GetAudioLog().size());
}

TEST_F(SoundTest, DuckingStepsDownToItsTargetAndBackUpToTheMusicLevel)
{
    // Ducking 85 by 40 aims for 45 in steps of 8: 77, 69, 61, 53, 45, and then it holds at 45.
    // Unducking climbs from 45 in steps of 4 (49 … 81) and holds at the music level of 85.
    SetDucking(40, 8, 85, 4);
    m_sound->SetVolume(85);
    m_sound->Play();
    m_sound->SetIsDucked(true);
    EXPECT_EQ((std::vector<std::uint32_t>{77, 69, 61, 53, 45, 45}), Ramp(*m_sound, 6));
    m_sound->SetIsDucked(false);
    EXPECT_EQ((std::vector<std::uint32_t>{49, 53, 57, 61, 65, 69, 73, 77, 81, 85, 85}), Ramp(*m_sound, 11));
}

TEST_F(SoundTest, DuckingAQuietSoundStopsAtSilence)
{
    // Volume 3 minus a step of 4 stops at 0 instead of going below it. The ducked target of 3 − 10
    // is held at 0 as well.
    SetDucking(10, 4, 60, 8);
    m_sound->SetVolume(3);
    m_sound->Play();
    m_sound->SetIsDucked(true);
    EXPECT_EQ((std::vector<std::uint32_t>{0, 0}), Ramp(*m_sound, 2));
}

TEST_F(SoundTest, IdleSoundIsNotRamped)
{
    // Ducking a sound that was never played changes nothing, and its update sends nothing to the
    // platform.
    m_sound->SetIsDucked(true);
    m_sound->Update(50);
    EXPECT_TRUE(PlatformControl::GetAudioLog().empty());
}

TEST_F(SoundTest, CopyKeepsTheSettingsAndTheBufferAfterTheSourceGoes)
{
    m_sound->SetVolume(70);
    m_sound->SetPriority(30);
    m_sound->SetPan(-5);
    m_sound->SetLoop(true);
    m_sound->SetType(6);
    m_sound->Play();
    // The copy takes every setting from the source but not the play: it is not playing and has id
    // 0. It shares the source's buffer, which raises the reference count to 2.
    std::unique_ptr<ka::Sound> copy(m_sound->Copy());
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(0u, copy->GetId());
    EXPECT_EQ("Second", copy->GetName());
    EXPECT_EQ(70u, copy->GetVolume());
    EXPECT_EQ(30u, copy->GetPriority());
    EXPECT_EQ(-5, copy->GetPan());
    EXPECT_TRUE(copy->GetLoop());
    EXPECT_EQ(6u, copy->GetType());
    EXPECT_EQ(2u, m_sound->GetBuffer()->GetRefCount());

    // Deleting the source stops its play, but the shared buffer lives on and the copy can still
    // play all 32000 bytes.
    m_sound.reset();
    EXPECT_EQ(AudioPlayState::Stopped, LastPlay().state);
    EXPECT_TRUE(copy->Play());
    EXPECT_EQ(32000u, LastPlay().bytes);
}

TEST_F(SoundTest, UnboundSoundIsNeverToldAndPlaysOnWhenDeleted)
{
    // A sound made with false is never told that it has ended: 1500 ms after a one-second play it
    // still reports playing, and its listener has heard only the start.
    ka::MemorySound loose("Second", false);
    soundtest::RecordingSoundListener listener;
    loose.AddListener(&listener);
    loose.Play();
    Advance(1500);
    EXPECT_TRUE(loose.IsPlaying());
    EXPECT_EQ(Events{0}, listener.events);

    auto* const fireAndForget = new ka::MemorySound("Second", false);
    fireAndForget->Play();
    std::uint32_t const id = fireAndForget->GetId();
    // Deleting an unbound sound leaves its play running in the player.
    delete fireAndForget;
    EXPECT_TRUE(Player()->IsPlaying(id));
}

TEST_F(SoundTest, StreamingSoundPlaysItsFileByName)
{
    WriteOgg("Music/Theme.ogg", 400);
    ka::StreamingSound music("Theme", true);
    music.AddListener(&m_listener);
    EXPECT_EQ(ka::SoundClass::Streaming, music.GetClass());
    EXPECT_TRUE(music.Play());
    EXPECT_EQ(AudioPath("Music/Theme.ogg"), LastPlay().file);
    // By 410 ms the stream has ended and its end has been delivered.
    Advance(410);
    EXPECT_EQ((Events{0, 4}), m_listener.events);
    EXPECT_EQ(ka::SoundClass::Memory, m_sound->GetClass());
}

TEST_F(SoundTest, LoadStopsAndReplacesTheBuffer)
{
    WriteWave("Short.wav", 320);
    m_sound->Play();
    // Loading while the sound plays stops it with event 2 and no finish event. The sound then
    // takes the name exactly as given, extension included, along with a new 320-byte buffer.
    m_sound->Load("Short.wav");
    EXPECT_EQ((Events{0, 2}), m_listener.events);
    EXPECT_EQ("Short.wav", m_sound->GetName());
    ASSERT_NE(nullptr, m_sound->GetBuffer());
    EXPECT_EQ(320u, m_sound->GetBuffer()->GetSize());
}

}  // namespace
