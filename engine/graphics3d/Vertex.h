// One compressed vertex of a key frame (4 bytes in the file): unsigned byte
// coordinates, scaled and translated per axis by its mesh data, and the index
// of its normal in the normal table. All bytes, so arrays are used in place.
#pragma once

#include <cstdint>

namespace ka {

struct Vertex {
    std::uint8_t x;
    std::uint8_t y;
    std::uint8_t z;
    std::uint8_t normal;
};

static_assert(sizeof(Vertex) == 4 && alignof(Vertex) == 1, "a vertex is 4 bytes, as stored");

}  // namespace ka
