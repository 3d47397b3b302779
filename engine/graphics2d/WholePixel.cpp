#include "engine/graphics2d/WholePixel.h"

#include <cstdint>

namespace ka {

FixedPoint<long, 16u> WholePixel(FixedPoint<long, 16u> value)
{
    std::int32_t const raw = value.GetRaw();
    if (raw >= 0) {
        return FixedPoint<long, 16u>::FromRaw(raw & ~0xFFFF);
    }
    // -((-v) >> 16) - 1 in whole units, computed in 64 bits so that the most
    // negative value does not overflow.
    std::int64_t whole = -((-static_cast<std::int64_t>(raw)) >> 16) - 1;
    if ((raw & 0xFFFF) >= 0x8000) {
        whole -= 1;
    }
    return FixedPoint<long, 16u>::FromRaw(static_cast<std::int32_t>(static_cast<std::uint32_t>(whole) << 16));
}

}  // namespace ka
