/*
 * Reads the button mask from the shared platform state under its lock, and hands listener
 * registration to the same EventRegistry that CEventMPI uses.
 */
#include "platform/ButtonMPI.h"

#include "platform/internal/EventRegistry.h"
#include "platform/internal/PlatformState.h"

namespace Zendrak {
namespace Ostral {

CButtonMPI::CButtonMPI() = default;
CButtonMPI::~CButtonMPI() = default;

tButtonData2 CButtonMPI::GetButtonState2() const
{
    // Zero-initialised, so buttonTransition and both time fields come back 0; only buttonState is
    // filled in.
    tButtonData2 data = {};
    std::lock_guard<std::mutex> lock(PlatformState::Mutex());
    data.buttonState = PlatformState::Get().buttons;
    return data;
}

tErrType CButtonMPI::RegisterEventListener(IEventListener* listener)
{
    return EventRegistry::Add(listener);
}

tErrType CButtonMPI::UnregisterEventListener(IEventListener* listener)
{
    return EventRegistry::Remove(listener);
}

}  // namespace Ostral
}  // namespace Zendrak
