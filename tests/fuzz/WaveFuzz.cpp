// Wave files: the whole reader (chunks, format, PCM and IMA ADPCM bodies).
#include "engine/sound/SoundBuffer.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/WaveWriter.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    std::string const path = fuzz::Put("Title/Audio/fuzz.wav", data, size);
    // Each output starts as null or zero, so ReleaseWavBuffer is handed a null pointer whenever
    // the load stores nothing.
    void* samples = nullptr;
    std::uint32_t bytes = 0;
    std::uint32_t rate = 0;
    std::uint8_t format = 0;
    ka::SoundBuffer::LoadWavBuffer(path, &samples, &bytes, &rate, &format);
    // The release runs whether or not the load succeeded, because the result of LoadWavBuffer is
    // ignored.
    ka::SoundBuffer::ReleaseWavBuffer(samples);
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    std::vector<std::int16_t> const tone = testsupport::Sine(600, 16.0, 8000.0);
    // The seeds are one PCM file and one IMA ADPCM file of the same sine tone.
    return {testsupport::PcmWave(tone), testsupport::ImaAdpcmWave(tone, 256)};
}
