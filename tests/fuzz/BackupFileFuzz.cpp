// Backup files: a main file and its ".bak" of any length and content, read
// into a 16-byte record, which is then changed and saved.
#include "engine/core/BackupFile.h"
#include "tests/fuzz/FuzzDevice.h"

#include <cstdio>

namespace {

std::uint32_t const kRecordSize = 16;

}  // namespace

// The first byte chooses which of the two files exist (bit 0 main, bit 1 ".bak").
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    if (size < 1) {
        return 0;
    }
    fuzz::Parts const parts = fuzz::Split(data + 1, size - 1);
    std::string const path = fuzz::Put("LocalData/0/SaveGame.bin", parts.first);
    fuzz::Put("LocalData/0/SaveGame.bin.bak", parts.second);
    for (int bit = 0; bit < 2; ++bit) {
        if ((data[0] & (1 << bit)) == 0) {
            std::remove((bit == 0 ? path : path + ".bak").c_str());
        }
    }
    std::uint8_t record[kRecordSize] = {};
    ka::BackupFile file(path, kRecordSize, record);
    file.Read();
    record[0] ^= 0xFF;
    file.Write();
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    fuzz::Bytes const whole(kRecordSize, 0x5A);
    fuzz::Bytes const other(kRecordSize, 0x11);
    fuzz::Bytes const cut(kRecordSize - 3, 0x5A);
    fuzz::Seeds seeds;
    for (std::uint8_t present : {1, 2, 3}) {
        for (fuzz::Bytes const& main : {whole, cut}) {
            seeds.push_back(fuzz::Prefixed(present, fuzz::Join(main, other)));
        }
    }
    return seeds;
}
