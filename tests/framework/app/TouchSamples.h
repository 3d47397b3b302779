// Test helper: touch samples that land on a whole virtual pixel of screen 0
// (orientation 0), fed straight to the screen with a touch id of their own.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/TouchStateData.h"
#include "engine/graphics2d/ScreenManager.h"

#include <cstdint>

namespace apptest {

// A sample at the centre of device pixel (x, y) of screen 0.
inline ka::TouchStateData TouchAt(std::uint32_t id, bool down, int x, int y)
{
    ka::ScreenManager const* const screen = ka::ScreenManager::Get();
    double const halfWidth = screen->GetDeviceWidth() / 2.0;
    double const halfHeight = screen->GetDeviceHeight() / 2.0;
    ka::TouchStateData sample = {};
    sample.m_x = ka::FixedPoint<long, 16u>((x + 0.5 - halfWidth) / halfWidth);
    sample.m_y = ka::FixedPoint<long, 16u>((halfHeight - 0.5 - y) / halfHeight);
    sample.m_uTouchId = id;
    sample.m_uTapCount = 1;
    sample.m_bDown = down;
    return sample;
}

inline void Touch(std::uint32_t id, bool down, int x, int y)
{
    ka::ScreenManager::Get()->UpdateTouchState(TouchAt(id, down, x, y));
}

}  // namespace apptest
