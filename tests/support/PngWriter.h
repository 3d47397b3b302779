// Writes PNG fixtures: 8-bit RGB rows, top row first, packed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// rgb holds width x height x 3 bytes; false when the file cannot be written.
bool WritePngRgb(std::string const& path, std::uint32_t width, std::uint32_t height,
                 std::vector<std::uint8_t> const& rgb);
// The PNG file's bytes for the same picture (empty on failure).
std::vector<std::uint8_t> PngRgbBytes(std::uint32_t width, std::uint32_t height,
                                      std::vector<std::uint8_t> const& rgb);
// width x height pixels, each (red = column, green = row, blue = fill), all mod 256.
std::vector<std::uint8_t> RgbRamp(std::uint32_t width, std::uint32_t height, std::uint8_t fill);

}  // namespace testsupport
