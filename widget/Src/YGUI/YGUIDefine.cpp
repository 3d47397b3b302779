/*
 * Converts a decimal to 4.12 fixed point, rounding halves away from zero, mapping NaN to 0 and
 * clamping to the int32 limits.
 */
#include "widget/Src/YGUI/YGUIDefine.h"

#include <cmath>
#include <limits>

namespace yguifx {

std::int32_t FromDecimal(double value)
{
    float const product = static_cast<float>(value) * 4096.0f;
    // Example: 0.5 gives 2048.5, truncated to 2048; 0 takes the minus branch and still gives 0.
    double const rounded = value > 0 ? static_cast<double>(product) + 0.5 : static_cast<double>(product) - 0.5;
    // Keep the conversion defined for values a layout file cannot mean.
    if (std::isnan(rounded)) {
        return 0;
    }
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace yguifx
