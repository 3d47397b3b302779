// Test helper: input fed one 50-ms frame at a time on the stand-in's manual
// clock. Each frame advances the clock, the frame clock and the input
// service, then lets the window under test take the input and update.
#pragma once

#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "platform/control/PlatformControl.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace apptest {

class FrameInput {
public:
    // handle: takes the frame's input, true when used; update: the frame's update.
    FrameInput(std::function<bool()> handle, std::function<void()> update)
        : m_handle(std::move(handle)), m_update(std::move(update))
    {
    }

    // One frame with the buttons as they are; the input result.
    bool Step()
    {
        PlatformControl::AdvanceClock(50);
        ka::GameHost::s_pGameHost->Update();
        ka::Input::s_pInput->Update(0);
        bool const used = m_handle();
        m_update();
        return used;
    }
    // One frame with these buttons held (triggered on the frame they go down).
    bool Frame(std::uint32_t buttons)
    {
        PlatformControl::SetButtons(buttons);
        return Step();
    }
    // A press and release of buttons over two frames; the press frame's result.
    bool Press(std::uint32_t buttons)
    {
        bool const used = Frame(buttons);
        Frame(0);
        return used;
    }
    // A tap at (x, y): down on this frame, up after it; the down frame's result.
    bool Tap(std::uint16_t x, std::uint16_t y)
    {
        PlatformControl::InjectTouch(100, x, y);
        bool const used = Step();
        PlatformControl::InjectTouch(0, x, y);
        Step();
        return used;
    }

private:
    std::function<bool()> m_handle;
    std::function<void()> m_update;
};

}  // namespace apptest
