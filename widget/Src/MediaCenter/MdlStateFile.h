// The archive data file: the stored state of each micro-download package.
// 32-bit words little-endian: a record count, then per record the length L
// of the package identifier, its L bytes (no terminator) and the state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MicroMod;

namespace MdlStateFile {

struct Record {
    std::string packageId;
    std::int32_t state;
};

// Names are held in a 1024-byte buffer on the device: longer ones are damage.
const std::uint32_t kMaxNameBytes = 1023;

// The whole records in order. False when the file is damaged (ends inside a
// record, holds fewer records than it counts, or a name of 1024 bytes or
// more); the records before the damage are still given.
bool Parse(std::uint8_t const* data, std::size_t size, std::vector<Record>& records);

// count, then each descriptor's identifier and state, in list order.
std::vector<std::uint8_t> Serialize(std::vector<MicroMod*> const& mods);

}  // namespace MdlStateFile
