/*
 * Puts the display calls in front of DisplayLayers, where a handle is a DisplayLayer pointer.
 * Lifecycle and placement calls pass it straight through and turn the layer code's boolean into
 * kNoErr or kErr. SwapBuffers and the getters first check that the layer is still alive, so a
 * destroyed handle reads as an error, null or 0. Screen size comes from PlatformControl, and
 * invalidations are only logged to VideoLog.
 */
#include "platform/DisplayMPI.h"

#include "platform/control/PlatformControl.h"
#include "platform/internal/DisplayLayers.h"
#include "platform/internal/VideoLog.h"

namespace Zendrak {
namespace Ostral {

CDisplayMPI::CDisplayMPI() : m_stats{0, 0} {}

CDisplayMPI::~CDisplayMPI() = default;

tDisplayScreenStats const* CDisplayMPI::GetScreenStats(tDisplayScreen)
{
    // The one cached record is refreshed on every call, so a pointer kept from an earlier call
    // also shows the latest size.
    m_stats.height = PlatformControl::GetScreenHeight();
    m_stats.width = PlatformControl::GetScreenWidth();
    return &m_stats;
}

tErrType CDisplayMPI::Invalidate(tDisplayScreen screen, tRect const* pDirtyRect)
{
    VideoLog::RecordInvalidate(screen, pDirtyRect);
    return kNoErr;
}

namespace {

// Yields the layer only while DisplayLayers still knows it, so the getters never read through a
// destroyed handle.
DisplayLayer* Live(tDisplayHandle handle)
{
    DisplayLayer* const layer = static_cast<DisplayLayer*>(handle);
    return layer != nullptr && DisplayLayers::IsAlive(layer) ? layer : nullptr;
}

tErrType Result(bool ok)
{
    return ok ? kNoErr : kErr;
}

}  // namespace

tDisplayHandle CDisplayMPI::CreateHandle(std::uint16_t height, std::uint16_t width, tPixelFormat format,
                                         std::uint8_t* pBuffer)
{
    return DisplayLayers::Create(height, width, format, pBuffer);
}

tErrType CDisplayMPI::DestroyHandle(tDisplayHandle handle, bool destroyBuffer)
{
    // Unlike SwapBuffers and the getters, this and the calls below pass the handle on without the
    // liveness check of Live.
    return Result(DisplayLayers::Destroy(static_cast<DisplayLayer*>(handle), destroyBuffer));
}

tErrType CDisplayMPI::Register(tDisplayHandle handle, std::int16_t x, std::int16_t y, tDisplayZOrder z,
                               tDisplayScreen)
{
    return Result(DisplayLayers::Register(static_cast<DisplayLayer*>(handle), x, y, z));
}

tErrType CDisplayMPI::UnRegister(tDisplayHandle handle, tDisplayScreen)
{
    return Result(DisplayLayers::UnRegister(static_cast<DisplayLayer*>(handle)));
}

tErrType CDisplayMPI::SetAlpha(tDisplayHandle handle, std::uint8_t percent, bool enable)
{
    return Result(DisplayLayers::SetAlpha(static_cast<DisplayLayer*>(handle), percent, enable));
}

// The width and height arguments are ignored; the layer keeps the size it was created with.
tErrType CDisplayMPI::SetWindowPosition(tDisplayHandle handle, std::int16_t x, std::int16_t y, std::uint16_t,
                                        std::uint16_t, bool visible)
{
    return Result(DisplayLayers::SetWindowPosition(static_cast<DisplayLayer*>(handle), x, y, visible));
}

// Any live handle triggers composing every registered layer, not only its own; the vsync flag is
// ignored.
tErrType CDisplayMPI::SwapBuffers(tDisplayHandle handle, bool)
{
    if (Live(handle) == nullptr) {
        return kErr;
    }
    DisplayLayers::ComposeFrame();
    return kNoErr;
}

std::uint8_t* CDisplayMPI::GetBuffer(tDisplayHandle handle) const
{
    DisplayLayer* const layer = Live(handle);
    return layer != nullptr ? layer->buffer : nullptr;
}

std::uint32_t CDisplayMPI::GetPitch(tDisplayHandle handle) const
{
    DisplayLayer* const layer = Live(handle);
    return layer != nullptr ? layer->pitch : 0;
}

std::uint16_t CDisplayMPI::GetWidth(tDisplayHandle handle) const
{
    DisplayLayer* const layer = Live(handle);
    return layer != nullptr ? layer->width : 0;
}

std::uint16_t CDisplayMPI::GetHeight(tDisplayHandle handle) const
{
    DisplayLayer* const layer = Live(handle);
    return layer != nullptr ? layer->height : 0;
}

tPixelFormat CDisplayMPI::GetPixelFormat(tDisplayHandle handle) const
{
    DisplayLayer* const layer = Live(handle);
    // A dead handle reports format 0, which matches neither named pixel format.
    return layer != nullptr ? layer->format : 0;
}

}  // namespace Ostral
}  // namespace Zendrak
