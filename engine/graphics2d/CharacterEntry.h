// One glyph of a bitmap font as the glyph file (".fdata") describes it: where
// its picture lies in the font texture and how it moves the pen. Decoded field
// by field from the file's 24-byte entry.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstddef>
#include <cstdint>

namespace ka {

struct CharacterEntry {
    // Bytes of one entry in the glyph file: four 16.16 texture coordinates,
    // code, width, advance, spacing.
    static constexpr std::size_t kFileSize = 24;

    FixedPoint<long, 16u> m_Left;    // u of the left edge
    FixedPoint<long, 16u> m_Right;   // u of the right edge
    FixedPoint<long, 16u> m_Top;     // v of the top row
    FixedPoint<long, 16u> m_Bottom;  // v of the bottom row
    std::uint16_t m_uCode;           // the text byte drawn with this glyph
    std::uint16_t m_uWidth;          // quad width in pixels
    std::int16_t m_iAdvance;         // pixels the pen moves after the glyph
    std::int16_t m_iSpacing;         // pixels added before a glyph not at pen 0
};

}  // namespace ka
