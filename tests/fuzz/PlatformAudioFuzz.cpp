// The audio stand-in's decoding for windowed runs: a WAVE or Ogg file as
// mono samples at the device's rate (and its header read and timed as a play
// start does), and a memory buffer resampled from the rate its caller names.
//   input: the device rate (first byte: 44100, 22050, 48000 or 8000 Hz), the
//   file behind its 4-byte length, then the buffer: its rate (4 bytes) and
//   16-bit samples
#include "platform/internal/AudioDecode.h"
#include "platform/internal/AudioOutput.h"
#include "platform/internal/WaveFile.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/OggWriter.h"
#include "tests/support/WaveWriter.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    if (size == 0) {
        return 0;
    }
    static std::uint32_t const kDeviceRates[] = {44100, 22050, 48000, 8000};
    std::uint32_t const deviceRate = kDeviceRates[data[0] % 4u];
    std::vector<fuzz::Bytes> const parts = fuzz::SplitCounted(data + 1, size - 1, 1);

    Zendrak::Ostral::WaveInfo info;
    std::uint32_t msecs = 0;
    if (Zendrak::Ostral::ReadWaveInfo(parts[0].data(), parts[0].size(), info)) {
        Zendrak::Ostral::WaveLengthMsecs(info, msecs);
    }
    std::string const path = fuzz::Put("Title/res/Sound/fuzz.snd", parts[0]);
    Zendrak::Ostral::OggLengthMsecs(path, msecs);
    Zendrak::Ostral::DecodeSoundFileAt(path, deviceRate);

    fuzz::Bytes const& buffer = parts[1];
    if (buffer.size() >= 4) {
        std::uint32_t const rate = buffer[0] | (buffer[1] << 8) | (buffer[2] << 16) | (std::uint32_t(buffer[3]) << 24);
        std::vector<std::int16_t> samples((buffer.size() - 4) / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<std::int16_t>(buffer[4 + 2 * i] | (buffer[5 + 2 * i] << 8));
        }
        Zendrak::Ostral::ResampleMono(samples, rate, deviceRate);
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    fuzz::Prepare();
    std::vector<std::int16_t> const tone = testsupport::Sine(400, 16.0, 8000.0);
    testsupport::WaveFormat stereo8;
    stereo8.channels = 2;
    stereo8.rate = 8000;
    stereo8.blockAlign = 2;
    stereo8.bitsPerSample = 8;
    std::string const ogg = fuzz::Put("Title/seed.ogg", fuzz::Bytes());
    testsupport::WriteOggTone(ogg, 50, 22050);
    fuzz::Bytes const oggBytes = testsupport::ReadFile(ogg);
    fuzz::Bytes const buffer = {0x80, 0x3E, 0, 0, 1, 2, 3, 4, 5, 6};  // 16000 Hz
    return {
        fuzz::Prefixed(0, fuzz::JoinCounted({testsupport::PcmWave(tone)}, buffer)),
        fuzz::Prefixed(1, fuzz::JoinCounted(
                              {testsupport::WaveWriter().Fmt(stereo8).Data(testsupport::SampleBytes(tone)).Bytes()})),
        fuzz::Prefixed(2, fuzz::JoinCounted({oggBytes}, buffer)),
    };
}
