// The widget's pictures as its drawing code loads them: a GL texture through
// the texture manager (by file and by name without extension), a raw image
// by name and scaled, a tiled raw image from a descriptor whose tile is the
// same picture, and the media store's TGA extraction.
//   input: the kind of picture (first byte: 0 UDI, 1 TGA, 2 BMP, modulo 3),
//   the picture behind its 4-byte length, then the tile descriptor
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/ImageFileWriter.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/Src/RawImage/YGUIRawImage.h"
#include "widget/Src/Texture/GLTexture.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include <cstdio>

namespace {

char const* const kExtensions[] = {".udi", ".tga", ".bmp"};

// name + extension holds bytes; the same name with the other extensions is gone.
std::string PutPicture(std::string const& name, std::size_t kind, fuzz::Bytes const& bytes)
{
    std::string path;
    for (std::size_t i = 0; i < 3; ++i) {
        std::string const file = fuzz::TitlePath() + "/" + name + kExtensions[i];
        if (i == kind) {
            path = fuzz::Put("Title/" + name + kExtensions[i], bytes);
        } else {
            std::remove(file.c_str());
        }
    }
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare(true);
    if (size == 0) {
        return 0;
    }
    if (GLTextureManager::sInstancePtr() == nullptr) {
        GLTextureManager::sCreate();
    }
    std::size_t const kind = data[0] % 3u;
    std::vector<fuzz::Bytes> const parts = fuzz::SplitCounted(data + 1, size - 1, 1);
    std::string const path = PutPicture("tex/pic", kind, parts[0]);
    PutPicture("tex/NP2T_tiled/tiled_Tile00", kind, parts[0]);
    fuzz::Put("Title/tex/NP2T_tiled/tiled.np2t", parts[1]);
    std::string const folder = fuzz::TitlePath() + "/tex/";

    GLTextureManager& manager = gxGetTextureManager();
    unsigned name = 0;
    GLTexture* const first = manager.LoadTexture(path, &name);
    GLTexture* const second = manager.LoadTextureNoExpand((folder + "pic").c_str(), &name);
    manager.ReleaseTexture(first);
    manager.ReleaseTexture(second);
    manager.Clear();

    YGUIRawImage image;
    image.LoadImage("pic.png", folder);
    if (image.GetPixels() != nullptr) {
        image.GetRenderBuffer(image.GetWidth() / 2 + 1, image.GetHeight() / 2 + 1, eScale_Nearest);
        image.GetRenderBuffer(image.GetWidth(), image.GetHeight(), eScale_Nearest);
    }
    YGUIRawImage tiled;
    tiled.LoadImage("tiled", folder);

    if (kind == 1) {
        std::unique_ptr<std::uint8_t[]> rgba;
        std::int32_t width = 0;
        std::int32_t height = 0;
        MediaCenter::ExtractTgaToRGBA8(path, rgba, width, height);
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::UdiFixture udi;
    udi.width = 3;
    udi.height = 2;
    udi.pixels.assign(24, 0x20);
    testsupport::UdiFixture packed = udi;
    packed.pixelFormat = 3;
    packed.bitsPerPixel = 16;
    packed.pixels.resize(12);
    packed.compression = 1;
    testsupport::UdiFixture palette = udi;
    palette.pixelFormat = 2;
    palette.bitsPerPixel = 16;
    palette.paletteType = 1;
    palette.pixels.assign(32 + 3, 0x11);
    testsupport::TgaFixture tga;
    tga.width = 3;
    tga.height = 2;
    tga.bits = 24;
    tga.data.assign(18, 0x40);
    testsupport::BmpFixture bmp;
    bmp.width = 2;
    bmp.height = 2;
    bmp.data.assign(12, 0x80);
    fuzz::Bytes const tiles = testsupport::Np2tFileBytes(5, 3, {{0, 0}, {2, 1}});
    return {
        fuzz::Prefixed(0, fuzz::JoinCounted({testsupport::UdiFileBytes(udi)}, tiles)),
        fuzz::Prefixed(0, fuzz::JoinCounted({testsupport::UdiFileBytes(packed)}, tiles)),
        fuzz::Prefixed(0, fuzz::JoinCounted({testsupport::UdiFileBytes(palette)})),
        fuzz::Prefixed(1, fuzz::JoinCounted({testsupport::TgaFileBytes(tga)}, tiles)),
        fuzz::Prefixed(2, fuzz::JoinCounted({testsupport::BmpFileBytes(bmp)}, tiles)),
    };
}
