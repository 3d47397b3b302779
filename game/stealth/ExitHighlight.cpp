/*
 * Gives level exits their facing helpers from one table, kFacings. The table ties each orientation
 * to a suffix, the arrow sequence pointing the other way and the unit step outward. ExitSuffix
 * looks up by orientation and ExitArrow by suffix, so both read the same entries.
 * PrepareExitHighlight sets a highlight animation's frame, looping and depth.
 */
#include "game/stealth/ExitHighlight.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

struct Facing {
    std::uint32_t orientation;
    char const* suffix;
    char const* arrow;
    int dx;
    int dy;
};

Facing const kFacings[] = {
    {kOrientationLeft, "_L", "ArrowRight", -1, 0},
    {kOrientationRight, "_R", "ArrowLeft", 1, 0},
    {kOrientationUp, "_U", "ArrowDown", 0, -1},
    {kOrientationDown, "_D", "ArrowUp", 0, 1},
};

}  // namespace

char const* ExitSuffix(std::uint32_t orientation)
{
    for (Facing const& facing : kFacings) {
        if (facing.orientation == orientation) {
            return facing.suffix;
        }
    }
    return nullptr;
}

void PrepareExitHighlight(ka::TileAnimation* highlight)
{
    if (highlight == nullptr) {
        return;
    }
    HoldFirstFrame(highlight, ka::HashString("SmallHighlight"));
    highlight->m_bLooping = true;
    highlight->SetDepth(Fixed(296));
}

bool ExitArrow(std::string const& suffix, std::uint32_t& sequence, ka::Vector2& outward)
{
    for (Facing const& facing : kFacings) {
        // Compared as strings, so an empty suffix matches nothing.
        if (suffix == facing.suffix) {
            sequence = ka::HashString(facing.arrow);
            outward = ka::Vector2(Fixed(facing.dx), Fixed(facing.dy));
            return true;
        }
    }
    return false;
}

}  // namespace game
