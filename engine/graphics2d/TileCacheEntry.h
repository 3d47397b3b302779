// One slot of a scrolling background's master texture: where the slot lies
// and how many grid cells show it.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace ka {

struct TileCacheEntry {
    std::uint16_t m_uX;         // texel column of the slot's left edge
    std::uint16_t m_uY;         // texel row of the slot's top edge
    std::uint32_t m_uRefCount;  // grid cells showing the slot
    FixedPoint<long, 16u> m_U;  // (x + 0.25) / texture width
    FixedPoint<long, 16u> m_V;  // (y + 0.25) / texture height
};

}  // namespace ka
