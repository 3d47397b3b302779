// The media store's link to libjpeg: decoding a JPEG file into an RGB8
// buffer and encoding an RGB8 buffer into JPEG bytes. A picture libjpeg
// rejects (damaged, cut, too big) gives false and a printed reason; libjpeg
// never ends the program from here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace JpegCodec {

// A decoded picture: 3 bytes a pixel (R, G, B), rows top to bottom.
struct Picture {
    std::unique_ptr<std::uint8_t[]> pixels;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The size the header declares; reads the header only.
bool ReadSize(std::FILE* file, std::int32_t& width, std::int32_t& height);

// Decodes at 1 / scaleDenom (libjpeg serves the nearest scale it has at or
// above the request; 1/16 comes back at 1/8). Greyscale pictures come back
// as RGB. Refuses pictures whose RGBA copy would exceed kMaxImageBytes.
bool DecodeRGB8(std::FILE* file, std::int32_t scaleDenom, Picture& out);

// Baseline, quality 80, 3 components, RGB input, libjpeg's other defaults.
bool EncodeRGB8(std::uint8_t const* rgb, std::int32_t width, std::int32_t height, std::vector<std::uint8_t>& out);

}  // namespace JpegCodec
