// Decoded pictures of the image loaders. BMPData is the common result: TGA
// and BMP data hold 24-bit pixels as R, G, B and 32-bit pixels as A, R, G, B;
// UDI data is kept as the file stores it (palette, then indices). BMPFile is
// the raw parts of a BMP file. Both own their data (array new).
#pragma once

#include <cstdint>

// No widget picture comes near this; a header asking for more is refused
// rather than allocated.
const std::uint64_t kMaxImageBytes = 64u * 1024u * 1024u;

struct BMPData {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;  // paletted UDI data: bits of a palette entry
    int paletteType = 0;   // UDI only: 0 none, 1 sixteen entries, 2 256 entries
    int pixelFormat = 0;   // UDI only: 1 .. 5; 0 for TGA and BMP data
    std::uint8_t* data = nullptr;
};

struct BMPFileHeader {
    std::uint16_t type;  // "BM" = 19778
    std::uint32_t size;
    std::uint16_t reserved1;
    std::uint16_t reserved2;
    std::uint32_t offBits;
};

struct BMPInfoHeader {
    std::uint32_t size;
    std::int32_t width;
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t compression;
    std::uint32_t sizeImage;
    std::int32_t xPelsPerMeter;
    std::int32_t yPelsPerMeter;
    std::uint32_t clrUsed;
    std::uint32_t clrImportant;
};

const unsigned kBMPFileHeaderSize = 14;
const unsigned kBMPInfoHeaderSize = 40;

struct BMPFile {
    BMPFileHeader fileHeader = {};
    BMPInfoHeader infoHeader = {};
    std::uint8_t palette[256][4] = {};  // R, G, B, reserved once loaded
    std::uint8_t* data = nullptr;       // rows in file order, packed
    std::uint32_t dataSize = 0;         // bytes at data
};

void UnloadBMPData(BMPData* data);
void UnloadBMPFile(BMPFile* file);
// Turns the rows upside down; 1, or 0 when memory is short.
int FlipBMPData(BMPData* data);
