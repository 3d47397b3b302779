// BMP decoding: the two headers field by field, the palette of 8-bit files,
// and packed pixel rows in file order (bottom-up as stored).
#include "widget/Src/Image/ImageLoader.h"

#include "widget/Src/Base/ByteOrder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

const std::uint16_t kBMPType = 19778;  // "BM"
const std::uint32_t kPaletteBytes = 1024;

// Logs the reason, clears out and returns -2. Every header and data check after the type check
// uses it; -6 (null out), -4 (wrong type) and -1 (no memory) are the other codes.
int Refuse(BMPFile* out, char const* why)
{
    std::printf("[LoadBMPFromMemory] %s\n", why);
    UnloadBMPFile(out);
    return -2;
}

std::uint32_t Rows(BMPFile const* file)
{
    // A negative (top-down) height gives the same row count. INT32_MIN is refused before this is
    // reached, because abs of it overflows.
    return static_cast<std::uint32_t>(std::abs(file->infoHeader.height));
}

// width x |height| pixels of bytesPerPixel each, when the loaded data holds them.
bool PixelsPresent(BMPFile const* file, unsigned bytesPerPixel, std::uint32_t* pixels)
{
    if (file == nullptr || file->data == nullptr || file->infoHeader.width <= 0) {
        return false;
    }
    // Counted in 64 bits so width x rows x bytesPerPixel cannot wrap. Example: width 10, 5 rows, 3
    // bytes need 150 bytes of dataSize.
    std::uint64_t const count = static_cast<std::uint64_t>(file->infoHeader.width) * Rows(file);
    if (count * bytesPerPixel > file->dataSize) {
        return false;
    }
    *pixels = static_cast<std::uint32_t>(count);
    return true;
}

std::uint8_t* Replace(BMPData* out, BMPFile const* file, int bits, std::uint32_t bytes)
{
    // Allocates before unloading, so when memory is short, out keeps its old picture and null is
    // returned.
    std::uint8_t* data = new (std::nothrow) std::uint8_t[bytes != 0 ? bytes : 1];
    if (data == nullptr) {
        return nullptr;
    }
    UnloadBMPData(out);
    out->width = file->infoHeader.width;
    // Only the row count is kept; the sign of a top-down height does not reach BMPData.
    out->height = static_cast<int>(Rows(file));
    out->bitsPerPixel = bits;
    out->paletteType = 0;
    out->pixelFormat = 0;
    out->data = data;
    return data;
}

}  // namespace

int LoadBMPFromMemory(std::uint8_t const* file, std::uint32_t size, BMPFile* out)
{
    if (out == nullptr) {
        return -6;
    }
    // Both headers together take 54 bytes; this guarantees that size - at below cannot wrap.
    if (file == nullptr || size < kBMPFileHeaderSize + kBMPInfoHeaderSize) {
        return Refuse(out, "the headers are cut");
    }
    BMPFileHeader& fh = out->fileHeader;
    // Read field by field at the file's offsets, because the in-memory struct has padding after
    // type and does not match the packed 14-byte layout.
    fh.type = ReadLE16(file);
    fh.size = ReadLE32(file + 2);
    fh.reserved1 = ReadLE16(file + 6);
    fh.reserved2 = ReadLE16(file + 8);
    fh.offBits = ReadLE32(file + 10);
    if (fh.type != kBMPType) {
        UnloadBMPFile(out);
        return -4;
    }
    std::uint8_t const* info = file + kBMPFileHeaderSize;
    BMPInfoHeader& ih = out->infoHeader;
    ih.size = ReadLE32(info);
    ih.width = static_cast<std::int32_t>(ReadLE32(info + 4));
    ih.height = static_cast<std::int32_t>(ReadLE32(info + 8));
    ih.planes = ReadLE16(info + 12);
    ih.bitCount = ReadLE16(info + 14);
    ih.compression = ReadLE32(info + 16);
    ih.sizeImage = ReadLE32(info + 20);
    ih.xPelsPerMeter = static_cast<std::int32_t>(ReadLE32(info + 24));
    ih.yPelsPerMeter = static_cast<std::int32_t>(ReadLE32(info + 28));
    ih.clrUsed = ReadLE32(info + 32);
    ih.clrImportant = ReadLE32(info + 36);
    if (ih.bitCount != 8 && ih.bitCount != 16 && ih.bitCount != 24 && ih.bitCount != 32) {
        return Refuse(out, "a bit count other than 8, 16, 24 or 32");
    }
    // Zero pixels are refused, and INT32_MIN is refused because Rows takes its absolute value.
    if (ih.width <= 0 || ih.height == 0 || ih.height == INT32_MIN) {
        return Refuse(out, "no pixels");
    }
    std::uint32_t at = kBMPFileHeaderSize + kBMPInfoHeaderSize;
    if (ih.bitCount == 8) {
        if (size - at < kPaletteBytes) {
            return Refuse(out, "the palette is cut");
        }
        for (int entry = 0; entry < 256; ++entry) {
            std::uint8_t const* bgr = file + at + entry * 4;
            // The file stores B, G, R, reserved. They are swapped to R, G, B, reserved, so the
            // 8-bit conversion can copy the first three bytes.
            out->palette[entry][0] = bgr[2];
            out->palette[entry][1] = bgr[1];
            out->palette[entry][2] = bgr[0];
            out->palette[entry][3] = bgr[3];
        }
        at += kPaletteBytes;
    }
    // Rows are taken as packed, with no row padding. Example: 24 bits, width 3, height -2 give 3 x
    // 3 x 2 = 18 bytes. The pixels are read right after the headers and palette, not at offBits.
    std::uint64_t const bytes =
        static_cast<std::uint64_t>(ih.bitCount / 8u) * static_cast<std::uint32_t>(ih.width) * Rows(out);
    // A picture over kMaxImageBytes is refused here as cut, before any allocation.
    if (bytes > size - at || bytes > kMaxImageBytes) {
        return Refuse(out, "the pixel data is cut");
    }
    std::uint8_t* data = new (std::nothrow) std::uint8_t[bytes != 0 ? bytes : 1];
    if (data == nullptr) {
        UnloadBMPFile(out);
        return -1;
    }
    // Frees what out held from an earlier load before the new block is attached.
    UnloadBMPFile(out);
    std::memcpy(data, file + at, bytes);
    out->data = data;
    // Fits in 32 bits because bytes is at most kMaxImageBytes.
    out->dataSize = static_cast<std::uint32_t>(bytes);
    return 0;
}

int LoadBMPDataBit32(BMPFile* file, BMPData* out)
{
    std::uint32_t pixels = 0;
    // Each converter returns 1 on success and 0 otherwise; a rejected call leaves out unchanged.
    if (out == nullptr || file == nullptr || file->infoHeader.bitCount != 32 || !PixelsPresent(file, 4, &pixels)) {
        return 0;
    }
    std::uint8_t* data = Replace(out, file, 32, pixels * 4u);
    if (data == nullptr) {
        return 0;
    }
    for (std::uint32_t i = 0; i < pixels; ++i) {
        std::uint8_t const* s = file->data + i * 4u;
        std::uint8_t* d = data + i * 4u;
        // The file's B, G, R, A are reversed into A, R, G, B.
        d[0] = s[3];
        d[1] = s[2];
        d[2] = s[1];
        d[3] = s[0];
    }
    return 1;
}

int LoadBMPDataBit24(BMPFile* file, BMPData* out)
{
    std::uint32_t pixels = 0;
    if (out == nullptr || file == nullptr || file->infoHeader.bitCount != 24 || !PixelsPresent(file, 3, &pixels)) {
        return 0;
    }
    std::uint8_t* data = Replace(out, file, 24, pixels * 3u);
    if (data == nullptr) {
        return 0;
    }
    for (std::uint32_t i = 0; i < pixels; ++i) {
        std::uint8_t const* s = file->data + i * 3u;
        std::uint8_t* d = data + i * 3u;
        // B, G, R become R, G, B.
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
    }
    return 1;
}

int LoadBMPDataBit16_To_24(BMPFile* file, BMPData* out)
{
    std::uint32_t pixels = 0;
    if (out == nullptr || file == nullptr || file->infoHeader.bitCount != 16 || !PixelsPresent(file, 2, &pixels)) {
        return 0;
    }
    std::uint8_t* data = Replace(out, file, 24, pixels * 3u);
    if (data == nullptr) {
        return 0;
    }
    for (std::uint32_t i = 0; i < pixels; ++i) {
        std::uint16_t const v = ReadLE16(file->data + i * 2u);
        std::uint8_t* d = data + i * 3u;
        // Read as 1-5-5-5: bits 10-14 red, 5-9 green, 0-4 blue, each shifted left 3. Example:
        // 0x7FFF gives 248, 248, 248.
        d[0] = static_cast<std::uint8_t>(((v >> 10) & 0x1F) << 3);
        d[1] = static_cast<std::uint8_t>(((v >> 5) & 0x1F) << 3);
        d[2] = static_cast<std::uint8_t>((v & 0x1F) << 3);
    }
    return 1;
}

int LoadBMPDataBit8_To_24(BMPFile* file, BMPData* out)
{
    std::uint32_t pixels = 0;
    if (out == nullptr || file == nullptr || file->infoHeader.bitCount != 8 || !PixelsPresent(file, 1, &pixels)) {
        return 0;
    }
    std::uint8_t* data = Replace(out, file, 24, pixels * 3u);
    if (data == nullptr) {
        return 0;
    }
    for (std::uint32_t i = 0; i < pixels; ++i) {
        // An 8-bit index always falls inside the 256-entry palette; only R, G, B are copied.
        std::memcpy(data + i * 3u, file->palette[file->data[i]], 3);
    }
    return 1;
}
