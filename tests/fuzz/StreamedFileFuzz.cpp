// Streamed files: loaded whole and streamed through one and two slots, every
// chunk (the first 64) loaded, released and loaded again.
#include "engine/core/StreamedFile.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/StreamedFileWriter.h"

#include <algorithm>

// The first byte is the slot count asked for (0 loads whole); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    if (size < 1) {
        return 0;
    }
    std::string const path = fuzz::Put("Title/Worlds/Fuzz.render", data + 1, size - 1);
    ka::StreamedFile file;
    if (!file.Load(path, data[0] % 4)) {
        return 0;
    }
    std::uint32_t const chunks = std::min<std::uint32_t>(file.GetChunkCount() + 1, 64);
    for (std::uint32_t id = 0; id < chunks; ++id) {
        if (unsigned char const* const bytes = file.LoadChunk(id)) {
            volatile unsigned char sum = 0;
            for (std::uint32_t i = 0; i < file.GetChunkSize(id); ++i) {
                sum = sum + bytes[i];
            }
        }
        file.GetLoadedChunk(id);
        if (id % 2 == 0) {
            file.ReleaseChunk(id);
        }
    }
    file.GetUserData();
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    using testsupport::StreamedFileWriter;
    fuzz::Seeds seeds;
    for (bool packed : {false, true}) {
        StreamedFileWriter writer(packed);
        writer.AddChunk(StreamedFileWriter::Pattern(48, 0)).AddChunk(StreamedFileWriter::Pattern(20, 7));
        writer.AddMissingChunk().AddChunk(std::vector<std::uint8_t>(64, 9));
        writer.SetUserData({'u', 's', 'e', 'r'});
        fuzz::Bytes const file = writer.Build().Data();
        for (std::uint8_t slots : {0, 1, 2}) {
            seeds.push_back(fuzz::Prefixed(slots, file));
        }
    }
    return seeds;
}
