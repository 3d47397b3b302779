// The image reader: a photo file's size, then its pixels, freed again.
#include "platform/ImageIO.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/PngWriter.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    std::string const path = fuzz::Put("LocalData/photo.png", data, size);
    Zendrak::Ostral::CImageIO io;
    // The surface is zero-initialised so its buffer starts null.
    Zendrak::Ostral::tVideoSurf surface = {};
    io.GetInfo(path, surface);
    if (io.Load(path, surface)) {
        // The buffer is freed with free, and only when Load reports success.
        std::free(surface.buffer);
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    return fuzz::Seeds{testsupport::PngRgbBytes(3, 2, testsupport::RgbRamp(3, 2, 7)),
                       testsupport::PngRgbBytes(240, 320, testsupport::RgbRamp(240, 320, 200))};
}
