// An integer point in background tiles, for the scrolling background's
// region arithmetic.
#pragma once

#include <cstdint>

namespace ka {

struct Point {
    std::int32_t x;
    std::int32_t y;
};

}  // namespace ka
