/*
 * Bridges SDL to the device's input: Open starts SDL's video and event subsystems and refuses
 * drivers that show nothing, Pump drains the pending events each frame, and Close shuts the
 * subsystems down, also from the destructor. Key presses and releases flip bits of m_uButtons
 * through kKeyMap, and the whole mask goes to the device. The left mouse button acts as a stylus,
 * and m_bStylusDown decides whether mouse motion yields touch samples. While nothing is open, Pump
 * does nothing and returns true.
 */
#include "host/WindowInput.h"

#include "platform/control/PlatformControl.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace host {

namespace {

// Pen value of a pressed stylus (the device reads pen / 100 as pressure).
const std::uint16_t kStylusPen = 100;

// One row of the key map: an SDL key code and the button bit it holds down.
struct KeyButton {
    SDL_Keycode key;
    std::uint32_t button;
};

// Each listed key owns a distinct bit from 0x1 to 0x800; unlisted keys give 0 and Pump ignores
// them.
const KeyButton kKeyMap[] = {
    {SDLK_UP, 0x1},     {SDLK_DOWN, 0x2}, {SDLK_RIGHT, 0x4},   {SDLK_LEFT, 0x8},
    {SDLK_z, 0x10},     {SDLK_x, 0x20},   {SDLK_q, 0x40},      {SDLK_w, 0x80},
    {SDLK_ESCAPE, 0x100}, {SDLK_h, 0x200}, {SDLK_p, 0x400},    {SDLK_t, 0x800},
};

// Keeps a coordinate inside the screen: with a width of 320, -5 becomes 0 and 400 becomes 319.
std::uint16_t ClampToScreen(int value, std::uint16_t size)
{
    return static_cast<std::uint16_t>(std::clamp(value, 0, static_cast<int>(size) - 1));
}

}  // namespace

WindowInput::WindowInput() : m_bOpen(false), m_bStylusDown(false), m_uButtons(0) {}

WindowInput::~WindowInput()
{
    Close();
}

bool WindowInput::Open(std::string& error)
{
    // A second Open does not start SDL again.
    if (m_bOpen) {
        return true;
    }
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window can be opened: ") + SDL_GetError();
        return false;
    }
    // Marked open before the driver check so that the Close below really quits the subsystems.
    m_bOpen = true;
    // Without a display server SDL falls back to drivers that show nothing.
    char const* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        error = "no window can be opened: no display server (DISPLAY or WAYLAND_DISPLAY); run --headless";
        Close();
        return false;
    }
    return true;
}

void WindowInput::Close()
{
    if (m_bOpen) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        m_bOpen = false;
    }
}

std::uint32_t WindowInput::ButtonForKey(std::int32_t key)
{
    // A linear scan of the twelve entries; the first match wins.
    for (KeyButton const& entry : kKeyMap) {
        if (entry.key == key) {
            return entry.button;
        }
    }
    return 0;
}

bool WindowInput::Pump()
{
    if (!m_bOpen) {
        return true;
    }
    bool running = true;
    SDL_Event event;
    // All queued events are drained even after a quit, so key and mouse events in the same batch
    // still reach the device.
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                running = false;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            std::uint32_t const button = ButtonForKey(event.key.keysym.sym);
            // Key repeats are skipped so a held key is not re-sent; with UP held (0x1), pressing Z
            // gives 0x11 and releasing UP leaves 0x10.
            if (button != 0 && event.key.repeat == 0) {
                m_uButtons = event.type == SDL_KEYDOWN ? (m_uButtons | button) : (m_uButtons & ~button);
                PlatformControl::SetButtons(m_uButtons);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event);
            break;
        default:
            break;
        }
    }
    return running;
}

void WindowInput::HandleMouse(SDL_Event const& event)
{
    // Read on each event so clamping follows the device's current screen size.
    std::uint16_t const width = PlatformControl::GetScreenWidth();
    std::uint16_t const height = PlatformControl::GetScreenHeight();
    if (event.type == SDL_MOUSEMOTION) {
        // Motion with the button up produces no samples; the device sees no hovering.
        if (m_bStylusDown) {
            PlatformControl::InjectTouch(kStylusPen, ClampToScreen(event.motion.x, width),
                                         ClampToScreen(event.motion.y, height));
        }
        return;
    }
    // Only the left button stands for the stylus.
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    // A release sends pen 0 at the release point, which lifts the stylus there.
    m_bStylusDown = event.type == SDL_MOUSEBUTTONDOWN;
    PlatformControl::InjectTouch(m_bStylusDown ? kStylusPen : 0, ClampToScreen(event.button.x, width),
                                 ClampToScreen(event.button.y, height));
}

}  // namespace host
