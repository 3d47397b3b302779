// The device's byte order (little-endian) for values taken out of file bytes.
#pragma once

#include <cstdint>
#include <cstring>

// Bytes are combined low byte first, so {0x34, 0x12} gives 0x1234 whatever the device's own byte
// order.
inline std::uint16_t ReadLE16(std::uint8_t const* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline std::uint32_t ReadLE32(std::uint8_t const* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The first four bytes form the low 32 bits and the next four the high 32 bits.
inline std::uint64_t ReadLE64(std::uint8_t const* bytes)
{
    return static_cast<std::uint64_t>(ReadLE32(bytes)) | static_cast<std::uint64_t>(ReadLE32(bytes + 4)) << 32;
}

inline double ReadLEDouble(std::uint8_t const* bytes)
{
    std::uint64_t const bits = ReadLE64(bytes);
    double value;
    static_assert(sizeof value == sizeof bits, "double is 64-bit IEEE");
    // The bits are copied, not converted, so the eight bytes must hold an IEEE double stored low
    // byte first.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
