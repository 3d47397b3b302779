// DDS pixel data to R, G, B, A: plain RGB and RGBA, and the three block
// compressions (4 x 4 pixel blocks of R5G6B5 colour pairs with 2-bit indices).
#include "widget/Src/Image/ImageLoader.h"

#include "widget/Src/Base/ByteOrder.h"

#include <cstring>
#include <memory>

namespace {

struct Colour {
    // Unsigned channels leave room for the sums in the interpolations below, which exceed 8 bits.
    unsigned r;
    unsigned g;
    unsigned b;
};

Colour Expand(std::uint16_t c)
{
    // 5-6-5 widened to 8 bits. Example: 0xFFFF gives 248, 252, 248.
    return Colour{static_cast<unsigned>(c >> 11) * 8u, static_cast<unsigned>(c >> 3) & 0xFCu, (c & 0x1Fu) * 8u};
}

// Colour part of a block: 16 pixels of R, G, B, A (alpha from alphas, or by the palette).
void DecodeColours(std::uint8_t const* block, bool dxt1Alpha, std::uint8_t const* alphas, std::uint8_t* out16)
{
    std::uint16_t const c0 = ReadLE16(block);
    std::uint16_t const c1 = ReadLE16(block + 2);
    Colour colours[4] = {Expand(c0), Expand(c1), {0, 0, 0}, {0, 0, 0}};
    // c0 > c1 selects four colours. Otherwise, index 2 is the midpoint and index 3 stays black.
    bool const four = c0 > c1;
    if (four) {
        colours[2] = Colour{(2 * colours[0].r + colours[1].r) / 3, (2 * colours[0].g + colours[1].g) / 3,
                            (2 * colours[0].b + colours[1].b) / 3};
        colours[3] = Colour{(colours[0].r + 2 * colours[1].r) / 3, (colours[0].g + 2 * colours[1].g) / 3,
                            (colours[0].b + 2 * colours[1].b) / 3};
    } else {
        colours[2] = Colour{(colours[0].r + colours[1].r) / 2, (colours[0].g + colours[1].g) / 2,
                            (colours[0].b + colours[1].b) / 2};
    }
    for (int p = 0; p < 16; ++p) {
        // Byte 4 + p/4 holds a row, lowest bits first. Example: pixel 5 is bits 2-3 of byte 5.
        unsigned const index = (block[4 + p / 4] >> ((p % 4) * 2)) & 3u;
        std::uint8_t* d = out16 + p * 4;
        d[0] = static_cast<std::uint8_t>(colours[index].r);
        d[1] = static_cast<std::uint8_t>(colours[index].g);
        d[2] = static_cast<std::uint8_t>(colours[index].b);
        if (alphas != nullptr) {
            d[3] = alphas[p];
        } else {
            // Only format 2 in three-colour mode makes index 3 transparent; every other pixel
            // without an alpha array is opaque.
            d[3] = dxt1Alpha && !four && index == 3 ? 0 : 255;
        }
    }
}

void Dxt3Alphas(std::uint8_t const* block, std::uint8_t* alphas)
{
    for (int p = 0; p < 16; ++p) {
        // Two pixels per byte, low nibble first. Multiplying by 16 maps 15 to 240.
        unsigned const nibble = (block[p / 2] >> ((p % 2) * 4)) & 0xFu;
        alphas[p] = static_cast<std::uint8_t>(nibble * 16u);
    }
}

void Dxt5Alphas(std::uint8_t const* block, std::uint8_t* alphas)
{
    unsigned const a0 = block[0];
    unsigned const a1 = block[1];
    unsigned table[8] = {a0, a1, 0, 0, 0, 0, 0, 0};
    if (a0 > a1) {
        for (unsigned i = 2; i < 8; ++i) {
            // Example: a0 = 255, a1 = 0, i = 2 give 6 x 255 / 7 = 218.
            table[i] = ((8 - i) * a0 + (i - 1) * a1) / 7;
        }
    } else {
        for (unsigned i = 2; i < 6; ++i) {
            table[i] = ((6 - i) * a0 + (i - 1) * a1) / 5;
        }
        // In the six-level mode, the last two codes are fixed at fully transparent and fully
        // opaque.
        table[6] = 0;
        table[7] = 255;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) {
        // The six index bytes form a 48-bit little-endian field; pixel p's 3-bit code is at bit
        // 3p.
        bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
    }
    for (int p = 0; p < 16; ++p) {
        alphas[p] = static_cast<std::uint8_t>(table[(bits >> (3 * p)) & 7u]);
    }
}

}  // namespace

int DECODEDDSFormat(int format, std::uint8_t* source, std::uint32_t sourceSize, int width, int height, char** out)
{
    // Format 1 takes the source over, whatever the outcome.
    std::unique_ptr<std::uint8_t[]> const taken(format == 1 ? source : nullptr);
    // Format 0 is 3-byte RGB, 1 is 4-byte RGBA, and 4 and 6 are blocks with alpha; every other
    // value decodes 8-byte colour blocks. *out must have room for width x height x 4 bytes.
    if (source == nullptr || out == nullptr || *out == nullptr || width <= 0 || height <= 0) {
        return 0;
    }
    std::uint8_t* const target = reinterpret_cast<std::uint8_t*>(*out);
    std::uint64_t const pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (format == 0 || format == 1) {
        unsigned const sourceBytes = format == 0 ? 3u : 4u;
        // Example: a 2 x 2 picture in format 0 needs 12 source bytes.
        if (pixels * sourceBytes > sourceSize) {
            return 0;
        }
        for (std::uint64_t i = 0; i < pixels; ++i) {
            std::memcpy(target + i * 4, source + i * sourceBytes, sourceBytes);
            if (format == 0) {
                // RGB input gets fully opaque alpha.
                target[i * 4 + 3] = 255;
            }
        }
        return 1;
    }
    bool const withAlpha = format == 4 || format == 6;
    std::uint32_t const blockBytes = withAlpha ? 16u : 8u;
    // Only whole blocks are decoded. With width 6 there is one block column, and columns 4-5 of
    // the target are not written.
    int const blocksX = width / 4;
    int const blocksY = height / 4;
    if (static_cast<std::uint64_t>(blocksX) * blocksY * blockBytes > sourceSize) {
        return 0;
    }
    std::uint8_t decoded[16 * 4];
    std::uint8_t alphas[16];
    std::uint8_t const* block = source;
    for (int by = 0; by < blocksY; ++by) {
        for (int bx = 0; bx < blocksX; ++bx, block += blockBytes) {
            if (format == 4) {
                Dxt3Alphas(block, alphas);
            } else if (format == 6) {
                Dxt5Alphas(block, alphas);
            }
            // In 16-byte blocks the colour half follows the 8 alpha bytes.
            DecodeColours(block + (withAlpha ? 8 : 0), format == 2, withAlpha ? alphas : nullptr, decoded);
            for (int row = 0; row < 4; ++row) {
                // Example: width 8, by 1, bx 1, row 2 give (6 x 8 + 4) x 4 = 208.
                std::size_t const at = (static_cast<std::size_t>(by * 4 + row) * width + bx * 4) * 4u;
                std::memcpy(target + at, decoded + row * 16, 16);
            }
        }
    }
    return 1;
}
