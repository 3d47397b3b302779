// Little-endian fields of a byte-image record, read and written in place at
// their offsets so that memory and file stay the same bytes on any host.
// Callers keep offsets inside the record.
#pragma once

#include "engine/core/LittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace kafw {
namespace RecordBytes {

inline std::uint8_t GetU8(std::uint8_t const* base, std::size_t offset)
{
    return base[offset];
}

inline void SetU8(std::uint8_t* base, std::size_t offset, std::uint8_t value)
{
    base[offset] = value;
}

inline std::uint16_t GetU16(std::uint8_t const* base, std::size_t offset)
{
    return ka::LittleEndian::ReadU16(base + offset);
}

inline void SetU16(std::uint8_t* base, std::size_t offset, std::uint16_t value)
{
    base[offset] = static_cast<std::uint8_t>(value);
    base[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::uint32_t GetU32(std::uint8_t const* base, std::size_t offset)
{
    return ka::LittleEndian::ReadU32(base + offset);
}

inline void SetU32(std::uint8_t* base, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        base[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A C string field of width bytes: up to the first NUL or the whole width,
// whichever comes first (a full field has no terminator to rely on).
inline std::string GetCString(std::uint8_t const* base, std::size_t offset, std::size_t width)
{
    char const* const text = reinterpret_cast<char const*>(base + offset);
    std::size_t length = 0;
    while (length < width && text[length] != '\0') {
        ++length;
    }
    return std::string(text, length);
}

// Stores text cut to width - 1 characters, NUL-padded to the whole width.
inline void SetCString(std::uint8_t* base, std::size_t offset, std::size_t width, std::string const& text)
{
    if (width == 0) {
        return;
    }
    std::size_t const length = text.size() < width - 1 ? text.size() : width - 1;
    std::memset(base + offset, 0, width);
    std::memcpy(base + offset, text.data(), length);
}

constexpr std::size_t AlignUp(std::size_t offset, std::size_t alignment)
{
    return (offset + alignment - 1) / alignment * alignment;
}

}  // namespace RecordBytes
}  // namespace kafw
