/*
 * Reads player 0's controller and a screen's first touch, turning a missing input service,
 * controller or screen into no buttons or no touch; SkipPressed combines the two.
 */
#include "framework/app/PlayerInput.h"

#include "engine/core/Controller.h"
#include "engine/core/Input.h"

namespace kafw {
namespace PlayerInput {

namespace {

const std::uint32_t kSkipButtons = 0x30u | 0xC0u;  // A, B; the shoulders

ka::Controller* Controller0()
{
    // Without an input service there is no controller, so both button reads below fall back to 0.
    return ka::Input::s_pInput != nullptr ? ka::Input::s_pInput->GetController(0) : nullptr;
}

}  // namespace

std::uint32_t TriggeredButtons()
{
    ka::Controller* const controller = Controller0();
    // A missing controller reads as 0, no buttons at all.
    return controller != nullptr ? controller->GetTriggeredButtons(0xFFFFFFFFu) : 0u;
}

std::uint32_t HeldButtons()
{
    ka::Controller* const controller = Controller0();
    return controller != nullptr ? controller->GetHeldButtons(0xFFFFFFFFu) : 0u;
}

ka::Screen::MultiTouchState const* FirstTouch(ka::Screen const* screen)
{
    if (screen == nullptr || screen->GetTouchStates().empty()) {
        return nullptr;
    }
    return &screen->GetTouchStates().front();
}

bool SkipPressed(ka::Screen const* screen)
{
    if ((TriggeredButtons() & kSkipButtons) != 0u) {
        return true;
    }
    ka::Screen::MultiTouchState const* const touch = FirstTouch(screen);
    // Buttons are checked first, so the touch is only read when no skip button was triggered this
    // frame.
    return touch != nullptr && touch->m_bPressed;
}

}  // namespace PlayerInput
}  // namespace kafw
