// Reading little-endian fields out of file bytes, whatever the host's order.
// Callers check that the bytes are there first.
#pragma once

#include <cstdint>

namespace ka {
namespace LittleEndian {

inline std::uint16_t ReadU16(std::uint8_t const* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

inline std::uint32_t ReadU32(std::uint8_t const* at)
{
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

inline std::int16_t ReadS16(std::uint8_t const* at)
{
    return static_cast<std::int16_t>(ReadU16(at));
}

inline std::int32_t ReadS32(std::uint8_t const* at)
{
    return static_cast<std::int32_t>(ReadU32(at));
}

}  // namespace LittleEndian
}  // namespace ka
