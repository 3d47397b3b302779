// Writers of the widget's picture fixtures: UDI (stored or zlib-packed), TGA
// (stored or run-length), BMP and tiled-image descriptors, field by field.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace testsupport {

struct UdiFixture {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t pixelFormat = 1;
    std::uint8_t bitsPerPixel = 32;
    std::uint8_t paletteType = 0;
    std::uint8_t compression = 0;  // 0 stored, 1 zlib
    std::vector<std::uint8_t> pixels;  // as unpacked: palette then indices, or pixels
};
// The file's bytes with both sizes filled in from the data.
std::vector<std::uint8_t> UdiFileBytes(UdiFixture const& fixture);

struct TgaFixture {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t bits = 32;
    std::uint8_t descriptor = 0x20;  // 0x20: top row first
    bool runLength = false;
    // Stored: the pixels as the file holds them (B, G, R[, A]); run-length: the packet bytes.
    std::vector<std::uint8_t> data;
};
std::vector<std::uint8_t> TgaFileBytes(TgaFixture const& fixture);

struct BmpFixture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitCount = 24;
    std::vector<std::uint8_t> palette;  // 1024 bytes for 8 bits
    std::vector<std::uint8_t> data;     // packed rows as stored
};
std::vector<std::uint8_t> BmpFileBytes(BmpFixture const& fixture);

// Magic, width, height, tile count, then x, y and two unused words a tile.
std::vector<std::uint8_t> Np2tFileBytes(std::uint32_t width, std::uint32_t height,
                                        std::vector<std::pair<std::uint32_t, std::uint32_t>> const& tiles);

}  // namespace testsupport
