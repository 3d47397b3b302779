/*
 * These tests cover CAudioMPI with buffer and file plays, timed by the manual clock in
 * PlatformControl. They check time and looping, pauses, stops, done messages, refused starts and
 * the naming of damaged files, the per-play log, the mix setters, the default listener, master
 * volume, the real clock and a windowed run through SDL. DoneListener records each done message
 * with its id, payload and delivering thread, under a mutex, because messages arrive on another
 * thread. The fixture's StartBuffer starts a play of silence at 16 kHz. Tests move the clock, then
 * read the listener, PlatformControl::GetAudioLog and the debug lines.
 */
#include "platform/AudioEventMessage.h"
#include "platform/AudioMPI.h"
#include "platform/KernelMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/OggWriter.h"
#include "tests/support/TempDeviceRoot.h"
#include "tests/support/WaveWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace Zendrak::Ostral;
using PlatformControl::AudioPlayState;

// The debug lines captured so far that hold text.
std::vector<std::string> LinesWith(std::string const& text)
{
    std::vector<std::string> lines;
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        if (line.find(text) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

struct Done {
    tAudioID id;
    tAudioPayload payload;
    std::thread::id thread;
};

// Keeps every done message with the thread it came on.
class DoneListener : public IEventListener {
public:
    DoneListener() : IEventListener(&kAllAudioEvents, 1) {}

    tEventStatus Notify(IEventMessage const& message) override
    {
        // The reference form of dynamic_cast throws std::bad_cast if the message is not an audio
        // event.
        auto const& audio = dynamic_cast<CAudioEventMessage const&>(message);
        // The lock is needed because Notify runs on the delivering thread while the test reads
        // Received.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done.push_back(Done{audio.GetAudioID(), audio.GetAudioCompletedData().payload, std::this_thread::get_id()});
        return kEventStatusOK;
    }

    std::vector<Done> Received() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A copy is returned, so the caller can look at it after the lock is released.
        return m_done;
    }

private:
    // The mutex is mutable so that the const Received can lock it.
    mutable std::mutex m_mutex;
    std::vector<Done> m_done;
};

class AudioMPI : public testsupport::DeviceTest {
protected:
    // A play of bytes of silence, 16-kHz mono.
    tAudioID StartBuffer(std::uint32_t bytes, IEventListener* listener, tAudioOptionsFlags flags,
                         tAudioPayload payload = 0)
    {
        // bytes / 2 + 1 samples always cover the byte count, even an odd one. The vector is a
        // fixture member, so it outlives the play that reads it.
        m_samples.assign(bytes / 2 + 1, 0);
        // The play is 16000 Hz with bytes of data: 32000 bytes make one second.
        tAudioHeader header = {0, 0, 16000, bytes};
        // The play starts at volume 80, priority 5 and pan -20.
        return m_audio.StartAudio(header, m_samples.data(), nullptr, 80, 5, -20, listener, payload, flags);
    }

    CAudioMPI m_audio;
    DoneListener m_listener;
    std::vector<S16> m_samples;
};

TEST_F(AudioMPI, BufferEndsAfterItsLengthOnTheManualClockAndReportsOnAnotherThread)
{
    // 32000 bytes make 1000 ms. Payload 7 must come back in the done message.
    tAudioID const id = StartBuffer(32000, &m_listener, kAudioOptionsDoneMsgAfterComplete, 7);
    ASSERT_NE(kNoAudioID, id);
    PlatformControl::AdvanceClock(999);
    EXPECT_EQ(1u, m_audio.IsAudioPlaying(id));
    EXPECT_EQ(999u, m_audio.GetAudioTime(id));
    EXPECT_TRUE(m_listener.Received().empty());

    PlatformControl::AdvanceClock(1);
    std::vector<Done> const done = m_listener.Received();
    ASSERT_EQ(1u, done.size());
    EXPECT_EQ(id, done[0].id);
    EXPECT_EQ(7u, done[0].payload);
    // The message arrived on a thread other than the test's.
    EXPECT_NE(std::this_thread::get_id(), done[0].thread);
    EXPECT_EQ(0u, m_audio.IsAudioPlaying(id));
    // IsAudioPlaying with no id reports whether any play is left.
    EXPECT_EQ(0u, m_audio.IsAudioPlaying());
    EXPECT_EQ(AudioPlayState::Finished, PlatformControl::GetAudioLog().back().state);
}

TEST_F(AudioMPI, TaskSleepDeliversTheEndsThatFellDue)
{
    // 320 bytes make 10 ms. A 10 ms TaskSleep on the manual clock delivers the end that fell due
    // during it.
    tAudioID const id = StartBuffer(320, &m_listener, kAudioOptionsDoneMsgAfterComplete);
    CKernelMPI().TaskSleep(10);
    ASSERT_EQ(1u, m_listener.Received().size());
    EXPECT_EQ(id, m_listener.Received()[0].id);
}

TEST_F(AudioMPI, LoopingPlayNeverEndsAndItsTimeWraps)
{
    // 3200 bytes make 100 ms. After 250 ms the looped play is 50 ms into its third round, and it
    // sends no message.
    tAudioID const id = StartBuffer(3200, &m_listener, kAudioOptionsDoneMsgAfterComplete | kAudioOptionsLooped);
    PlatformControl::AdvanceClock(250);
    EXPECT_EQ(1u, m_audio.IsAudioPlaying(id));
    EXPECT_EQ(50u, m_audio.GetAudioTime(id));
    EXPECT_TRUE(m_listener.Received().empty());
}

TEST_F(AudioMPI, PausesStopTime)
{
    tAudioID const id = StartBuffer(3200, &m_listener, kAudioOptionsDoneMsgAfterComplete);
    // The play is paused at 40 ms, so 5000 ms later its time still reads 40.
    PlatformControl::AdvanceClock(40);
    m_audio.PauseAudio(id);
    PlatformControl::AdvanceClock(5000);
    EXPECT_EQ(40u, m_audio.GetAudioTime(id));
    EXPECT_EQ(AudioPlayState::Paused, PlatformControl::GetAudioLog().back().state);
    m_audio.ResumeAudio(id);
    // Pausing the whole system also halts the play, which still counts as playing.
    m_audio.PauseAudioSystem();
    PlatformControl::AdvanceClock(5000);
    EXPECT_EQ(1u, m_audio.IsAudioPlaying(id));
    m_audio.ResumeAudioSystem();
    // 40 + 59 = 99 ms played. The last millisecond reaches 100 ms and sends the message.
    PlatformControl::AdvanceClock(59);
    EXPECT_TRUE(m_listener.Received().empty());
    PlatformControl::AdvanceClock(1);
    EXPECT_EQ(1u, m_listener.Received().size());
}

TEST_F(AudioMPI, DoneMessagesFollowTheFlagsAndStops)
{
    struct Case {
        char const* what;
        tAudioOptionsFlags flags;
        bool stop;
        bool noDoneMessage;
        std::size_t messages;
        AudioPlayState state;
    };
    Case const cases[] = {
        {"ran out, asked", kAudioOptionsDoneMsgAfterComplete, false, false, 1, AudioPlayState::Finished},
        {"ran out, not asked", 0, false, false, 0, AudioPlayState::Finished},
        {"stopped with its message", kAudioOptionsDoneMsgAfterComplete, true, false, 1, AudioPlayState::Stopped},
        {"stopped without", kAudioOptionsDoneMsgAfterComplete, true, true, 0, AudioPlayState::Stopped},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own listener, so message counts do not mix.
        DoneListener listener;
        tAudioID const id = StartBuffer(320, &listener, c.flags);
        if (c.stop) {
            // The second argument of StopAudio suppresses the done message when it is true.
            EXPECT_EQ(kNoErr, m_audio.StopAudio(id, c.noDoneMessage));
        }
        // 10 ms covers the whole 320-byte play, so unstopped plays finish here.
        PlatformControl::AdvanceClock(10);
        EXPECT_EQ(c.messages, listener.Received().size());
        if (c.messages == 1) {
            EXPECT_NE(std::this_thread::get_id(), listener.Received()[0].thread);
        }
        EXPECT_EQ(c.state, PlatformControl::GetAudioLog().back().state);
    }
}

TEST_F(AudioMPI, StopReportsAfterTheCallReturnsNeverInsideIt)
{
    tAudioID const id = StartBuffer(32000, &m_listener, kAudioOptionsDoneMsgAfterComplete);
    m_audio.StopAudio(id, false);
    // Advancing by 0 lets the stop's pending message go out without moving time.
    PlatformControl::AdvanceClock(0);
    ASSERT_EQ(1u, m_listener.Received().size());
    EXPECT_NE(std::this_thread::get_id(), m_listener.Received()[0].thread);
    // The play is already gone, so a second stop returns kErr.
    EXPECT_EQ(kErr, m_audio.StopAudio(id, false));
}

TEST_F(AudioMPI, FailedStartsReturnTheFailureValueAndNameADamagedFileOnce)
{
    m_audio.SetAudioResourcePath(m_device.TitlePath());
    ASSERT_TRUE(testsupport::WriteTextFile(m_device.TitlePath() + "/NotOgg.ogg", "plain text"));
    // The text is only the RIFF, WAVE and fmt tags, 16 bytes. The explicit length keeps its
    // embedded zero bytes.
    ASSERT_TRUE(testsupport::WriteTextFile(m_device.TitlePath() + "/Cut.wav", std::string("RIFF\x24\x7d\0\0WAVEfmt ", 16)));
    PlatformControl::ClearDebugLines();
    tAudioHeader const header = {0, 0, 16000, 100};
    // These fail without naming anything: null sample data, a zero-length buffer, and a missing
    // file.
    EXPECT_EQ(kNoAudioID, m_audio.StartAudio(header, nullptr, nullptr, 100, 0, 0, nullptr, 0, 1));
    EXPECT_EQ(kNoAudioID, StartBuffer(0, nullptr, 1));
    EXPECT_EQ(kNoAudioID, m_audio.StartAudio(Glib::ustring("Missing.ogg"), 100, 0, 0, nullptr, 0, 1));
    for (int twice = 0; twice < 2; ++twice) {
        // Each damaged file is tried twice, which gives 3 + 4 = 7 Failed entries in the log.
        EXPECT_EQ(kNoAudioID, m_audio.StartAudio(Glib::ustring("NotOgg.ogg"), 100, 0, 0, nullptr, 0, 1));
        EXPECT_EQ(kNoAudioID, m_audio.StartAudio(Glib::ustring("Cut.wav"), 100, 0, 0, nullptr, 0, 1));
    }
    std::vector<PlatformControl::AudioPlay> const log = PlatformControl::GetAudioLog();
    ASSERT_EQ(7u, log.size());
    for (auto const& play : log) {
        EXPECT_EQ(kNoAudioID, play.id);
        EXPECT_EQ(AudioPlayState::Failed, play.state);
    }
    // Entry 3 is the first attempt on NotOgg.ogg.
    EXPECT_EQ(m_device.TitlePath() + "/NotOgg.ogg", log[3].file);
    // A file missing before is named once it is there and damaged.
    ASSERT_TRUE(testsupport::WriteTextFile(m_device.TitlePath() + "/Missing.ogg", "plain text"));
    // Missing.ogg now exists but cannot be decoded.
    EXPECT_EQ(kNoAudioID, m_audio.StartAudio(Glib::ustring("Missing.ogg"), 100, 0, 0, nullptr, 0, 1));
    // A missing file is its caller's to name; each damaged one is named once.
    std::vector<std::string> const named = LinesWith("cannot be read");
    // Three lines: NotOgg.ogg and Cut.wav once each despite two attempts, and Missing.ogg once it
    // was there and damaged.
    ASSERT_EQ(3u, named.size());
    EXPECT_NE(std::string::npos, named[0].find(m_device.TitlePath() + "/NotOgg.ogg"));
    EXPECT_NE(std::string::npos, named[1].find(m_device.TitlePath() + "/Cut.wav"));
    EXPECT_NE(std::string::npos, named[2].find(m_device.TitlePath() + "/Missing.ogg"));
}

// A WAVE whose header is whole but whose data stop half way plays the half
// it holds, and is named once however often it starts.
TEST_F(AudioMPI, AWaveCutShortPlaysWhatItHoldsAndIsNamedOnce)
{
    m_audio.SetAudioResourcePath(m_device.TitlePath());
    // 16000 samples make one second, or 32000 data bytes. Removing 16000 bytes from the end leaves
    // 500 ms.
    std::vector<std::uint8_t> wave = testsupport::PcmWave(testsupport::Sine(16000, 40, 8000));
    wave.resize(wave.size() - 16000);
    ASSERT_TRUE(testsupport::WriteFile(m_device.TitlePath() + "/Half.wav", wave));
    // The whole file gives a play whose start must not add a "cut short" line.
    ASSERT_TRUE(testsupport::WriteFile(m_device.TitlePath() + "/Whole.wav",
                                       testsupport::PcmWave(testsupport::Sine(1600, 40, 8000))));
    PlatformControl::ClearDebugLines();
    for (int twice = 0; twice < 2; ++twice) {
        DoneListener listener;
        ASSERT_NE(kNoAudioID, m_audio.StartAudio(Glib::ustring("Half.wav"), 100, 0, 0, &listener, 0, 1));
        // The play is still going at 490 ms and has ended by 510 ms, which matches the half second
        // it holds.
        PlatformControl::AdvanceClock(490);
        EXPECT_TRUE(listener.Received().empty());
        PlatformControl::AdvanceClock(20);
        EXPECT_EQ(1u, listener.Received().size()) << "half a second";
    }
    ASSERT_NE(kNoAudioID, m_audio.StartAudio(Glib::ustring("Whole.wav"), 100, 0, 0, nullptr, 0, 1));
    std::vector<std::string> const named = LinesWith("cut short");
    ASSERT_EQ(1u, named.size());
    EXPECT_NE(std::string::npos, named[0].find(m_device.TitlePath() + "/Half.wav"));
}

TEST_F(AudioMPI, OggFileByRelativeNameLastsItsLength)
{
    std::string const folder = m_device.TitlePath() + "/Audio";
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    ASSERT_TRUE(testsupport::WriteOggTone(folder + "/Tone.ogg", 500));
    // The resource path ends in '/', and the logged path below has a single slash before the file
    // name.
    m_audio.SetAudioResourcePath(folder + "/");
    tAudioID const id = m_audio.StartAudio(Glib::ustring("Tone.ogg"), 60, 3, 10, &m_listener, 0, 1);
    ASSERT_NE(kNoAudioID, id);
    EXPECT_EQ(folder + "/Tone.ogg", PlatformControl::GetAudioLog().back().file);
    // The 500 ms tone is still playing at 490 ms and has ended by 510 ms.
    PlatformControl::AdvanceClock(490);
    EXPECT_TRUE(m_listener.Received().empty());
    PlatformControl::AdvanceClock(20);
    EXPECT_EQ(1u, m_listener.Received().size());
}

TEST_F(AudioMPI, LogKeepsWhatEachPlayWasGivenAndItsCurrentMix)
{
    tAudioID const id = StartBuffer(640, &m_listener, 3, 0x40000000u);
    m_audio.SetAudioVolume(id, 33);
    m_audio.SetAudioPan(id, 12);
    m_audio.SetAudioPriority(id, 9);
    EXPECT_EQ(33u, m_audio.GetAudioVolume(id));
    EXPECT_EQ(12, m_audio.GetAudioPan(id));
    EXPECT_EQ(9u, m_audio.GetAudioPriority(id));
    PlatformControl::AudioPlay const play = PlatformControl::GetAudioLog().back();
    EXPECT_EQ(id, play.id);
    // A buffer play has no file name. Its byte count is the header's 640.
    EXPECT_TRUE(play.file.empty());
    EXPECT_EQ(640u, play.bytes);
    EXPECT_EQ(33u, play.volume);
    EXPECT_EQ(9u, play.priority);
    EXPECT_EQ(12, play.pan);
    EXPECT_EQ(0x40000000u, play.payload);
    EXPECT_EQ(3u, play.flags);
    EXPECT_EQ(AudioPlayState::Playing, play.state);

    // After the stop, the getters return 0, and a setter no longer changes the logged volume.
    m_audio.StopAudio(id, true);
    EXPECT_EQ(0u, m_audio.GetAudioVolume(id));
    m_audio.SetAudioVolume(id, 50);
    EXPECT_EQ(33u, PlatformControl::GetAudioLog().back().volume);
}

TEST_F(AudioMPI, DefaultListenerHearsPlaysWithoutOneUntilReplaced)
{
    DoneListener fallback;
    // The default listener receives done messages of plays started with a null listener.
    m_audio.SetDefaultAudioEventListener(&fallback);
    tAudioID const first = StartBuffer(320, nullptr, 1);
    PlatformControl::AdvanceClock(10);
    ASSERT_EQ(1u, fallback.Received().size());
    EXPECT_EQ(first, fallback.Received()[0].id);

    StartBuffer(320, nullptr, 1);
    // The default is removed before the second play ends, so that play's message goes nowhere and
    // the count stays at 1.
    m_audio.SetDefaultAudioEventListener(nullptr);
    PlatformControl::AdvanceClock(10);
    EXPECT_EQ(1u, fallback.Received().size());
}

TEST_F(AudioMPI, ListenerDestroyedBeforeTheEndIsNotCalled)
{
    {
        // The listener is destroyed while its play is running. The play still ends, and the test
        // relies on the dead listener not being called.
        DoneListener shortLived;
        StartBuffer(320, &shortLived, 1);
    }
    PlatformControl::AdvanceClock(10);
    EXPECT_EQ(0u, m_audio.IsAudioPlaying());
}

TEST_F(AudioMPI, FinishAudioEndsAPlayAndDeliversBeforeReturning)
{
    tAudioID const id = StartBuffer(32000, &m_listener, kAudioOptionsDoneMsgAfterComplete | kAudioOptionsLooped);
    // FinishAudio ends even a looped play and delivers its message before it returns. It returns
    // false for a play that is already over.
    EXPECT_TRUE(PlatformControl::FinishAudio(id));
    ASSERT_EQ(1u, m_listener.Received().size());
    EXPECT_EQ(id, m_listener.Received()[0].id);
    EXPECT_FALSE(PlatformControl::FinishAudio(id));
}

TEST_F(AudioMPI, StopAllEndsEveryPlayWithoutMessages)
{
    StartBuffer(32000, &m_listener, 1);
    StartBuffer(32000, &m_listener, 3);
    // IsAudioPlaying with no id gives 1 for two plays, not the count.
    EXPECT_EQ(1u, m_audio.IsAudioPlaying());
    m_audio.StopAllAudio();
    // Advancing by 0 would let any pending message go out. None does.
    PlatformControl::AdvanceClock(0);
    EXPECT_EQ(0u, m_audio.IsAudioPlaying());
    EXPECT_TRUE(m_listener.Received().empty());
}

TEST_F(AudioMPI, MasterVolumeStartsAtHundredAndKeepsItsRange)
{
    EXPECT_EQ(100u, m_audio.GetMasterVolume());
    m_audio.SetMasterVolume(40);
    EXPECT_EQ(40u, m_audio.GetMasterVolume());
    // 200 is out of range and leaves the volume at 100.
    m_audio.SetMasterVolume(200);
    EXPECT_EQ(100u, m_audio.GetMasterVolume());
}

TEST_F(AudioMPI, OnTheRealClockTheAudioThreadEndsPlays)
{
    // On the real clock, the 10 ms play is ended by the audio thread. The test polls every 2 ms
    // for up to 5 s.
    PlatformControl::UseManualClock(false);
    tAudioID const id = StartBuffer(320, &m_listener, 1);
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (m_listener.Received().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(1u, m_listener.Received().size());
    EXPECT_EQ(id, m_listener.Received()[0].id);
}

}  // namespace

namespace {

// A windowed run hears its sounds through SDL2; SDL's dummy driver stands in
// for the sound card, so the mixing path runs without one.
TEST_F(AudioMPI, WindowedRunMixesThroughSdlAndKeepsTheSameTime)
{
    // The driver is set before the display backend switches, so SDL opens its dummy device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PlatformControl::SetDisplayBackend(PlatformControl::DisplayBackend::Window);
    std::string const folder = m_device.TitlePath() + "/Audio";
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    ASSERT_TRUE(testsupport::WriteOggTone(folder + "/Tone.ogg", 300, 22050));
    // 1600 samples make 3200 bytes, which is 100 ms at 16 kHz.
    m_samples.assign(1600, 1000);
    tAudioHeader const header = {0, 0, 16000, 3200};
    tAudioID const buffer = m_audio.StartAudio(header, m_samples.data(), nullptr, 50, 0, 30, &m_listener, 0, 1);
    tAudioID const file =
        m_audio.StartAudio(Glib::ustring(folder + "/Tone.ogg"), 100, 0, -100, &m_listener, 0, 3);
    ASSERT_NE(kNoAudioID, buffer);
    ASSERT_NE(kNoAudioID, file);
    m_audio.SetMasterVolume(80);
    m_audio.PauseAudio(file);
    // The 30 ms of real time pass while the file play is paused. The manual clock does not move.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    m_audio.ResumeAudio(file);
    // After 100 ms only the buffer play has ended. The 300 ms tone is still going.
    PlatformControl::AdvanceClock(100);
    ASSERT_EQ(1u, m_listener.Received().size());
    EXPECT_EQ(buffer, m_listener.Received()[0].id);
    m_audio.StopAudio(file, true);
    // No "no audio device" line means SDL opened the dummy driver.
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        EXPECT_EQ(std::string::npos, line.find("no audio device")) << line;
    }
    // Reset and unsetenv come last, so later tests do not inherit the window backend or the dummy
    // driver.
    PlatformControl::Reset();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
