// AVI fixtures (RIFF "AVI "): an optional JUNK block, a "hdrl" list with the
// 56-byte "avih" main header, and a "movi" list of chunks, field by field.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct AviFixture {
    std::uint32_t microSecPerFrame = 40000;
    std::uint32_t totalFrames = 1;
    std::uint32_t junkBytes = 0;          // a JUNK block of this size first; 0: none
    std::uint32_t avihSize = 56;          // the size the avih chunk declares
    // "movi" chunks in order: four-character id and payload (padded to even size).
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> chunks;
};
std::vector<std::uint8_t> AviFileBytes(AviFixture const& fixture);

}  // namespace testsupport
