// djb2 name hashes: every name used as a key (element types, sequences, points,
// pools, attributes, states, events) is stored and compared as one of these.
// All arithmetic is unsigned 32-bit and wraps, as on the device.
#pragma once

#include <cstdint>

namespace ka {

// h = h * 33 + byte, each byte read as 0 to 255.
constexpr std::uint32_t HashAppend(std::uint32_t hash, char c)
{
    return hash * 33u + static_cast<unsigned char>(c);
}

// Continues hash over the NUL-terminated text; an empty or null text returns hash.
constexpr std::uint32_t HashAppend(std::uint32_t hash, char const* text)
{
    if (text != nullptr) {
        for (; *text != '\0'; ++text) {
            hash = HashAppend(hash, *text);
        }
    }
    return hash;
}

// The hash of a NUL-terminated text, starting at 5381 (the empty text's hash).
// constexpr so that type records and keys can be fixed at compile time.
constexpr std::uint32_t HashString(char const* text)
{
    return HashAppend(5381u, text);
}

// Continues hash over size bytes, NUL bytes included.
std::uint32_t HashBufferAppend(std::uint32_t hash, unsigned char const* bytes, std::uint32_t size);

// The hash of size bytes, NUL bytes included; no bytes give 5381.
std::uint32_t HashBuffer(unsigned char const* bytes, std::uint32_t size);

}  // namespace ka
