// Which way a side-view character looks: 1 right, -1 left (shown flipped).
#pragma once

#include <cstdint>

namespace kafw {

struct Facing {
    enum eFacing : std::int32_t { eLeft = -1, eRight = 1 };
};

}  // namespace kafw
