// The largest picture the widget's screen can show: 480 x 272 pixels in
// either orientation. Every path a picture takes to the screen (raw images,
// tiled images, GL textures) refuses a larger one before it allocates for it.
#pragma once

#include <cstdint>

const std::uint32_t kScreenLongSide = 480;
const std::uint32_t kScreenShortSide = 272;
// A GL ES 1.1 texture has power-of-two sides: a full screen takes the
// screen's sides rounded up, 512 either way.
const std::uint32_t kScreenTextureSide = 512;

inline bool FitsTheScreen(std::uint32_t width, std::uint32_t height)
{
    return (width <= kScreenLongSide && height <= kScreenShortSide) ||
           (width <= kScreenShortSide && height <= kScreenLongSide);
}

inline bool TextureFitsTheScreen(std::uint32_t width, std::uint32_t height)
{
    return width <= kScreenTextureSide && height <= kScreenTextureSide;
}
