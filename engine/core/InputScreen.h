// What the input service, the controllers and the accelerometer need of
// screen 0, which belongs to the 2D graphics layer above the core: ka::Screen
// implements it, and the screen manager links its screen here while it exists.
#pragma once

#include "engine/core/TouchStateData.h"

#include <cstdint>

namespace ka {

class InputScreen {
public:
    // 0 to 3; read on any thread (the accelerometer's among them).
    virtual std::uint32_t GetOrientation() const = 0;
    virtual std::uint16_t GetDeviceWidth() const = 0;   // pixels
    virtual std::uint16_t GetDeviceHeight() const = 0;  // pixels
    // Takes one touch sample. Main thread.
    virtual void UpdateTouchState(TouchStateData const& sample) = 0;

    // Screen 0, or null while none is linked. For the main thread, which alone
    // links and unlinks it.
    static InputScreen* GetScreen0();
    // Links screen (null unlinks). Once it returns, no other thread is still
    // reading the screen it replaced, so that screen may go.
    static void SetScreen0(InputScreen* screen);
    // Screen 0's orientation, 0 while none is linked; any thread.
    static std::uint32_t GetScreen0Orientation();

protected:
    InputScreen() = default;
    InputScreen(InputScreen const&) = default;
    InputScreen& operator=(InputScreen const&) = default;
    ~InputScreen() = default;
};

}  // namespace ka
