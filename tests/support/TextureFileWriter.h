// Writer of texture file fixtures (".tex"): the 16-byte header and the
// texels, raw or as one zlib stream.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

struct TextureFileFixture {
    std::uint32_t format = 0;  // a pixel format code
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> texels;  // as stored, rows tightly packed
    bool packed = false;               // zlib-pack the texels
};

// The file's bytes; a packed file's packed-size field is the stream's length.
std::vector<std::uint8_t> TextureFileBytes(TextureFileFixture const& fixture);

}  // namespace testsupport
