/*
 * Converts radians to degrees and computes squared whole-pixel distances between 16.16 vectors.
 */
#include "game/stealth/StealthUnits.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

std::uint32_t WholePixels(Fixed from, Fixed to)
{
    // The 32-bit difference, then an arithmetic shift: -0.5 is -1 pixel.
    std::int32_t const difference
        = static_cast<std::int32_t>(static_cast<std::uint32_t>(from.GetRaw()) - static_cast<std::uint32_t>(to.GetRaw()));
    // For example, 5.75 minus 2.25 is 3.5 (raw 0x38000), which gives 3. The reverse, -3.5, gives
    // -4, and the wrapped unsigned value still squares to 16.
    return static_cast<std::uint32_t>(difference >> 16);
}

}  // namespace

Fixed DegreesOfRadians(Fixed radians)
{
    return radians * Fixed::FromRaw(kDegreesPerRadianRaw);
}

std::uint32_t SquaredPixelDistance(ka::Vector2 const& a, ka::Vector2 const& b)
{
    std::uint32_t const dx = WholePixels(a.x, b.x);
    std::uint32_t const dy = WholePixels(a.y, b.y);
    return dx * dx + dy * dy;
}

}  // namespace game
