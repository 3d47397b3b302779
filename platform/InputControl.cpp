// Input injection of the control interface (filled in with the input services).
#include "platform/PlatformControl.h"

namespace PlatformControl {

void ResetInputServices() {}
void InjectTouch(std::uint16_t, std::uint16_t, std::uint16_t) {}
void SetButtons(std::uint32_t) {}
void InjectAcceleration(std::int32_t, std::int32_t, std::int32_t) {}
void SetAccelerometerOrientation(std::int32_t) {}

}  // namespace PlatformControl
