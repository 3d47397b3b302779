#include "platform/internal/DisplayLayers.h"

#include "platform/control/PlatformControl.h"
#include "platform/internal/GLBackend.h"
#include "platform/internal/LastFrameStore.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace Zendrak {
namespace Ostral {

namespace {

const std::uint32_t kFormatARGB8888 = 3;
const std::uint32_t kFormatYV12 = 5;

std::mutex s_mutex;
std::set<DisplayLayer*> s_alive;
std::uint32_t s_nextSerial = 0;
std::vector<std::uint8_t> s_frame;

// YV12 on the device: the luma rows with both half-size chroma planes to
// their right, so one pitch covers a luma row and a chroma row.
std::uint32_t Yv12Pitch(std::uint16_t width)
{
    std::uint32_t const bytes = width + (width + 1u) / 2u;
    return (bytes + 15u) & ~15u;
}

void Blend(std::uint8_t* rgba, std::uint8_t const* bgra, std::uint32_t layerAlpha)
{
    // Premultiplied "over": the layer's colours already carry their alpha.
    std::uint32_t const a = bgra[3] * layerAlpha / 100u;
    std::uint32_t const keep = 255u - a;
    std::uint32_t const channels[3] = {bgra[2], bgra[1], bgra[0]};
    for (int c = 0; c < 3; ++c) {
        std::uint32_t const value = channels[c] * layerAlpha / 100u + rgba[c] * keep / 255u;
        rgba[c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255u));
    }
    rgba[3] = 255;
}

}  // namespace

DisplayLayer* DisplayLayers::Create(std::uint16_t height, std::uint16_t width, std::uint32_t format,
                                    std::uint8_t* buffer)
{
    if (width == 0 || height == 0 || (format != kFormatARGB8888 && format != kFormatYV12)) {
        DisplayDebugLine("CDisplayMPI::CreateHandle: refused %ux%u in pixel format %u", width, height, format);
        return nullptr;
    }
    DisplayLayer* layer = new DisplayLayer();
    layer->width = width;
    layer->height = height;
    layer->format = format;
    layer->pitch = format == kFormatARGB8888 ? width * 4u : Yv12Pitch(width);
    if (buffer != nullptr) {
        layer->buffer = buffer;
    } else {
        layer->buffer = new std::uint8_t[static_cast<std::size_t>(layer->pitch) * height]();
        layer->ownsBuffer = true;
    }
    std::lock_guard<std::mutex> lock(s_mutex);
    s_alive.insert(layer);
    return layer;
}

bool DisplayLayers::Destroy(DisplayLayer* layer, bool destroyBuffer)
{
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        if (s_alive.erase(layer) == 0) {
            return false;
        }
    }
    // The buffer of a handle made over a caller's buffer stays the caller's.
    if (destroyBuffer && layer->ownsBuffer) {
        delete[] layer->buffer;
    }
    delete layer;
    return true;
}

bool DisplayLayers::IsAlive(DisplayLayer const* layer)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_alive.count(const_cast<DisplayLayer*>(layer)) != 0;
}

bool DisplayLayers::Register(DisplayLayer* layer, std::int16_t x, std::int16_t y, std::uint32_t zOrder)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_alive.count(layer) == 0) {
        return false;
    }
    layer->registered = true;
    layer->x = x;
    layer->y = y;
    layer->zOrder = zOrder;
    layer->registerSerial = s_nextSerial++;
    return true;
}

bool DisplayLayers::UnRegister(DisplayLayer* layer)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_alive.count(layer) == 0) {
        return false;
    }
    layer->registered = false;
    return true;
}

bool DisplayLayers::SetAlpha(DisplayLayer* layer, std::uint8_t percent, bool enable)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_alive.count(layer) == 0) {
        return false;
    }
    layer->alphaPercent = std::min<std::uint8_t>(percent, 100);
    layer->alphaEnabled = enable;
    return true;
}

bool DisplayLayers::SetWindowPosition(DisplayLayer* layer, std::int16_t x, std::int16_t y, bool visible)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_alive.count(layer) == 0) {
        return false;
    }
    layer->x = x;
    layer->y = y;
    layer->visible = visible;
    return true;
}

void DisplayLayers::ComposeFrame()
{
    int const screenW = PlatformControl::GetScreenWidth();
    int const screenH = PlatformControl::GetScreenHeight();
    std::lock_guard<std::mutex> lock(s_mutex);
    std::vector<DisplayLayer const*> shown;
    for (DisplayLayer const* layer : s_alive) {
        if (layer->registered && layer->visible && layer->format == kFormatARGB8888) {
            shown.push_back(layer);
        }
    }
    std::sort(shown.begin(), shown.end(), [](DisplayLayer const* a, DisplayLayer const* b) {
        return a->zOrder != b->zOrder ? a->zOrder > b->zOrder : a->registerSerial < b->registerSerial;
    });
    s_frame.assign(static_cast<std::size_t>(screenW) * screenH * 4u, 0);
    for (std::size_t i = 3; i < s_frame.size(); i += 4) {
        s_frame[i] = 255;
    }
    for (DisplayLayer const* layer : shown) {
        std::uint32_t const layerAlpha = layer->alphaEnabled ? layer->alphaPercent : 100u;
        int const left = std::max(0, static_cast<int>(layer->x));
        int const top = std::max(0, static_cast<int>(layer->y));
        int const right = std::min(screenW, layer->x + static_cast<int>(layer->width));
        int const bottom = std::min(screenH, layer->y + static_cast<int>(layer->height));
        for (int sy = top; sy < bottom; ++sy) {
            std::uint8_t const* row = layer->buffer + static_cast<std::size_t>(sy - layer->y) * layer->pitch;
            for (int sx = left; sx < right; ++sx) {
                Blend(&s_frame[(static_cast<std::size_t>(sy) * screenW + sx) * 4u], row + (sx - layer->x) * 4, layerAlpha);
            }
        }
    }
    LastFrameStore::Store(s_frame, screenW, screenH);
}

int DisplayLayers::RegisteredCount()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return static_cast<int>(std::count_if(s_alive.begin(), s_alive.end(),
                                          [](DisplayLayer const* layer) { return layer->registered; }));
}

void DisplayLayers::UnregisterAll()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    for (DisplayLayer* layer : s_alive) {
        layer->registered = false;
    }
}

}  // namespace Ostral
}  // namespace Zendrak
