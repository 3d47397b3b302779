// Display service: the screen's size and, on the device, its software display
// layers. The stand-in has one screen, sized through PlatformControl; GL drawing
// goes through OstralOpenGLConfig instead.
#pragma once

#include "platform/PlatformTypes.h"

namespace Zendrak {
namespace Ostral {

// Screen number; the device has one panel, so every number names it (the
// callers pass 0, 1, and -1 for "all screens").
typedef std::uint32_t tDisplayScreen;

// What GetScreenStats reports. Sizes are in pixels.
struct tDisplayScreenStats {
    std::uint16_t height;
    std::uint16_t width;
};
static_assert(sizeof(tDisplayScreenStats) == 4, "the record begins u16 height, u16 width");

// A screen rectangle in pixels, edges inclusive.
struct tRect {
    std::int16_t left;
    std::int16_t right;
    std::int16_t top;
    std::int16_t bottom;
};

class CDisplayMPI {
public:
    CDisplayMPI();
    ~CDisplayMPI();
    CDisplayMPI(CDisplayMPI const&) = delete;
    CDisplayMPI& operator=(CDisplayMPI const&) = delete;

    bool IsValid() const { return true; }

    // The screen's size as configured now; the record belongs to this object
    // and stays valid while it lives (a later call refreshes it).
    tDisplayScreenStats const* GetScreenStats(tDisplayScreen screen);

    // Marks a region (null = the whole screen) for redraw. The stand-in
    // presents whole frames, so there is nothing to do.
    tErrType Invalidate(tDisplayScreen screen, tRect const* pDirtyRect);

    // Software display layers (handles with their own pixel buffers, position,
    // alpha, swap) join here when the widget's canvas needs them.

private:
    tDisplayScreenStats m_stats;
};

}  // namespace Ostral
}  // namespace Zendrak
