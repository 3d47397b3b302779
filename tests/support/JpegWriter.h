// JPEG fixtures for the media store's tests, written and read with libjpeg
// itself (quality 95 so that flat colours survive closely).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct JpegFixture {
    int width = 0;
    int height = 0;
    int components = 3;  // 3: R, G, B; 1: greyscale
    bool progressive = false;
    std::vector<std::uint8_t> pixels;  // width x height x components, rows top to bottom
};
std::vector<std::uint8_t> JpegFileBytes(JpegFixture const& fixture);
// width x height of one colour.
std::vector<std::uint8_t> FlatJpegBytes(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// A JPEG file decoded to RGB; false when it cannot be read.
struct DecodedJpeg {
    int width = 0;
    int height = 0;
    int components = 0;  // as the file holds them
    std::vector<std::uint8_t> rgb;
};
bool ReadJpegFile(std::string const& path, DecodedJpeg& out);

}  // namespace testsupport
