// How one text of a text surface is drawn: colour and alpha, an optional drop
// shadow (colour, alpha, whole-pixel offset) and the alignment of the text in
// the rectangle it is laid out in. All zero when default-constructed.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

struct TextProperties {
    // Horizontal alignment; any other value acts as eAlignLeft.
    enum eHorizontalAlignment { eAlignLeft = 0, eAlignRight = 1, eAlignHCentre = 2 };
    // Vertical alignment; any other value acts as eAlignTop.
    enum eVerticalAlignment { eAlignTop = 0, eAlignBottom = 1, eAlignVCentre = 2 };

    Vector3 m_Color;                 // red, green, blue; 1.0 full
    FixedPoint<long, 16u> m_Alpha;   // 1.0 opaque
    Vector3 m_ShadowColor;
    FixedPoint<long, 16u> m_ShadowAlpha;
    std::uint32_t m_uHorizontalAlignment = eAlignLeft;
    std::uint32_t m_uVerticalAlignment = eAlignTop;
    std::int8_t m_iShadowOffsetX = 0;  // whole pixels, right
    std::int8_t m_iShadowOffsetY = 0;  // whole pixels, down
    std::uint8_t m_uReserved = 0;      // copied with the rest, never read
    bool m_bShadow = false;            // draw the shadow under the text
};

}  // namespace ka
