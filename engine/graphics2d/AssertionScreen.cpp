/*
 * Handles a failed boost assertion by printing the report through the automation output. It then
 * draws the report once in red on the debug overlay and swaps screen 0. Last, it blocks in a poll
 * loop until the user dismisses it. The loop refreshes input itself, because the caller's frame
 * does not go on until the handler returns.
 */
#include "engine/graphics2d/AssertionScreen.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Controller.h"
#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/DebugOverlay.h"
#include "engine/graphics2d/ScreenManager.h"
#include "platform/KernelMPI.h"

#include <cstdint>

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

const std::uint32_t kPollMs = 17;
const std::uint32_t kHoldMs = 2000;
const std::uint32_t kPauseButton = 0x400;

char const kHeadline[] = "ERROR: Assertion failed. Please report this message to a programmer.";
char const kPrompt[] = "Press pause button or hold screen for 2 seconds to continue...";

// Whether screen 0's first touch is down now.
bool IsScreenHeld()
{
    ka::ScreenManager const* const screen = ka::ScreenManager::Get();
    return screen != nullptr && !screen->GetTouchStates().empty() && screen->GetTouchStates().front().m_bDown;
}

// Uses the game host's sleep when a host exists, otherwise the kernel task sleep.
void Sleep(std::uint32_t ms)
{
    if (ka::GameHost::s_pGameHost != nullptr) {
        ka::GameHost::s_pGameHost->Sleep(ms);
    } else {
        Zendrak::Ostral::CKernelMPI().TaskSleep(ms);
    }
}

// Polls until pause is pressed or the screen has been held long enough. The
// hold is counted in polls, not measured time.
void WaitForUser(ka::Controller& controller)
{
    std::uint32_t held = 0;
    for (;;) {
        ka::Input::s_pInput->Update(0);
        // held grows before the checks, so the hold ends on the first poll past 2000 ms. That is
        // 118 polls, since 117 × 17 is 1989 and 118 × 17 is 2006.
        held += kPollMs;
        if (controller.GetTriggeredButtons(kPauseButton) != 0u) {
            return;
        }
        if (IsScreenHeld()) {
            if (held > kHoldMs) {
                return;
            }
        } else {
            // Any poll without a touch starts the count over from zero.
            held = 0;
        }
        Sleep(kPollMs);
    }
}

}  // namespace

namespace boost {

void assertion_failed(char const* expression, char const* function, char const* file, long line)
{
    ka::AutomationPrintf("%s", kHeadline);
    ka::AutomationPrintf("Expression: %s", expression);
    ka::AutomationPrintf("Function: %s", function);
    ka::AutomationPrintf("File: %s", file);
    ka::AutomationPrintf("Line: %ld", line);
    ka::AutomationPrintf("%s", kPrompt);

    ka::DebugOverlay* const overlay = ka::DebugOverlay::Get();
    ka::ScreenManager* const screen = ka::ScreenManager::Get();
    // Without the overlay or the screen manager, the report goes only to the output and the caller
    // continues at once.
    if (overlay == nullptr || screen == nullptr) {
        return;
    }
    ka::Vector3 const red(Fixed(1), Fixed(), Fixed());
    ka::DebugOverlay::AddString(false, red, "%s", kHeadline);
    ka::DebugOverlay::AddString(false, red, "Expression: %s", expression);
    ka::DebugOverlay::AddString(false, red, "Function: %s", function);
    ka::DebugOverlay::AddString(false, red, "File: %s", file);
    ka::DebugOverlay::AddString(false, red, "Line: %ld", line);
    ka::DebugOverlay::AddString(false, red, "%s", kPrompt);
    overlay->Draw();
    // One frame is drawn and swapped, and nothing redraws it during the wait, so the report stays
    // on screen.
    screen->SwapBuffers(0);

    ka::Controller* const controller
        = ka::Input::s_pInput != nullptr && ka::Input::s_pInput->GetPlayerCount() > 0
              ? ka::Input::s_pInput->GetController(0)
              : nullptr;
    // Without a first controller the wait is skipped, and the caller continues with the report
    // still shown.
    if (controller != nullptr) {
        WaitForUser(*controller);
    }
}

}  // namespace boost
