/*
 * Runtime byte-buffer versions of the constexpr hashes. NUL bytes count here, and starting from
 * the empty text's hash makes NUL-free buffers match HashString.
 */
#include "engine/core/HashString.h"

namespace ka {

std::uint32_t HashBufferAppend(std::uint32_t hash, unsigned char const* bytes, std::uint32_t size)
{
    for (std::uint32_t i = 0; i < size; ++i) {
        hash = hash * 33u + bytes[i];
    }
    return hash;
}

std::uint32_t HashBuffer(unsigned char const* bytes, std::uint32_t size)
{
    return HashBufferAppend(HashString(""), bytes, size);
}

}  // namespace ka
