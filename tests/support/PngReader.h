// Reads a PNG file back as RGBA8888 rows, top row first, for tests that check
// written screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class PngReader {
public:
    // False with the reason in error when the file is missing or not a PNG.
    static bool Read(std::string const& path, std::vector<std::uint8_t>& rgba, int& width, int& height,
                     std::string& error);
};

}  // namespace testsupport
