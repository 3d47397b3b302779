// The media store's AVI readers: the play length from the main header and
// the copy of the first compressed frame.
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/AviWriter.h"
#include "widget/Src/MediaCenter/MediaCenter.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    std::string const path = fuzz::Put("Title/fuzz.avi", data, size);
    MediaCenter::GetVideoLength(path);
    std::string const frame = fuzz::TitlePath() + "/frame.bin";
    MediaCenter::ExtractAVIFrame(path, frame);
    std::remove(frame.c_str());
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::AviFixture plain;
    plain.totalFrames = 250;
    plain.chunks = {{"01wb", {1, 2, 3, 4}}, {"00dc", std::vector<std::uint8_t>(600, 7)}};
    testsupport::AviFixture junk = plain;
    junk.junkBytes = 12;
    junk.avihSize = 60;
    return {testsupport::AviFileBytes(plain), testsupport::AviFileBytes(junk)};
}
