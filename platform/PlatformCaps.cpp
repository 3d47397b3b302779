/*
 * Answers a capability query by testing one bit of the shared capability word under the platform
 * mutex.
 */
#include "platform/PlatformCaps.h"

#include "platform/internal/PlatformState.h"

namespace Zendrak {
namespace Ostral {

bool HasPlatformCapability(tPlatformCaps capability)
{
    // The range check keeps the shift 1u << capability defined for a 32-bit word; e.g. capability
    // 3 tests mask 8.
    if (capability < 0 || capability >= 32) {
        return false;
    }
    std::lock_guard<std::mutex> lock(PlatformState::Mutex());
    return (PlatformState::Get().capabilities & (1u << capability)) != 0;
}

}  // namespace Ostral
}  // namespace Zendrak
