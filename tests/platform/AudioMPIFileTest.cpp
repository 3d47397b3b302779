// The audio service as the widget uses it: WAVE and Ogg files by relative
// name without a listener, polled for their end; rounds of a looped play,
// seeking, and pausing what plays now.
#include "platform/AudioMPI.h"
#include "platform/control/PlatformControl.h"
#include "platform/internal/AudioDecode.h"
#include "platform/internal/WaveFile.h"
#include "tests/support/OggWriter.h"
#include "tests/support/TempDeviceRoot.h"
#include "tests/support/WaveWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace Zendrak::Ostral;
using PlatformControl::AudioPlayState;

// This short name for the looping option is used in the looped-play tests below.
const tAudioOptionsFlags kLooped = kAudioOptionsLooped;

// The fixture makes res/Sound under the title path and sets the resource path to the title path.
// Names like "res/Sound/a.wav" then resolve to files in m_folder.
class AudioMPIFile : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_folder = m_device.TitlePath() + "/res/Sound";
        // The folder must exist before Wave or the Ogg writer puts files in it.
        ASSERT_TRUE(testsupport::MakeFolders(m_folder));
        m_audio.SetAudioResourcePath(m_device.TitlePath());
    }

    // A 16-kHz mono PCM file of msecs milliseconds under res/Sound/.
    void Wave(std::string const& name, std::uint32_t msecs)
    {
        // At 16 kHz there are 16 samples per millisecond: 300 ms gives 4800 samples, each of value
        // 100.
        ASSERT_TRUE(testsupport::WriteFile(m_folder + "/" + name,
                                           testsupport::PcmWave(std::vector<std::int16_t>(msecs * 16u, 100))));
    }

    // This starts a play at volume 100, with priority and pan 0 and no listener. It returns
    // kNoAudioID when the file cannot be played.
    tAudioID Start(std::string const& name, tAudioPayload payload = 0, tAudioOptionsFlags flags = 0)
    {
        // Passing a Glib::ustring selects the overload that starts a play from a file by name.
        return m_audio.StartAudio(Glib::ustring("res/Sound/" + name), 100, 0, 0, nullptr, payload, flags);
    }

    CAudioMPI m_audio;
    std::string m_folder;
};

TEST_F(AudioMPIFile, WaveAndOggFilesWithoutListenerLastTheirLengths)
{
    Wave("a.wav", 300);
    ASSERT_TRUE(testsupport::WriteOggTone(m_folder + "/b.ogg", 500));
    tAudioID const wave = Start("a.wav");
    tAudioID const ogg = Start("b.ogg");
    ASSERT_NE(kNoAudioID, wave);
    ASSERT_NE(0u, wave);
    ASSERT_NE(kNoAudioID, ogg);
    // The log records the full path: the resource path joined with the relative name.
    EXPECT_EQ(m_folder + "/a.wav", PlatformControl::GetAudioLog()[0].file);

    // On the manual clock the 300 ms WAVE is still playing at 299 ms, and its time reads 299.
    PlatformControl::AdvanceClock(299);
    EXPECT_EQ(1u, m_audio.IsAudioPlaying(wave));
    EXPECT_EQ(299u, m_audio.GetAudioTime(wave));
    // The last millisecond ends the WAVE, while the 500 ms Ogg play goes on.
    PlatformControl::AdvanceClock(1);
    EXPECT_EQ(0u, m_audio.IsAudioPlaying(wave));
    EXPECT_EQ(1u, m_audio.IsAudioPlaying(ogg));
    // 300 + 200 = 500 ms ends the Ogg play.
    PlatformControl::AdvanceClock(200);
    EXPECT_EQ(0u, m_audio.IsAudioPlaying(ogg));
    // Entry 1 is the Ogg play, logged as Finished once its end has been polled.
    EXPECT_EQ(AudioPlayState::Finished, PlatformControl::GetAudioLog()[1].state);
}

TEST_F(AudioMPIFile, UnreadableFilesNeverPlay)
{
    // text.wav has the RIFF and WAVE tags but no valid chunks. nodata.wav has a fmt chunk and no
    // data chunk.
    ASSERT_TRUE(testsupport::WriteTextFile(m_folder + "/text.wav", "RIFF....WAVEnothing"));
    testsupport::WaveWriter noData;
    noData.Fmt(testsupport::WaveFormat());
    ASSERT_TRUE(noData.Save(m_folder + "/nodata.wav"));
    for (char const* name : {"missing.wav", "text.wav", "nodata.wav"}) {
        SCOPED_TRACE(name);
        tAudioID const id = Start(name);
        EXPECT_EQ(kNoAudioID, id);
        // Asking about kNoAudioID reports 0.
        EXPECT_EQ(0u, m_audio.IsAudioPlaying(id));
        // A refused start still adds a log entry, in the Failed state.
        EXPECT_EQ(AudioPlayState::Failed, PlatformControl::GetAudioLog().back().state);
    }
}

TEST_F(AudioMPIFile, AnOggFileIsReadAgainOnceItChanges)
{
    // The play of c.ogg ends after msecs.
    auto lasts = [this](std::uint32_t msecs) {
        tAudioID const id = Start("c.ogg");
        ASSERT_NE(kNoAudioID, id);
        PlatformControl::AdvanceClock(msecs - 1u);
        EXPECT_EQ(1u, m_audio.IsAudioPlaying(id));
        PlatformControl::AdvanceClock(1);
        EXPECT_EQ(0u, m_audio.IsAudioPlaying(id));
    };
    ASSERT_TRUE(testsupport::WriteTextFile(m_folder + "/c.ogg", "OggS but nothing more"));
    // A file that does not decode is refused.
    EXPECT_EQ(kNoAudioID, Start("c.ogg"));
    // The rewritten file must be decoded again instead of repeating the earlier failure.
    ASSERT_TRUE(testsupport::WriteOggTone(m_folder + "/c.ogg", 500));
    lasts(500);
    // A shorter 300 ms tone replaces the 500 ms one, so a changed file is not served from what was
    // read before. The second 300 ms check shows the unchanged file keeps its length.
    ASSERT_TRUE(testsupport::WriteOggTone(m_folder + "/c.ogg", 300));
    lasts(300);
    lasts(300);
}

TEST_F(AudioMPIFile, LoopedPayloadCountsRoundsOrLoopsForever)
{
    Wave("a.wav", 100);
    struct Case {
        tAudioPayload payload;
        std::uint32_t endsAfter;  // 0: never
    } const cases[] = {{1, 100}, {3, 300}, {0, 0}, {0x40000000u, 0}, {0xFFFFFFFFu, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.payload);
        tAudioID const id = Start("a.wav", c.payload, kLooped);
        // Endless cases are probed at 10000 ms to show they are still going.
        std::uint32_t const probe = c.endsAfter == 0 ? 10000u : c.endsAfter;
        PlatformControl::AdvanceClock(probe - 1);
        EXPECT_EQ(1u, m_audio.IsAudioPlaying(id));
        // The time is the position within the current round: for payload 3, 299 % 100 gives 99.
        EXPECT_EQ((probe - 1) % 100u, m_audio.GetAudioTime(id));
        PlatformControl::AdvanceClock(1);
        EXPECT_EQ(c.endsAfter == 0 ? 1u : 0u, m_audio.IsAudioPlaying(id));
        // All plays stop between cases, so an endless play does not carry over into the next case.
        m_audio.StopAllAudio();
    }
}

TEST_F(AudioMPIFile, SeekMovesWithinTheRoundAndPastTheEndEndsThePlay)
{
    Wave("a.wav", 1000);
    tAudioID const id = Start("a.wav");
    // Seeking to 600 of 1000 ms leaves 400 ms, so the play is still going at 999 ms.
    EXPECT_EQ(kNoErr, m_audio.SeekAudioTime(id, 600));
    EXPECT_EQ(600u, m_audio.GetAudioTime(id));
    PlatformControl::AdvanceClock(399);
    EXPECT_EQ(1u, m_audio.IsAudioPlaying(id));
    // Seeking back to 100 and then moving 100 ms gives a time of 200.
    EXPECT_EQ(kNoErr, m_audio.SeekAudioTime(id, 100));
    PlatformControl::AdvanceClock(100);
    EXPECT_EQ(200u, m_audio.GetAudioTime(id));
    // A seek past the end ends the play, and a later seek on that play returns an error.
    EXPECT_EQ(kNoErr, m_audio.SeekAudioTime(id, 5000));
    EXPECT_EQ(0u, m_audio.IsAudioPlaying(id));
    EXPECT_NE(kNoErr, m_audio.SeekAudioTime(id, 0));

    tAudioID const loop = Start("a.wav", 0, kLooped);
    // In a looped play a seek wraps within the round: 2500 % 1000 gives 500, and the play goes on.
    m_audio.SeekAudioTime(loop, 2500);
    EXPECT_EQ(500u, m_audio.GetAudioTime(loop));
    EXPECT_EQ(1u, m_audio.IsAudioPlaying(loop));
}

TEST_F(AudioMPIFile, PauseAllHoldsWhatPlaysNowAndLaterStartsPlay)
{
    Wave("a.wav", 100);
    tAudioID const before = Start("a.wav");
    tAudioID const pausedAlone = Start("a.wav");
    // This play is paused on its own before PauseAllAudio, to show how a separate pause interacts
    // with the global pause and resume.
    m_audio.PauseAudio(pausedAlone);
    m_audio.PauseAllAudio();
    // A play started after PauseAllAudio is not held. It runs its full 100 ms and ends.
    tAudioID const after = Start("a.wav");
    PlatformControl::AdvanceClock(100);
    // A held play still counts as playing, and its time stays at 0.
    EXPECT_EQ(1u, m_audio.IsAudioPlaying(before));
    EXPECT_EQ(0u, m_audio.GetAudioTime(before));
    EXPECT_EQ(0u, m_audio.IsAudioPlaying(after));
    EXPECT_EQ(AudioPlayState::Paused, PlatformControl::GetAudioLog()[0].state);

    // The held play ends after 100 more ms. The play paused on its own has also ended, so
    // ResumeAllAudio resumed it too.
    m_audio.ResumeAllAudio();
    PlatformControl::AdvanceClock(100);
    EXPECT_EQ(0u, m_audio.IsAudioPlaying(before));
    EXPECT_EQ(0u, m_audio.IsAudioPlaying(pausedAlone));
}

// The header reader on bytes: lengths by coding, and headers it refuses.
TEST(WaveFileHeader, LengthsAndRefusals)
{
    // 16000 bytes at 4 bytes per frame make 4000 frames, which at 8000 Hz is 500 ms.
    testsupport::WaveFormat stereo;
    stereo.channels = 2;
    stereo.rate = 8000;
    stereo.blockAlign = 4;
    // Format tag 17 with 256-byte blocks: 512 bytes are two blocks. At 505 samples per mono IMA
    // block that is 1010 samples, or 63 ms at 16 kHz.
    testsupport::WaveFormat adpcm;
    adpcm.tag = 17;
    adpcm.blockAlign = 256;
    adpcm.bitsPerSample = 4;
    testsupport::WaveFormat unknown;
    unknown.tag = 85;
    testsupport::WaveFormat noRate;
    noRate.rate = 0;
    // rate / 5 bytes of 16-bit mono is rate / 10 samples, so every accepted rate lasts 100 ms.
    auto const atRate = [](std::uint32_t rate) {
        testsupport::WaveFormat format;
        format.rate = rate;
        return testsupport::WaveWriter().Fmt(format).Data(std::vector<std::uint8_t>(rate / 5u)).Bytes();
    };

    // The LIST chunk declares 3 bytes and holds 4, the fourth being the pad byte that keeps chunks
    // at even offsets. The reader must skip the pad to find fmt.
    std::vector<std::uint8_t> const lateData =
        testsupport::WaveWriter().ChunkDeclaring("LIST", {1, 2, 3, 0}, 3).Fmt(testsupport::WaveFormat()).Data(std::vector<std::uint8_t>(3200)).Bytes();
    // The data chunk declares 1 << 30 bytes but holds 320. The length comes from what is present:
    // 160 samples, or 10 ms.
    std::vector<std::uint8_t> const shortData =
        testsupport::WaveWriter().Fmt(testsupport::WaveFormat()).ChunkDeclaring("data", std::vector<std::uint8_t>(320), 1u << 30).Bytes();
    struct Case {
        char const* what;
        std::vector<std::uint8_t> bytes;
        bool readable;
        std::uint32_t msecs;
    } const cases[] = {
        {"mono pcm", testsupport::PcmWave(std::vector<std::int16_t>(1600)), true, 100},
        {"stereo 8 kHz", testsupport::WaveWriter().Fmt(stereo).Data(std::vector<std::uint8_t>(16000)).Bytes(), true, 500},
        {"ima adpcm", testsupport::WaveWriter().Fmt(adpcm).Data(std::vector<std::uint8_t>(512)).Bytes(), true, 63},
        {"odd chunk padded", lateData, true, 100},
        {"data cut short", shortData, true, 10},
        {"unknown coding by byte rate", testsupport::WaveWriter().Fmt(unknown).Data(std::vector<std::uint8_t>(3200)).Bytes(), true, 100},
        {"rate 0", testsupport::WaveWriter().Fmt(noRate).Data({1, 2}).Bytes(), false, 0},
        // Rates no sound has: resampled, a 1-Hz file would grow 44100 times.
        {"rate 1", atRate(1), false, 0},
        {"rate 3999", atRate(3999), false, 0},
        {"rate 4000", atRate(4000), true, 100},
        {"rate 96000", atRate(96000), true, 100},
        {"rate 96001", atRate(96001), false, 0},
        {"no fmt", testsupport::WaveWriter().Data({1, 2}).Bytes(), false, 0},
        {"fmt cut", testsupport::WaveWriter().Chunk("fmt ", {1, 0, 1, 0}).Data({1, 2}).Bytes(), false, 0},
        {"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0},
        {"empty", {}, false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        WaveInfo info;
        // ReadWaveInfo returns whether the header can be used. The length is asked for only in
        // that case.
        ASSERT_EQ(c.readable, ReadWaveInfo(c.bytes.data(), c.bytes.size(), info));
        if (c.readable) {
            std::uint32_t msecs = 0;
            // Every readable case expects a non-zero length, so WaveLengthMsecs must succeed for
            // all of them.
            EXPECT_EQ(c.msecs != 0, WaveLengthMsecs(info, msecs));
            EXPECT_EQ(c.msecs, msecs);
        }
    }
}

// What a windowed run hears: files and buffers as mono at the device's rate,
// nothing for rates no sound has.
TEST_F(AudioMPIFile, DecodingResamplesPlausibleRatesOnly)
{
    // 1600 samples at 16 kHz are 100 ms, which is 4410 samples at 44100 Hz.
    ASSERT_TRUE(testsupport::WriteFile(m_folder + "/w.wav", testsupport::PcmWave(std::vector<std::int16_t>(1600, 7))));
    testsupport::WaveFormat slow;
    slow.rate = 1;
    ASSERT_TRUE(testsupport::WaveWriter().Fmt(slow).Data(std::vector<std::uint8_t>(4000)).Save(m_folder + "/slow.wav"));
    // A 100 ms tone at 22050 Hz also comes out as 4410 samples at 44100 Hz.
    ASSERT_TRUE(testsupport::WriteOggTone(m_folder + "/t.ogg", 100, 22050));
    struct Case {
        char const* name;
        std::size_t samples;  // at 44100 Hz
    } const cases[] = {
        {"w.wav", 4410},
        {"t.ogg", 4410},
        {"slow.wav", 0},
        {"missing.ogg", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int16_t> const samples = DecodeSoundFileAt(m_folder + "/" + c.name, 44100);
        // A tolerance of 2 samples allows for rounding in resampling.
        EXPECT_NEAR(static_cast<double>(c.samples), static_cast<double>(samples.size()), 2.0);
    }
    std::vector<std::string> const lines = PlatformControl::GetDebugLines();
    // The refusal of slow.wav writes exactly one line.
    EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "Audio: a WAVE file of 1 Hz is refused\n"));
    std::vector<std::int16_t> const buffer(800, 5);
    // 800 samples at 16 kHz are 50 ms, which is 2205 samples at 44100 Hz.
    EXPECT_EQ(2205u, ResampleMono(buffer, 16000, 44100).size());
    // When the rates are the same, the buffer comes back unchanged.
    EXPECT_EQ(buffer, ResampleMono(buffer, 44100, 44100));
    // Rates outside 4000 to 96000 Hz give nothing.
    for (std::uint32_t rate : {0u, 1u, 3999u, 96001u}) {
        EXPECT_TRUE(ResampleMono(buffer, rate, 44100).empty()) << rate;
    }
}

}  // namespace
