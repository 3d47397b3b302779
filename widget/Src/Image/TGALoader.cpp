// TGA decoding: uncompressed or run-length true colour, 24 bits (to R, G, B)
// or 32 bits (to A, R, G, B), top row first.
#include "widget/Src/Image/ImageLoader.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

const std::uint32_t kHeaderSize = 18;
// The accepted first 12 header bytes: no ID field, no colour map, image type 2 (stored) or 10
// (run-length), zero origin; any other prefix is refused.
const std::uint8_t g_ucUTGAcompare[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const std::uint8_t g_ucCTGAcompare[12] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// B, G, R becomes R, G, B; B, G, R, A becomes A, R, G, B.
void Reorder(std::uint8_t* pixel, unsigned bytes)
{
    if (bytes == 3) {
        std::uint8_t const b = pixel[0];
        pixel[0] = pixel[2];
        pixel[2] = b;
    } else if (bytes == 4) {
        std::uint8_t const b = pixel[0];
        std::uint8_t const g = pixel[1];
        pixel[0] = pixel[3];
        pixel[3] = b;
        pixel[1] = pixel[2];
        pixel[2] = g;
    }
}

// Every decoding error frees out's pixels, so after -2 out holds no data.
int Fail(BMPData* out, char const* why)
{
    std::printf("[LoadTGAFromMemory] %s\n", why);
    UnloadBMPData(out);
    return -2;
}

}  // namespace

int LoadTGAFromMemory(std::uint8_t const* file, std::uint32_t size, BMPData* out)
{
    if (out == nullptr) {
        return -6;
    }
    // From here size is at least 18, so size - kHeaderSize below cannot wrap.
    if (file == nullptr || size < kHeaderSize) {
        return Fail(out, "the 18-byte header is cut");
    }
    int const width = file[12] | file[13] << 8;
    int const height = file[14] | file[15] << 8;
    int const bits = file[16];
    std::uint8_t const descriptor = file[17];
    bool const stored = std::memcmp(file, g_ucUTGAcompare, sizeof g_ucUTGAcompare) == 0;
    bool const packed = std::memcmp(file, g_ucCTGAcompare, sizeof g_ucCTGAcompare) == 0;
    if (!stored && !packed) {
        return Fail(out, "neither uncompressed nor run-length true colour");
    }
    // Stored data may be 8, 16, 24 or 32 bits; pixels of 1 or 2 bytes are copied without
    // reordering.
    if (width == 0 || height == 0 || bits == 0 || bits % 8 != 0 || bits > 32) {
        return Fail(out, "no pixels, or a depth that is not whole bytes");
    }
    unsigned const pixelBytes = static_cast<unsigned>(bits) / 8u;
    if (packed && pixelBytes != 3 && pixelBytes != 4) {
        return Fail(out, "run-length data of a depth other than 24 or 32 bits");
    }
    std::uint32_t const pixels = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    // 64-bit product: 65535 x 65535 pixels at 4 bytes exceeds 32 bits.
    std::uint64_t const bytes = static_cast<std::uint64_t>(pixels) * pixelBytes;
    if (bytes > kMaxImageBytes) {
        return Fail(out, "an image larger than any the widget shows");
    }
    if (stored && size - kHeaderSize < bytes) {
        return Fail(out, "the pixel data is cut");
    }
    // A packet of at least two bytes gives at most 128 pixels: no more is allocated.
    if (packed && pixels / 128u > (size - kHeaderSize) / 2u) {
        // Example: 480 x 272 is 130560 pixels, 1020 full packets, so at least 2040 bytes must
        // follow the header.
        return Fail(out, "the run-length data is too short for the image");
    }
    std::uint8_t* data = new (std::nothrow) std::uint8_t[bytes];
    if (data == nullptr) {
        UnloadBMPData(out);
        return -1;
    }
    // out owns the buffer before decoding starts, so a later Fail frees it with out's other
    // fields.
    UnloadBMPData(out);
    out->width = width;
    out->height = height;
    out->bitsPerPixel = bits;
    out->paletteType = 0;
    out->pixelFormat = 0;
    out->data = data;

    if (stored) {
        std::memcpy(data, file + kHeaderSize, bytes);
        for (std::uint32_t i = 0; i < pixels; ++i) {
            Reorder(data + static_cast<std::size_t>(i) * pixelBytes, pixelBytes);
        }
    } else {
        std::uint32_t at = kHeaderSize;
        std::uint32_t written = 0;
        while (written < pixels) {
            if (at >= size) {
                return Fail(out, "the run-length data ends before the image");
            }
            std::uint8_t const head = file[at++];
            // A head below 128 starts a raw packet of head + 1 pixels that follow it; 128 or more
            // repeats one pixel head - 127 times. Example: 0x83 repeats the next pixel 4 times,
            // and 0x02 copies 3 pixels, 9 bytes at 24 bits.
            std::uint32_t const count = head < 128 ? head + 1u : head - 127u;
            if (written + count > pixels) {
                return Fail(out, "a run-length packet runs past the image");
            }
            std::uint32_t const sourceBytes = head < 128 ? count * pixelBytes : pixelBytes;
            // at was below size before the head byte was taken, so size - at cannot wrap.
            if (size - at < sourceBytes) {
                return Fail(out, "a run-length packet is cut");
            }
            for (std::uint32_t i = 0; i < count; ++i) {
                std::uint8_t* pixel = data + static_cast<std::size_t>(written + i) * pixelBytes;
                // A run reads the same source pixel each time, at offset 0.
                std::memcpy(pixel, file + at + (head < 128 ? i * pixelBytes : 0), pixelBytes);
                Reorder(pixel, pixelBytes);
            }
            at += sourceBytes;
            written += count;
        }
    }
    // Bottom-up unless the descriptor says the origin is top left.
    if ((descriptor & 0x20) == 0) {
        std::uint32_t const rowBytes = static_cast<std::uint32_t>(width) * pixelBytes;
        // Rows swap in place up to the middle; the middle row of an odd height stays.
        for (int row = 0; row < height / 2; ++row) {
            std::uint8_t* top = data + static_cast<std::size_t>(row) * rowBytes;
            std::uint8_t* bottom = data + static_cast<std::size_t>(height - 1 - row) * rowBytes;
            for (std::uint32_t i = 0; i < rowBytes; ++i) {
                std::uint8_t const keep = top[i];
                top[i] = bottom[i];
                bottom[i] = keep;
            }
        }
    }
    return 0;
}
