// The header of a recording left at the caller's destination, read for its length.
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/WaveWriter.h"
#include "widget/src/RecorderParams.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    std::string const path = fuzz::Put("LocalData/0/Audio/Recording.wav", data, size);
    RecordingLengthMs(path);
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    return {testsupport::PcmWave(std::vector<std::int16_t>(1600)),
            testsupport::PcmWave(std::vector<std::int16_t>(16), 0),
            fuzz::Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A'}};
}
