// The audio stand-in's WAVE reader: the header walk that times a play, and
// the PCM decoding of windowed runs.
#include "platform/internal/WaveFile.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/WaveWriter.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    Zendrak::Ostral::WaveInfo info;
    std::uint32_t msecs = 0;
    // The in-memory header walk runs first, and the length in milliseconds is asked for only when
    // ReadWaveInfo accepts the bytes.
    if (Zendrak::Ostral::ReadWaveInfo(data, size, info)) {
        Zendrak::Ostral::WaveLengthMsecs(info, msecs);
    }
    // The same bytes are then written as a file, so the file-based length reader and the mono
    // decoder see exactly the input the memory reader saw.
    std::string const path = fuzz::Put("Title/res/Sound/fuzz.wav", data, size);
    Zendrak::Ostral::WaveFileLengthMsecs(path, msecs);
    std::vector<std::int16_t> samples;
    std::uint32_t rate = 0;
    Zendrak::Ostral::DecodeWaveFileMono(path, samples, rate);
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    std::vector<std::int16_t> const tone = testsupport::Sine(600, 16.0, 8000.0);
    // This stereo 8-bit seed sets channels, block align and bit depth but leaves the rate at the
    // WaveFormat default.
    testsupport::WaveFormat stereo8;
    stereo8.channels = 2;
    stereo8.blockAlign = 2;
    stereo8.bitsPerSample = 8;
    // There are three seeds: plain PCM, IMA ADPCM of the same tone, and a stereo 8-bit file built
    // chunk by chunk.
    return {testsupport::PcmWave(tone), testsupport::ImaAdpcmWave(tone, 256),
            testsupport::WaveWriter().Fmt(stereo8).Data(testsupport::SampleBytes(tone)).Bytes()};
}
