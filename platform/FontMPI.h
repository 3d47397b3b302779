// Font service: text drawn into a caller's pixel surface. The stand-in has no
// TrueType renderer: every loaded font draws the same built-in 8 x 8 glyphs
// of ASCII letters, digits and punctuation (other characters as a hollow
// box), scaled to the size asked for in whole multiples of 8 pixels.
#pragma once

#include "platform/PlatformTypes.h"

#include <glibmm/ustring.h>

#include <cstdint>

namespace Zendrak {
namespace Ostral {

typedef std::uint32_t tFontHndl;  // 0 = none
const tFontHndl kInvalidFontHndl = 0;

// A surface to draw into; only ARGB8888 (pixel format 3, bytes B, G, R, A) is drawn.
struct tFontSurf {
    int width;
    int height;
    int pitch;  // bytes between rows
    std::uint8_t* buffer;
    std::uint32_t format;
};

class CFontMPI {
public:
    CFontMPI();
    ~CFontMPI();
    CFontMPI(CFontMPI const&) = delete;
    CFontMPI& operator=(CFontMPI const&) = delete;

    // A handle for an existing font file at the given pixel size; 0 when the
    // file cannot be opened or the size is 0.
    tFontHndl LoadFont(Glib::ustring const& path, std::uint32_t size);
    tErrType UnloadFont(tFontHndl font);
    tErrType SelectFont(tFontHndl font);
    // 0xAARRGGBB.
    tErrType SetFontColor(std::uint32_t color);
    // Draws with the selected font, the first line's top-left at (x, y);
    // clipped to the surface. False without a selected font or a usable surface.
    bool DrawString(Glib::ustring const* text, int x, int y, tFontSurf* surface);

private:
    tFontHndl m_selected;
    std::uint32_t m_selectedSize;
    std::uint32_t m_color;
};

}  // namespace Ostral
}  // namespace Zendrak
