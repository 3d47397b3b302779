// Display service: the screen's size and its software display layers. The
// stand-in has one screen, sized through PlatformControl; GL drawing goes
// through OstralOpenGLConfig instead. A layer is a handle with its own pixel
// buffer; once registered, each swap composes the visible ARGB8888 layers into
// the frame that PlatformControl::GetLastFrame reads back.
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

typedef std::uint32_t tPixelFormat;
typedef std::uint32_t tDisplayZOrder;

const tPixelFormat kPixelFormatARGB8888 = 3;  // 4 bytes a pixel: B, G, R, A in memory
const tPixelFormat kPixelFormatYUV420 = 5;    // a YV12 plane: luma rows, chroma to their right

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
    // presents whole frames, so it only records the call
    // (PlatformControl::GetDisplayInvalidations).
    tErrType Invalidate(tDisplayScreen screen, tRect const* pDirtyRect);

    // A layer of height x width pixels (height first, as the device takes it).
    // With a null buffer the handle allocates its own (ARGB8888: pitch width x 4,
    // cleared); otherwise it draws from the caller's, which must hold pitch x
    // height bytes. Null for a zero size or an unknown format.
    tDisplayHandle CreateHandle(std::uint16_t height, std::uint16_t width, tPixelFormat format,
                                std::uint8_t* pBuffer);
    // Frees the handle, and its own buffer when destroyBuffer is set.
    tErrType DestroyHandle(tDisplayHandle handle, bool destroyBuffer);
    // Shows the layer with its top-left pixel at (x, y); lower z-orders lie on top.
    tErrType Register(tDisplayHandle handle, std::int16_t x, std::int16_t y, tDisplayZOrder z,
                      tDisplayScreen screen);
    tErrType UnRegister(tDisplayHandle handle, tDisplayScreen screen);
    // Whole-layer opacity in percent (0 .. 100), used when enabled.
    tErrType SetAlpha(tDisplayHandle handle, std::uint8_t percent, bool enable);
    // Moves the layer and shows or hides it; the size stays the handle's.
    tErrType SetWindowPosition(tDisplayHandle handle, std::int16_t x, std::int16_t y, std::uint16_t width,
                               std::uint16_t height, bool visible);
    // Presents: the registered layers are composed into the screen's frame.
    tErrType SwapBuffers(tDisplayHandle handle, bool waitVSync);

    // Of a live handle; null or 0 for anything else.
    std::uint8_t* GetBuffer(tDisplayHandle handle) const;
    std::uint32_t GetPitch(tDisplayHandle handle) const;
    std::uint16_t GetWidth(tDisplayHandle handle) const;
    std::uint16_t GetHeight(tDisplayHandle handle) const;
    tPixelFormat GetPixelFormat(tDisplayHandle handle) const;

private:
    tDisplayScreenStats m_stats;
};

}  // namespace Ostral
}  // namespace Zendrak
