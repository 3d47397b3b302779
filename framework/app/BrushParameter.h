// One stamp parameter of a brush (scale, alpha, rotation, frame or colour):
// its mode and the values each mode works from. Integer arguments (frames,
// counts, steps) are kept as whole 16.16 numbers.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace kafw {

struct BrushParameter {
    enum Mode {
        kOff = 0,
        kConstant = 1,
        kRandom = 2,       // among count evenly spaced levels from minimum to maximum
        kRandomHue = 3,    // colour only
        kTapered = 4,      // scale and alpha: start, full, end over the stroke's ends
        kLooping = 5,      // one step per stamp from minimum (first) to maximum (last)
        kInterval = 6,     // one step per interval along the stroke
        kDirection = 7     // rotation along the stroke, re-aimed once per interval
    };

    std::uint32_t mode = kOff;
    ka::Fixed value;        // current value; the hue in the rainbow modes
    ka::Fixed accumulator;  // measure gathered toward the next interval
    ka::Fixed interval;
    ka::Fixed minimum;      // or first value
    ka::Fixed maximum;      // or last value
    ka::Fixed count;        // or step
    ka::Fixed lastPosition;
    ka::Fixed taperStart;
    ka::Fixed taperFull;
    ka::Fixed taperEnd;
    ka::Vector3 baseColour;  // hue (degrees), saturation, value in the hue modes
    ka::Vector3 minColour;
    ka::Vector3 maxColour;
};

}  // namespace kafw
