// One touch sample as the input service hands it to screen 0 (Screen::UpdateTouchState).
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace ka {

struct TouchStateData {
    std::uint32_t m_uPlatformWord1;  // copied from the platform sample; nothing reads them
    std::uint32_t m_uPlatformWord2;
    FixedPoint<long, 16u> m_x;       // normalised: -1.0 left .. +1.0 right
    FixedPoint<long, 16u> m_y;       // normalised: -1.0 bottom .. +1.0 top (y up)
    std::uint16_t m_uRawX;           // device pixels, y down
    std::uint16_t m_uRawY;
    std::uint32_t m_uTouchId;        // 0 from the input service
    std::uint16_t m_uTapCount;       // 1, or 2 for a double tap
    FixedPoint<long, 16u> m_pressure;  // the platform's pen value / 100
    bool m_bDown;
};

}  // namespace ka
