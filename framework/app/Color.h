// Conversions between RGB and HSV colours for the hue-based brush colours.
// Hue in degrees [0, 360), saturation and value 0 .. 1.
#pragma once

#include "engine/core/Vector3.h"

namespace kafw {
namespace color {

// Hue -1 when the colour is grey (value or saturation 0).
void rgb_to_hsv(float r, float g, float b, float* h, float* s, float* v);
// 16.16; rgb is used as scratch and changed in place.
void rgb_to_hsv(ka::Vector3& rgb, ka::Vector3& hsv);
// 16.16; the hue of hsv is brought into [0, 360) in place.
void hsv_to_rgb(ka::Vector3& hsv, ka::Vector3& rgb);

}  // namespace color
}  // namespace kafw
