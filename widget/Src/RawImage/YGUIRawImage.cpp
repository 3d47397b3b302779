/*
 * Turns image files into RGBA pixels held by YGUIRawImage and hands out copies scaled to a
 * requested size. LoadImage tries the UDI, TGA and BMP files of a name in turn through
 * LoadTexture. LoadTexture checks the decoded ImageData with Convertible and the screen limit,
 * then fills freshly zeroed pixels either directly or through LoadPixelDataWithPalette,
 * LoadPixelDataNoPalette and the 16-bit converters. If no file loads, IntegrateNp2Texture reads a
 * tile descriptor and pastes each tile, loaded by LoadImage into its own YGUIRawImage, into one
 * canvas. GetRenderBuffer then copies or nearest-neighbour scales the pixels into a second owned
 * buffer that is kept between calls.
 */
#include "widget/Src/RawImage/YGUIRawImage.h"

#include "widget/Src/Base/ByteOrder.h"
#include "widget/Src/File/File.h"
#include "widget/Src/Image/ImageData.h"
#include "widget/Src/Image/ScreenLimits.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Compared with the first four bytes of the descriptor read as a little-endian word.
const std::uint32_t kNp2tMagic = 0x4E503254;  // "T2PN" in the file
// Header: magic, width, height and tile count, four little-endian 32-bit words at offsets 0, 4, 8
// and 12.
const std::uint32_t kNp2tHeaderBytes = 16;
// Tile records follow the header; only their first two words, x and y, are read.
const std::uint32_t kNp2tTileBytes = 16;
// UDI pixel formats; a format of 0 from ImageData marks TGA or BMP data and is handled apart.
enum EUdiFormat { eUdi_R8G8B8A8 = 1, eUdi_R5G5B5A1 = 2, eUdi_R5G6B5 = 3, eUdi_R4G4B4A4 = 4 };

// Converts width x height 16-bit source pixels into 4-byte destination pixels.
typedef void (*tConvert16)(std::uint8_t*, std::uint8_t const*, int, int);

// Null for any format other than 2, 3 and 4; Convertible relies on that null to reject unknown
// formats.
tConvert16 Converter(int pixelFormat)
{
    switch (pixelFormat) {
    case eUdi_R5G5B5A1:
        return &YGUIRawImage::RGB5551toRGBA8888;
    case eUdi_R5G6B5:
        return &YGUIRawImage::RGB565toRGBA8888;
    case eUdi_R4G4B4A4:
        return &YGUIRawImage::RGBA4444toRGBA8888;
    default:
        return nullptr;
    }
}

// What the image can convert: TGA and BMP data of 24 or 32 bits; UDI formats
// 1 .. 4 with their own entry size, without a palette or with one of 16 or 256.
bool Convertible(ImageData const& image)
{
    // Format 0 is TGA or BMP data, which is accepted only without a palette.
    if (image.GetPixelFormat() == 0) {
        return image.GetPaletteType() == 0 && (image.GetBitsPerPixel() == 24 || image.GetBitsPerPixel() == 32);
    }
    // Palette types: 0 none, 1 sixteen entries, 2 256 entries, as LoadPixelDataWithPalette reads
    // them.
    if (image.GetPaletteType() < 0 || image.GetPaletteType() > 2) {
        return false;
    }
    if (image.GetPixelFormat() == eUdi_R8G8B8A8) {
        return image.GetBitsPerPixel() == 32;
    }
    // The 16-bit formats need a converter and 16 bits, which for palette images is the size of one
    // palette entry.
    return Converter(image.GetPixelFormat()) != nullptr && image.GetBitsPerPixel() == 16;
}

std::string BaseName(std::string const& name)
{
    // Everything before the first '.', or the whole name when there is none: "icon.a.udi" gives
    // "icon".
    return name.substr(0, name.find('.'));
}

// Nearest-neighbour source index of destination index i for a 12-bit step.
int Sample(int i, std::uint64_t step, int sourceSize)
{
    // Index 0 always maps to source index 0.
    if (i == 0) {
        return 0;
    }
    // Rounds to the nearest source pixel: a step of 8192 (2.0) maps i = 1 to (8192 + 2048) / 4096
    // = 2 and i = 49 to 98; the clamp catches any rounding that reaches past the last source
    // pixel.
    std::uint64_t const s = (static_cast<std::uint64_t>(i) * step + 2048u) / 4096u;
    return s >= static_cast<std::uint64_t>(sourceSize) ? sourceSize - 1 : static_cast<int>(s);
}

}  // namespace

// A new image has no pixels and is marked changed.
YGUIRawImage::YGUIRawImage()
    : mWidth(0), mHeight(0), mPixels(nullptr), mRenderBuffer(nullptr), mRenderCapacity(0), mChanged(1),
      mType(eYGUIImage_RGBA8888)
{
}

YGUIRawImage::~YGUIRawImage()
{
    Release();
}

// Frees both buffers and zeroes the size; mType and mChanged keep their values.
void YGUIRawImage::Release()
{
    delete[] mPixels;
    mPixels = nullptr;
    delete[] mRenderBuffer;
    mRenderBuffer = nullptr;
    mRenderCapacity = 0;
    mWidth = 0;
    mHeight = 0;
}

// Pixels are value-initialised to zero, so areas a load never writes, such as canvas gaps between
// tiles, stay zero; the render buffer is not cleared. A zero size still gets a one-byte array
// while the capacity records 0.
void YGUIRawImage::AllocateBuffers(int width, int height)
{
    Release();
    std::size_t const bytes = static_cast<std::size_t>(width) * height * 4u;
    mWidth = width;
    mHeight = height;
    mPixels = new std::uint8_t[bytes != 0 ? bytes : 1]();
    mRenderBuffer = new std::uint8_t[bytes != 0 ? bytes : 1];
    mRenderCapacity = bytes;
}

// Takes ownership of pixels and frees the earlier array. The render buffer is replaced only when
// the size changes or none exists, and its capacity is counted at 4 bytes a pixel whatever the
// type; negative sizes count as 0.
void YGUIRawImage::SetImage(std::uint8_t* pixels, int width, int height, EYGUIIAMGETYPE type)
{
    mType = type;
    delete[] mPixels;
    mPixels = pixels;
    if (width != mWidth || height != mHeight || mRenderBuffer == nullptr) {
        delete[] mRenderBuffer;
        std::size_t const bytes = static_cast<std::size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) * 4u;
        mRenderBuffer = new std::uint8_t[bytes != 0 ? bytes : 1];
        mRenderCapacity = bytes;
    }
    mWidth = width;
    mHeight = height;
    mChanged = 1;
}

bool YGUIRawImage::LoadTexture(std::string const& path)
{
    // Marked changed even when loading fails and the old pixels stay.
    mChanged = 1;
    ImageData image;
    if (!image.Load(path.c_str())) {
        return false;
    }
    if (!Convertible(image)) {
        std::printf("[YGUIRawImage][LoadTexture] %s: pixel format %d at %u bits is not supported\n", path.c_str(),
                    image.GetPixelFormat(), image.GetBitsPerPixel());
        return false;
    }
    if (!FitsTheScreen(image.GetWidth(), image.GetHeight())) {
        std::printf("[YGUIRawImage][LoadTexture] %s: %ux%u is larger than the screen\n", path.c_str(),
                    image.GetWidth(), image.GetHeight());
        return false;
    }
    // The old pixels are replaced only after every check passed; the file's format is not written
    // to mType, which keeps its value.
    AllocateBuffers(static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight()));
    // UDI data goes through the palette or the plain path; each returns without writing when the
    // image fails its checks, leaving the zeroed pixels.
    if (image.GetPixelFormat() != 0) {
        if (image.GetPaletteType() != 0) {
            LoadPixelDataWithPalette(image);
        } else {
            LoadPixelDataNoPalette(image);
        }
        return true;
    }
    // TGA or BMP: 24-bit pixels are copied byte for byte with the fourth byte set to 255; 32-bit
    // source bytes 0, 1, 2, 3 land at destination bytes 3, 0, 1, 2.
    std::size_t const pixels = static_cast<std::size_t>(mWidth) * mHeight;
    std::uint8_t const* s = image.GetData();
    if (image.GetBitsPerPixel() == 24) {
        for (std::size_t i = 0; i < pixels; ++i, s += 3) {
            std::memcpy(mPixels + i * 4, s, 3);
            mPixels[i * 4 + 3] = 255;
        }
    } else {
        for (std::size_t i = 0; i < pixels; ++i, s += 4) {
            mPixels[i * 4] = s[1];
            mPixels[i * 4 + 1] = s[2];
            mPixels[i * 4 + 2] = s[3];
            mPixels[i * 4 + 3] = s[0];
        }
    }
    return true;
}

void YGUIRawImage::LoadPixelDataNoPalette(ImageData& image)
{
    if (mPixels == nullptr || !Convertible(image) || image.GetPaletteType() != 0) {
        return;
    }
    // Format 1 already holds 4 bytes a pixel and is copied whole; the other formats go through
    // their 16-bit converter.
    if (image.GetPixelFormat() == eUdi_R8G8B8A8) {
        std::memcpy(mPixels, image.GetData(), static_cast<std::size_t>(mWidth) * mHeight * 4u);
    } else {
        Converter(image.GetPixelFormat())(mPixels, image.GetData(), mWidth, mHeight);
    }
}

void YGUIRawImage::LoadPixelDataWithPalette(ImageData& image)
{
    if (mPixels == nullptr || !Convertible(image) || image.GetPaletteType() == 0) {
        return;
    }
    // The data holds the palette first, 16 or 256 entries of entryBytes each, then the indices; a
    // 256-entry palette of 2-byte entries puts the indices at byte 512.
    bool const sixteen = image.GetPaletteType() == 1;
    unsigned const entryBytes = image.GetBitsPerPixel() / 8u;
    std::uint8_t const* palette = image.GetData();
    std::uint8_t const* indices = palette + entryBytes * (sixteen ? 16u : 256u);
    std::size_t const pixels = static_cast<std::size_t>(mWidth) * mHeight;
    // Only whole index bytes are in the data: an odd last pixel of a 16-entry image stays 0.
    std::size_t const filled = sixteen ? pixels / 2u * 2u : pixels;
    std::vector<std::uint8_t> expanded16;
    if (entryBytes == 2) {
        expanded16.assign(pixels * 2u, 0);
    }
    for (std::size_t i = 0; i < filled; ++i) {
        // A 16-entry image packs two indices per byte, high nibble first: byte 0x3A gives pixel 0
        // index 3 and pixel 1 index 10.
        unsigned const index = sixteen ? (i % 2 == 0 ? indices[i / 2] >> 4 : indices[i / 2] & 0x0Fu) : indices[i];
        std::uint8_t const* entry = palette + index * entryBytes;
        // 4-byte entries go straight into the pixels; 2-byte entries are gathered in expanded16
        // and converted in one pass afterwards, so a pixel left unfilled is converted from two
        // zero bytes, which for R5G6B5 gives opaque black.
        if (entryBytes == 4) {
            std::memcpy(mPixels + i * 4, entry, 4);
        } else {
            std::memcpy(&expanded16[i * 2], entry, 2);
        }
    }
    if (entryBytes == 2) {
        Converter(image.GetPixelFormat())(mPixels, expanded16.data(), mWidth, mHeight);
    }
}

void YGUIRawImage::LoadImage(std::string const& name, std::string const& folder)
{
    // Release runs first, so when no file and no tiled form loads, the image ends with no pixels.
    mChanged = 1;
    Release();
    std::string const base = BaseName(name);
    static char const* const kExtensions[] = {".udi", ".tga", ".bmp"};
    // The first extension that loads wins; later ones are not tried.
    for (char const* extension : kExtensions) {
        if (LoadTexture(folder + base + extension)) {
            return;
        }
    }
    // Its result is not used: success leaves the canvas in place, failure leaves the image empty.
    IntegrateNp2Texture(name, folder);
}

bool YGUIRawImage::IntegrateNp2Texture(std::string const& name, std::string const& folder)
{
    std::string const base = BaseName(name);
    std::string const tileFolder = "NP2T_" + base;
    // The name "map.udi" in folder "data/" gives "data/NP2T_map/map.np2t".
    std::string const descriptor = folder + tileFolder + "/" + base + ".np2t";
    File file;
    File::FBuffer bytes;
    if (!file.open(descriptor.c_str(), "rb") || !file.readFile2Buf(&bytes)) {
        return false;
    }
    // The file buffer is copied and released at once, so no return below has to free it.
    std::vector<std::uint8_t> const data(bytes.data, bytes.data + bytes.size);
    File::releaseFileBuf(&bytes);
    if (data.size() < kNp2tHeaderBytes || ReadLE32(data.data()) != kNp2tMagic) {
        return false;
    }
    std::uint32_t const width = ReadLE32(&data[4]);
    std::uint32_t const height = ReadLE32(&data[8]);
    std::uint32_t const count = ReadLE32(&data[12]);
    if (width == 0 || height == 0) {
        std::printf("[YGUIRawImage][IntegrateNp2Texture] %s: unusable size %ux%u\n", descriptor.c_str(), width, height);
        return false;
    }
    // The size comes from the descriptor alone, before any tile is seen.
    if (!FitsTheScreen(width, height)) {
        std::printf("[YGUIRawImage][IntegrateNp2Texture] %s: %ux%u is larger than the screen\n", descriptor.c_str(),
                    width, height);
        return false;
    }
    // Tiles the descriptor announces but does not hold are not read.
    std::uint32_t const present = static_cast<std::uint32_t>((data.size() - kNp2tHeaderBytes) / kNp2tTileBytes);
    if (count > present) {
        std::printf("[YGUIRawImage][IntegrateNp2Texture] %s: %u tiles announced, %u present\n", descriptor.c_str(),
                    count, present);
    }
    mChanged = 1;
    // From here the call returns true whatever the tiles hold; missing or misplaced tiles leave
    // their area zero.
    AllocateBuffers(static_cast<int>(width), static_cast<int>(height));
    std::uint32_t const tiles = count < present ? count : present;
    for (std::uint32_t k = 0; k < tiles; ++k) {
        std::uint8_t const* record = &data[kNp2tHeaderBytes + k * kNp2tTileBytes];
        std::uint32_t const x = ReadLE32(record);
        std::uint32_t const y = ReadLE32(record + 4);
        char number[16];
        // Tile numbers have at least two digits: 0 gives "00", 123 gives "123".
        std::snprintf(number, sizeof number, "%02u", static_cast<unsigned>(k));
        YGUIRawImage tile;
        // Each tile goes through the full LoadImage search in the same folder, so a tile may be a
        // UDI, TGA or BMP file.
        tile.LoadImage(tileFolder + "/" + base + "_Tile" + number, folder);
        // Tiles that did not load or that start outside the canvas are skipped.
        if (tile.mPixels == nullptr || x >= width || y >= height) {
            continue;
        }
        // Tiles are clipped to the canvas: a 128-wide tile at x = 400 on a 480-wide canvas copies
        // 80 columns.
        std::uint32_t const columns = std::min<std::uint32_t>(static_cast<std::uint32_t>(tile.mWidth), width - x);
        std::uint32_t const rows = std::min<std::uint32_t>(static_cast<std::uint32_t>(tile.mHeight), height - y);
        // Rows are copied at 4 bytes a pixel, with the tile's width as the source stride and the
        // canvas width as the target stride.
        for (std::uint32_t r = 0; r < rows; ++r) {
            std::memcpy(mPixels + ((static_cast<std::size_t>(y) + r) * width + x) * 4u,
                        tile.mPixels + static_cast<std::size_t>(r) * tile.mWidth * 4u, columns * 4u);
        }
    }
    return true;
}

std::uint8_t* YGUIRawImage::GetRenderBuffer(int width, int height, ESCALETYPE scaleType)
{
    if (mPixels == nullptr) {
        return nullptr;
    }
    // RGB888 images are copied and sampled at 3 bytes a pixel; every other type at 4.
    std::size_t const b = mType == eYGUIImage_RGB888 ? 3u : 4u;
    // At the native size the pixels are copied unchanged, and only this path clears the changed
    // mark.
    if (width == mWidth && height == mHeight) {
        std::size_t const bytes = b * mWidth * mHeight;
        if (bytes > mRenderCapacity) {
            delete[] mRenderBuffer;
            mRenderBuffer = new std::uint8_t[bytes];
            mRenderCapacity = bytes;
        }
        std::memcpy(mRenderBuffer, mPixels, bytes);
        mChanged = 0;
        return mRenderBuffer;
    }
    // Scaling needs a positive target width and source size; nearest-neighbour is the only method.
    if (scaleType != eScale_Nearest || width < 1 || mWidth < 1 || mHeight < 1) {
        return nullptr;
    }
    // Grown whenever the bytes needed exceed what is held, also when one side
    // shrinks while the other grows.
    std::size_t const needed = static_cast<std::size_t>(width) * 4u * (height > 0 ? height : 0);
    if (needed > mRenderCapacity) {
        delete[] mRenderBuffer;
        mRenderBuffer = new std::uint8_t[needed];
        mRenderCapacity = needed;
    }
    // A zero or negative height returns the buffer with nothing written.
    if (height < 1) {
        return mRenderBuffer;
    }
    // rx and ry are the target-to-source ratio in 12-bit fixed point (the 4096 factors reduce to
    // width * 4096 / mWidth); they are 0 only when the target is more than 4096 times smaller.
    std::uint64_t const rx = static_cast<std::uint64_t>(width) * 4096u * 4096u / (static_cast<std::uint64_t>(mWidth) * 4096u);
    std::uint64_t const ry =
        static_cast<std::uint64_t>(height) * 4096u * 4096u / (static_cast<std::uint64_t>(mHeight) * 4096u);
    if (rx == 0 || ry == 0) {
        return nullptr;
    }
    // The step inverts the ratio into source pixels per target pixel: 100 source columns to 50
    // gives rx = 2048 and stepX = 8192; 100 to 300 gives rx = 12288 and stepX = 1365.
    std::uint64_t const stepX = (1u << 24) / rx;
    std::uint64_t const stepY = (1u << 24) / ry;
    for (int row = 0; row < height; ++row) {
        // Each target row reads a single source row, chosen once per row.
        std::uint8_t const* sourceRow = mPixels + static_cast<std::size_t>(Sample(row, stepY, mHeight)) * mWidth * b;
        std::uint8_t* target = mRenderBuffer + static_cast<std::size_t>(row) * width * b;
        for (int column = 0; column < width; ++column) {
            std::memcpy(target + column * b, sourceRow + static_cast<std::size_t>(Sample(column, stepX, mWidth)) * b, b);
        }
    }
    return mRenderBuffer;
}

// Bits 15-11, 10-6 and 5-1 become the top five bits of R, G and B, and bit 0 sets alpha to 255 or
// 0; 0xFFFF gives 248, 248, 248, 255.
void YGUIRawImage::RGB5551toRGBA8888(std::uint8_t* dst, std::uint8_t const* src, int width, int height)
{
    std::size_t const pixels = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < pixels; ++i) {
        unsigned const v = ReadLE16(src + i * 2);
        dst[i * 4] = static_cast<std::uint8_t>((v >> 8) & 0xF8u);
        dst[i * 4 + 1] = static_cast<std::uint8_t>((v >> 3) & 0xF8u);
        dst[i * 4 + 2] = static_cast<std::uint8_t>((v << 2) & 0xF8u);
        dst[i * 4 + 3] = (v & 1u) != 0 ? 255 : 0;
    }
}

// Bits 15-11, 10-5 and 4-0 fill the top bits of R, G and B with the low bits zero, so 0xFFFF gives
// 248, 252, 248; alpha is always 255.
void YGUIRawImage::RGB565toRGBA8888(std::uint8_t* dst, std::uint8_t const* src, int width, int height)
{
    std::size_t const pixels = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < pixels; ++i) {
        unsigned const v = ReadLE16(src + i * 2);
        dst[i * 4] = static_cast<std::uint8_t>((v >> 8) & 0xF8u);
        dst[i * 4 + 1] = static_cast<std::uint8_t>((v >> 3) & 0xFCu);
        dst[i * 4 + 2] = static_cast<std::uint8_t>((v << 3) & 0xFFu);
        dst[i * 4 + 3] = 255;
    }
}

// Each nibble, from the highest, becomes the high nibble of R, G, B and A, so a nibble of 0xF maps
// to 240.
void YGUIRawImage::RGBA4444toRGBA8888(std::uint8_t* dst, std::uint8_t const* src, int width, int height)
{
    std::size_t const pixels = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < pixels; ++i) {
        unsigned const v = ReadLE16(src + i * 2);
        dst[i * 4] = static_cast<std::uint8_t>((v >> 12) << 4);
        dst[i * 4 + 1] = static_cast<std::uint8_t>((v >> 4) & 0xF0u);
        dst[i * 4 + 2] = static_cast<std::uint8_t>(v & 0xF0u);
        dst[i * 4 + 3] = static_cast<std::uint8_t>((v << 4) & 0xFFu);
    }
}
