// Builds the widget's bitmap font files (".bin": 7-byte header, then 256
// nine-byte glyph records, 16-bit fields at odd offsets) and texture
// package directories ("UITexture.pkg").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct BitmapGlyph {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint8_t width = 0;  // 0: no glyph
    std::uint8_t height = 0;
    std::uint8_t xOffset = 0;  // as stored: 129..255 mean -127..-1
    std::uint8_t yOffset = 0;
    std::uint8_t advance = 0;
};

struct BitmapFontFixture {
    std::uint8_t size = 18;
    std::uint8_t spacing = 0;
    std::uint8_t height = 20;
    std::uint16_t valueA = 0;
    std::uint16_t valueB = 0;
    BitmapGlyph glyphs[256];
};
// The 2311 bytes of the font file.
std::vector<std::uint8_t> BitmapFontFileBytes(BitmapFontFixture const& fixture);

struct PkgEntry {
    std::string name;
    std::uint32_t offset;
    std::uint32_t size;
};
// Header size, entry count, the entries, then data.
std::vector<std::uint8_t> PkgFileBytes(std::vector<PkgEntry> const& entries, std::vector<std::uint8_t> const& data);

}  // namespace testsupport
