/*
 * Draws text by stamping built-in 8x8 glyph bitmaps into an ARGB8888 surface, scaled by the
 * selected font's size. Loaded fonts live in one process-wide map of handle to size, guarded by a
 * single mutex and shared by every CFontMPI. Each object keeps its own selection, size copy and
 * colour. A font must be loaded and then selected before DrawString draws anything.
 */
#include "platform/FontMPI.h"

#include "platform/internal/FontGlyphs.h"
#include "platform/internal/PathText.h"

#include <map>
#include <mutex>

namespace Zendrak {
namespace Ostral {

namespace {

const std::uint32_t kFormatARGB8888 = 3;

std::mutex s_mutex;
std::map<tFontHndl, std::uint32_t> s_fontSizes;
// Handles count up from 1, so 0 stays free as the invalid handle.
tFontHndl s_nextFont = 1;

std::uint32_t SizeOf(tFontHndl font)
{
    // Size 0 stands for an unknown handle; LoadFont never stores it because it refuses size 0.
    std::lock_guard<std::mutex> lock(s_mutex);
    std::map<tFontHndl, std::uint32_t>::const_iterator const found = s_fontSizes.find(font);
    return found != s_fontSizes.end() ? found->second : 0;
}

}  // namespace

CFontMPI::CFontMPI() : m_selected(kInvalidFontHndl), m_selectedSize(0), m_color(0xFFFFFFFFu) {}

CFontMPI::~CFontMPI() = default;

tFontHndl CFontMPI::LoadFont(Glib::ustring const& path, std::uint32_t size)
{
    if (size == 0 || !PathText::IsFile(path.raw())) {
        return kInvalidFontHndl;
    }
    std::lock_guard<std::mutex> lock(s_mutex);
    tFontHndl const font = s_nextFont++;
    s_fontSizes[font] = size;
    return font;
}

tErrType CFontMPI::UnloadFont(tFontHndl font)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    // Clears only this object's selection. Another CFontMPI that selected the same handle keeps
    // it, and its DrawString then refuses because SizeOf finds nothing.
    if (font == m_selected) {
        m_selected = kInvalidFontHndl;
    }
    return s_fontSizes.erase(font) != 0 ? kNoErr : kErr;
}

tErrType CFontMPI::SelectFont(tFontHndl font)
{
    std::uint32_t const size = SizeOf(font);
    if (size == 0) {
        return kErr;
    }
    m_selected = font;
    m_selectedSize = size;
    return kNoErr;
}

tErrType CFontMPI::SetFontColor(std::uint32_t color)
{
    m_color = color;
    return kNoErr;
}

bool CFontMPI::DrawString(Glib::ustring const* text, int x, int y, tFontSurf* surface)
{
    // Rows shorter than width x 4 bytes are refused, and the selected font must still be loaded.
    if (text == nullptr || surface == nullptr || surface->buffer == nullptr || surface->format != kFormatARGB8888 ||
        SizeOf(m_selected) == 0 || surface->pitch < surface->width * 4) {
        return false;
    }
    // Scale is the size divided by 8, rounded down, and at least 1. Size 20 gives scale 2: 16x16
    // cells and a 16-pixel advance for both characters and lines.
    int const scale = m_selectedSize < 8 ? 1 : static_cast<int>(m_selectedSize / 8);
    int const advance = 8 * scale;
    // 0xAARRGGBB is split into memory order B, G, R, A.
    std::uint8_t const bgra[4] = {static_cast<std::uint8_t>(m_color), static_cast<std::uint8_t>(m_color >> 8),
                                  static_cast<std::uint8_t>(m_color >> 16), static_cast<std::uint8_t>(m_color >> 24)};
    int penX = x;
    int penY = y;
    for (Glib::ustring::const_iterator it = text->begin(); it != text->end(); ++it) {
        gunichar const c = *it;
        if (c == '\n') {
            penX = x;
            penY += advance;
            continue;
        }
        std::uint8_t const* glyph = FontGlyphs::Glyph(c);
        for (int row = 0; row < 8 * scale; ++row) {
            int const py = penY + row;
            if (py < 0 || py >= surface->height) {
                continue;
            }
            // Each glyph bit covers scale x scale pixels; the top bit of a row byte is the
            // leftmost column.
            std::uint8_t const bits = glyph[row / scale];
            for (int column = 0; column < 8 * scale; ++column) {
                int const px = penX + column;
                // Off-surface pixels are skipped one at a time, so partly visible text is clipped,
                // and clear bits leave the background untouched.
                if (px < 0 || px >= surface->width || (bits & (0x80u >> (column / scale))) == 0) {
                    continue;
                }
                std::uint8_t* d = surface->buffer + static_cast<std::size_t>(py) * surface->pitch + px * 4;
                d[0] = bgra[0];
                d[1] = bgra[1];
                d[2] = bgra[2];
                d[3] = bgra[3];
            }
        }
        penX += advance;
    }
    return true;
}

}  // namespace Ostral
}  // namespace Zendrak
