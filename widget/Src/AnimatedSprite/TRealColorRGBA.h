// A colour of four floats, each 0.0 to 1.0, with the arithmetic the sprite
// effects interpolate with.
#pragma once

struct TRealColorRGBA {
    float r, g, b, a;

    TRealColorRGBA operator+(TRealColorRGBA const& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    TRealColorRGBA operator-(TRealColorRGBA const& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    TRealColorRGBA operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    TRealColorRGBA operator/(float f) const { return {r / f, g / f, b / f, a / f}; }
};
