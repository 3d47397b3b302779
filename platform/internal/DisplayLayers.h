// Internal to the stand-in: the software display layers behind CDisplayMPI's
// handles. A handle owns (or borrows) its pixel buffer; registered, visible
// ARGB8888 handles are composed into the last frame on every swap that keeps
// frames.
#pragma once

#include <cstdint>
#include <vector>

namespace Zendrak {
namespace Ostral {

struct DisplayLayer {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint32_t format = 0;
    std::uint32_t pitch = 0;  // bytes between rows
    std::uint8_t* buffer = nullptr;
    bool ownsBuffer = false;
    bool registered = false;
    bool visible = true;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint32_t zOrder = 0;
    std::uint8_t alphaPercent = 100;  // whole layer, 0 .. 100
    bool alphaEnabled = false;
    std::uint32_t registerSerial = 0;  // order of registration, for equal z-orders
    std::vector<std::uint8_t> composedPixels;  // the buffer as last composed (pitch x height bytes)
};

class DisplayLayers {
public:
    // Null for a size of 0 or a format other than ARGB8888 (3) and YV12 (5).
    static DisplayLayer* Create(std::uint16_t height, std::uint16_t width, std::uint32_t format,
                                std::uint8_t* buffer);
    // False for a handle that is not alive (never made or already destroyed).
    static bool Destroy(DisplayLayer* layer, bool destroyBuffer);
    static bool IsAlive(DisplayLayer const* layer);

    static bool Register(DisplayLayer* layer, std::int16_t x, std::int16_t y, std::uint32_t zOrder);
    static bool UnRegister(DisplayLayer* layer);
    static bool SetAlpha(DisplayLayer* layer, std::uint8_t percent, bool enable);
    static bool SetWindowPosition(DisplayLayer* layer, std::int16_t x, std::int16_t y, bool visible);

    // Composes every registered, visible ARGB8888 layer (bytes B, G, R, A,
    // colours weighted by their alpha) over black, the highest z-order first
    // and the lowest on top, into an RGBA frame of the screen's size, and
    // keeps it as the last frame. Nothing while the store keeps no frames;
    // the frame composed last is kept again when no layer changed since.
    static void ComposeFrame();

    static int RegisteredCount();
    // Unregisters every layer; the handles stay alive for their owners.
    static void UnregisterAll();
};

}  // namespace Ostral
}  // namespace Zendrak
