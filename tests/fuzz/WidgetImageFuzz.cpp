// The widget's image readers: TGA and BMP from memory, UDI from a file.
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/ImageFileWriter.h"
#include "widget/Src/Image/ImageLoader.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    // The memory loaders take a 32-bit length, so size is narrowed once here and passed to both.
    std::uint32_t const length = static_cast<std::uint32_t>(size);
    BMPData tga;
    // Each loader is paired with its unload call on the same struct, whatever the load returned;
    // TGA and UDI share BMPData and UnloadBMPData, while BMP uses BMPFile and UnloadBMPFile.
    LoadTGAFromMemory(data, length, &tga);
    UnloadBMPData(&tga);
    BMPFile bmp;
    LoadBMPFromMemory(data, length, &bmp);
    UnloadBMPFile(&bmp);
    BMPData udi;
    // UDI is read only from a file, so the same bytes are written out first.
    LoadUDIFile(fuzz::Put("Title/fuzz.udi", data, size).c_str(), &udi);
    UnloadBMPData(&udi);
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::TgaFixture tga;
    tga.width = 2;
    tga.height = 2;
    tga.data.assign(16, 0x40);
    testsupport::BmpFixture bmp;
    bmp.width = 2;
    bmp.height = 2;
    bmp.data.assign(16, 0x80);
    testsupport::UdiFixture udi;
    udi.width = 2;
    udi.height = 2;
    udi.pixels.assign(16, 0x20);
    testsupport::UdiFixture packed = udi;
    // The second UDI seed is the same 2 by 2 image, with compression set to 1.
    packed.compression = 1;
    return {testsupport::TgaFileBytes(tga), testsupport::BmpFileBytes(bmp), testsupport::UdiFileBytes(udi),
            testsupport::UdiFileBytes(packed)};
}
