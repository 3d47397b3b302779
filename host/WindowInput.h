// Input of a windowed run: SDL2 events turned into the device's touch samples
// (left mouse button = stylus) and button mask (keys; the map is in --help).
#pragma once

#include <cstdint>
#include <string>

union SDL_Event;

namespace host {

class WindowInput {
public:
    WindowInput();
    ~WindowInput();
    WindowInput(WindowInput const&) = delete;
    WindowInput& operator=(WindowInput const&) = delete;

    // Starts SDL's video and events; false with the reason when there is no
    // display to open a window on.
    bool Open(std::string& error);
    void Close();

    // Handles the pending events; false once the window was closed.
    bool Pump();

    // The engine button bit of an SDL key code, 0 for keys without one.
    static std::uint32_t ButtonForKey(std::int32_t key);

private:
    void HandleMouse(SDL_Event const& event);

    bool m_bOpen;
    bool m_bStylusDown;
    std::uint32_t m_uButtons;
};

}  // namespace host
