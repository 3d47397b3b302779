/*
 * Maps a vertical centre to a drawing depth in 16.16 fixed point. A centre of 0 gives 292.0. A
 * centre of 100.0 gives t = 24000, so 292.0 minus 6528000 raw, which is 192.390625.
 */
#include "game/stealth/DepthRule.h"

#include "engine/graphics2d/TileAnimation.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kCollisionRect = 0x5c651ab1u;
constexpr std::uint32_t kCurrentSequence = 0xb88b88e1u;

}  // namespace

Fixed DepthOfCentre(Fixed centre)
{
    std::int64_t const t = (static_cast<std::int64_t>(centre.GetRaw()) * 240) >> 16;
    return Fixed::FromRaw(static_cast<std::int32_t>(0x1240000 - 272 * t));
}

Fixed DepthOfCollisionRect(ka::TileAnimation const* animation)
{
    ka::Rectangle const rect = animation != nullptr ? animation->GetRect(kCollisionRect, -1, kCurrentSequence)
                                                    : ka::Rectangle();
    // A 16.16 product with 0.5, so an odd raw sum rounds down (toward minus infinity).
    return DepthOfCentre((rect.top + rect.bottom) * Fixed::FromRaw(0x8000));
}

}  // namespace game
