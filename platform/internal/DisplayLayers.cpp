#include "platform/internal/DisplayLayers.h"

#include "platform/control/PlatformControl.h"
#include "platform/internal/GLBackend.h"
#include "platform/internal/LastFrameStore.h"

#include <algorithm>
#include <cstring>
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
std::vector<DisplayLayer*> s_shown;  // kept, so that composing allocates nothing
// Moves on with every change of what is shown other than the pixels: the
// layers shown, their places, order and alpha.
std::uint64_t s_uLayout = 1;
// What s_frame was composed from, and the store's serial after it took it.
std::uint64_t s_uComposedLayout = 0;
int s_iComposedWidth = 0;
int s_iComposedHeight = 0;
std::uint64_t s_uStoredSerial = 0;

// YV12 on the device: the luma rows with both half-size chroma planes to
// their right, so one pitch covers a luma row and a chroma row.
std::uint32_t Yv12Pitch(std::uint16_t width)
{
    std::uint32_t const bytes = width + (width + 1u) / 2u;
    return (bytes + 15u) & ~15u;
}

// value / 255 rounded down, for value up to 255 * 255.
std::uint32_t DivideBy255(std::uint32_t value)
{
    return (value + 1u + (value >> 8)) >> 8;
}

// Premultiplied "over" of the layer's visible part onto the frame (whose
// alpha is 255 throughout): each of the layer's colours and its alpha scaled
// by the layer's alpha percentage, the frame's colours by the coverage left.
void BlendLayer(DisplayLayer const& layer, std::uint8_t* frame, int screenW, int screenH)
{
    std::uint32_t const layerAlpha = layer.alphaEnabled ? layer.alphaPercent : 100u;
    std::uint8_t scaled[256];
    for (std::uint32_t v = 0; v < 256u; ++v) {
        scaled[v] = static_cast<std::uint8_t>(v * layerAlpha / 100u);
    }
    int const left = std::max(0, static_cast<int>(layer.x));
    int const top = std::max(0, static_cast<int>(layer.y));
    int const right = std::min(screenW, layer.x + static_cast<int>(layer.width));
    int const bottom = std::min(screenH, layer.y + static_cast<int>(layer.height));
    for (int sy = top; sy < bottom; ++sy) {
        std::uint8_t const* bgra = layer.buffer + static_cast<std::size_t>(sy - layer.y) * layer.pitch +
                                   static_cast<std::size_t>(left - layer.x) * 4u;
        std::uint8_t* rgba = frame + (static_cast<std::size_t>(sy) * screenW + left) * 4u;
        for (int sx = left; sx < right; ++sx, bgra += 4, rgba += 4) {
            std::uint32_t const a = scaled[bgra[3]];
            std::uint32_t const colours[3] = {scaled[bgra[2]], scaled[bgra[1]], scaled[bgra[0]]};
            if (a == 255u) {
                // Covered: the frame's colours count for nothing.
                rgba[0] = static_cast<std::uint8_t>(colours[0]);
                rgba[1] = static_cast<std::uint8_t>(colours[1]);
                rgba[2] = static_cast<std::uint8_t>(colours[2]);
                continue;
            }
            if (a == 0u && (colours[0] | colours[1] | colours[2]) == 0u) {
                continue;  // nothing added, nothing covered
            }
            std::uint32_t const keep = 255u - a;
            for (int c = 0; c < 3; ++c) {
                std::uint32_t const value = colours[c] + DivideBy255(rgba[c] * keep);
                rgba[c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255u));
            }
        }
    }
}

// Copies the layer's pixels as they are now for the next comparison; true
// when they differ from those copied last time.
bool TakePixels(DisplayLayer& layer)
{
    std::size_t const bytes = static_cast<std::size_t>(layer.pitch) * layer.height;
    if (layer.composedPixels.size() == bytes && std::memcmp(layer.composedPixels.data(), layer.buffer, bytes) == 0) {
        return false;
    }
    layer.composedPixels.assign(layer.buffer, layer.buffer + bytes);
    return true;
}

// s_frame: opaque black, then the shown layers in order.
void Compose(int screenW, int screenH)
{
    std::size_t const rowBytes = static_cast<std::size_t>(screenW) * 4u;
    s_frame.resize(rowBytes * static_cast<std::size_t>(screenH));
    std::uint8_t const black[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < rowBytes && screenH > 0; i += 4u) {
        std::memcpy(&s_frame[i], black, sizeof black);
    }
    for (int row = 1; row < screenH; ++row) {
        std::memcpy(&s_frame[static_cast<std::size_t>(row) * rowBytes], s_frame.data(), rowBytes);
    }
    for (DisplayLayer const* layer : s_shown) {
        BlendLayer(*layer, s_frame.data(), screenW, screenH);
    }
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
        ++s_uLayout;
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
    ++s_uLayout;
    return true;
}

bool DisplayLayers::UnRegister(DisplayLayer* layer)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_alive.count(layer) == 0) {
        return false;
    }
    layer->registered = false;
    ++s_uLayout;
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
    ++s_uLayout;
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
    ++s_uLayout;
    return true;
}

void DisplayLayers::ComposeFrame()
{
    // Nothing but the last-frame store sees the composed frame.
    if (!LastFrameStore::IsKeeping()) {
        return;
    }
    int const screenW = PlatformControl::GetScreenWidth();
    int const screenH = PlatformControl::GetScreenHeight();
    std::lock_guard<std::mutex> lock(s_mutex);
    s_shown.clear();
    for (DisplayLayer* layer : s_alive) {
        if (layer->registered && layer->visible && layer->format == kFormatARGB8888) {
            s_shown.push_back(layer);
        }
    }
    std::sort(s_shown.begin(), s_shown.end(), [](DisplayLayer const* a, DisplayLayer const* b) {
        return a->zOrder != b->zOrder ? a->zOrder > b->zOrder : a->registerSerial < b->registerSerial;
    });
    // Composed again only when a layer changed; a frame read back from GL
    // since then is replaced by the same composed frame again.
    bool changed = s_uLayout != s_uComposedLayout || screenW != s_iComposedWidth || screenH != s_iComposedHeight;
    for (DisplayLayer* layer : s_shown) {
        changed = TakePixels(*layer) || changed;
    }
    if (changed) {
        Compose(screenW, screenH);
        s_uComposedLayout = s_uLayout;
        s_iComposedWidth = screenW;
        s_iComposedHeight = screenH;
    } else if (LastFrameStore::Serial() == s_uStoredSerial) {
        return;
    }
    s_uStoredSerial = LastFrameStore::Store(s_frame, screenW, screenH);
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
    ++s_uLayout;
}

}  // namespace Ostral
}  // namespace Zendrak
