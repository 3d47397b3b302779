/*
 * Converts colours between RGB and HSV in two forms: a float routine that reports grey as hue -1,
 * and a 16.16 pair that works on ka::Vector3 and changes its input in place. Both directions use
 * six 60-degree hue sectors, red at 0, green at 120 and blue at 240.
 */
#include "framework/app/Color.h"

#include <algorithm>

namespace kafw {
namespace color {

namespace {

using ka::Fixed;

Fixed const kFullTurn(360);

}  // namespace

void rgb_to_hsv(float r, float g, float b, float* h, float* s, float* v)
{
    float const maximum = std::max({r, g, b});
    float const minimum = std::min({r, g, b});
    float const delta = maximum - minimum;
    *v = maximum;
    *s = 0.0f;
    if (maximum != 0.0f) {
        *s = delta / maximum;
    }
    if (*s == 0.0f) {
        *h = -1.0f;
        return;
    }
    float hue;
    // For (1, 0.5, 0) red is the maximum, delta is 1 and hue is 0.5 x 60 = 30 degrees.
    if (r == maximum) {
        hue = (g - b) / delta;
    } else if (g == maximum) {
        hue = 2.0f + (b - r) / delta;
    } else {
        hue = 4.0f + (r - g) / delta;
    }
    hue *= 60.0f;
    if (hue < 0.0f) {
        hue += 360.0f;
    }
    *h = hue;
}

void rgb_to_hsv(ka::Vector3& rgb, ka::Vector3& hsv)
{
    Fixed const value = std::max({rgb.x, rgb.y, rgb.z});
    hsv.z = value;
    if (value == Fixed(0)) {
        hsv.x = Fixed(0);
        hsv.y = Fixed(0);
        return;
    }
    // Scaling by value makes the largest channel 1: (0.5, 0.25, 0) becomes (1, 0.5, 0) with value
    // 0.5, saturation 1 and, after the second rescale, hue 60 x 0.5 = 30.
    rgb.x /= value;
    rgb.y /= value;
    rgb.z /= value;
    Fixed const minimum = std::min({rgb.x, rgb.y, rgb.z});
    Fixed const maximum = std::max({rgb.x, rgb.y, rgb.z});
    hsv.y = maximum - minimum;
    if (hsv.y == Fixed(0)) {
        hsv.x = Fixed(0);
        return;
    }
    rgb.x = (rgb.x - minimum) / hsv.y;
    rgb.y = (rgb.y - minimum) / hsv.y;
    rgb.z = (rgb.z - minimum) / hsv.y;
    // Red is tested first, so ties go to red, then green.
    if (rgb.x == std::max({rgb.x, rgb.y, rgb.z})) {
        hsv.x = Fixed(60) * (rgb.y - rgb.z);
        if (hsv.x < Fixed(0)) {
            hsv.x += kFullTurn;
        }
    } else if (rgb.y == std::max({rgb.x, rgb.y, rgb.z})) {
        hsv.x = Fixed(120) + Fixed(60) * (rgb.z - rgb.x);
    } else {
        hsv.x = Fixed(240) + Fixed(60) * (rgb.x - rgb.y);
    }
}

void hsv_to_rgb(ka::Vector3& hsv, ka::Vector3& rgb)
{
    // Hue is wrapped into [0, 360): -30 becomes 330.
    while (hsv.x < Fixed(0)) {
        hsv.x += kFullTurn;
    }
    while (hsv.x >= kFullTurn) {
        hsv.x -= kFullTurn;
    }
    Fixed const s = hsv.y;
    Fixed const v = hsv.z;
    if (s == Fixed(0)) {
        rgb = ka::Vector3(v, v, v);
        return;
    }
    // Hue 30 with s = v = 1 gives h = 0.5, i = 0, f = 0.5 and t = 0.5, so rgb (1, 0.5, 0); i = 5
    // takes the default case.
    Fixed const h = hsv.x / Fixed(60);
    std::int32_t const i = h.ToInt();
    Fixed const f = h - Fixed(i);
    Fixed const one(1);
    Fixed const p = v * (one - s);
    Fixed const q = v * (one - s * f);
    Fixed const t = v * (one - s * (one - f));
    switch (i) {
    case 0:
        rgb = ka::Vector3(v, t, p);
        break;
    case 1:
        rgb = ka::Vector3(q, v, p);
        break;
    case 2:
        rgb = ka::Vector3(p, v, t);
        break;
    case 3:
        rgb = ka::Vector3(p, q, v);
        break;
    case 4:
        rgb = ka::Vector3(t, p, v);
        break;
    default:
        rgb = ka::Vector3(v, p, q);
        break;
    }
}

}  // namespace color
}  // namespace kafw
