// Writes WAF archives for tests: a 12-byte header ('w', 'a', 'f', 0, block
// size, entry count), the entry table, then each entry's chain of
// zlib-packed 64 KiB blocks ended by a zero length word.
#pragma once

#include "tests/support/BinaryWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class WafWriter {
public:
    static const std::uint32_t kBlockSize = 65536;

    WafWriter& Entry(std::string const& name, std::vector<std::uint8_t> const& data);

    // The archive's bytes, placed after `prefix` bytes of filler (the archive
    // then starts at that offset of the file).
    std::vector<std::uint8_t> Build(std::size_t prefix = 0);
    bool Save(std::string const& path, std::size_t prefix = 0);

    // After Build: file offset of each block's length word, per entry.
    std::vector<std::vector<std::size_t>> const& BlockOffsets() const { return m_blockOffsets; }

private:
    struct Item {
        std::string name;
        std::vector<std::uint8_t> data;
    };
    std::vector<Item> m_items;
    std::vector<std::vector<std::size_t>> m_blockOffsets;
};

// count bytes of a repeating, position-dependent pattern (byte i = i * 7 + i / 251).
std::vector<std::uint8_t> PatternBytes(std::size_t count);

}  // namespace testsupport
