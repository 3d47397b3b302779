// The media store's JPEG reader: header only, and decoding at a scale the
// first byte picks (1, 2, 4, 8 or 16), to RGB8 and RGBA8.
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/JpegWriter.h"
#include "widget/Src/MediaCenter/MediaCenter.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    // An empty input has no scale byte, so the run returns before data[0] is read.
    if (size == 0) {
        return 0;
    }
    std::int32_t const denominators[] = {1, 2, 4, 8, 16};
    // The first byte modulo 5 picks the denominator; for example, 7 gives index 2 and a scale of
    // 4, and the rest of the input is the JPEG file.
    std::int32_t const denom = denominators[data[0] % 5];
    std::string const path = fuzz::Put("Title/fuzz.jpg", data + 1, size - 1);
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The width and height filled in here, starting from zero, are passed on to both decodes even
    // though the header call's result goes unchecked.
    MediaCenter::GetJpgInfo(path, width, height);
    std::unique_ptr<std::uint8_t[]> pixels;
    MediaCenter::ExtractJpgToRGB8(path, pixels, width, height, denom);
    // One pixels holder is shared by both decodes, which run on the same file at the same scale.
    MediaCenter::ExtractJpgToRGBA8(path, pixels, width, height, denom);
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::JpegFixture grey;
    grey.width = 16;
    grey.height = 8;
    grey.components = 1;
    grey.pixels.assign(16 * 8, 100);
    testsupport::JpegFixture progressive;
    progressive.width = 24;
    progressive.height = 16;
    progressive.progressive = true;
    // Pixel arrays hold width times height times components bytes: 128 for the grey seed and
    // 24*16*3 = 1152 for this one, filled with a byte ramp that wraps at 256.
    for (int i = 0; i < 24 * 16 * 3; ++i) {
        progressive.pixels.push_back(static_cast<std::uint8_t>(i));
    }
    // The prefixes 0, 4, 1 and 3 pick scales 1, 16, 2 and 8 for two flat images, the greyscale 16
    // by 8 image and the progressive 24 by 16 image.
    return {fuzz::Prefixed(0, testsupport::FlatJpegBytes(17, 9, 200, 100, 50)),
            fuzz::Prefixed(4, testsupport::FlatJpegBytes(64, 48, 10, 20, 30)), fuzz::Prefixed(1, testsupport::JpegFileBytes(grey)),
            fuzz::Prefixed(3, testsupport::JpegFileBytes(progressive))};
}
