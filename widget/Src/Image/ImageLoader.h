// Loaders of the widget's picture files into BMPData: UDI, TGA (stored or
// run-length true colour) and BMP, with DDS block decoding and TGA/BMP
// writers. Every decoder is given the file's length and reads nothing past it.
// Results: 0 success; -1 no memory; -2 unreadable, cut or refused data; -3 the
// file cannot be opened; -4 no "BM", or an extension shorter than three
// letters; -5 an unknown extension, or a BMP that failed to load; -6 no path
// or no output.
#pragma once

#include "widget/Src/Image/BMPData.h"

#include <cstdint>

// By the path's extension (case ignored): .bmp, .tga or .udi.
int LoadImageFromFile(char const* path, BMPData* out);

int LoadTGAFile(char const* path, BMPData* out);
int LoadTGAFromMemory(std::uint8_t const* file, std::uint32_t size, BMPData* out);

int LoadBMPFile(char const* path, BMPFile* out);
int LoadBMPFromMemory(std::uint8_t const* file, std::uint32_t size, BMPFile* out);
// Loads and converts 24 or 32 bits (-5 for other depths).
int LoadBMPFile(char const* path, BMPData* out);
// Conversions of a loaded BMPFile; 1 on success, 0 for another depth or no memory.
int LoadBMPDataBit32(BMPFile* file, BMPData* out);
int LoadBMPDataBit24(BMPFile* file, BMPData* out);
// X1R5G5B5 pixels.
int LoadBMPDataBit16_To_24(BMPFile* file, BMPData* out);
int LoadBMPDataBit8_To_24(BMPFile* file, BMPData* out);

// The UDI file's pixel data as stored, with its format (-2 when refused).
int LoadUDIFile(char const* path, BMPData* out);

// Decodes width x height pixels into R, G, B, A at *out (the caller's buffer):
// format 0 RGB, 1 RGBA, 2 DXT1, 4 DXT3, 6 DXT5, others DXT1 colours opaque.
// With format 1 the source (from array new) is freed here, also when it is
// refused; with the others it stays the caller's. 0 when sourceSize is short
// of what the format needs, 1 otherwise.
int DECODEDDSFormat(int format, std::uint8_t* source, std::uint32_t sourceSize, int width, int height, char** out);

// A top-left-origin 32-bit TGA of the data as held; false for other depths or when it cannot be written.
bool SaveTGA32Data(char const* path, BMPData* data);
bool SaveBMPData(char const* path, BMPData* data);
