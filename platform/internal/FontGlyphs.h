// Internal to the stand-in: the font service's built-in 8 x 8 glyphs, one
// byte a row, the top row first and the leftmost pixel in the high bit.
#pragma once

#include <cstdint>

namespace Zendrak {
namespace Ostral {

namespace FontGlyphs {

// The glyph of a character: letters (lower case drawn as capitals), digits
// and common punctuation have their own, a space is empty, anything else is
// a hollow box.
std::uint8_t const* Glyph(std::uint32_t character);

}  // namespace FontGlyphs

}  // namespace Ostral
}  // namespace Zendrak
