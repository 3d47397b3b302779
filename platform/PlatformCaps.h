// Device capability queries. The stand-in answers from the capability bits
// that PlatformControl::SetCapability sets (none at start).
#pragma once

#include "platform/PlatformTypes.h"

namespace Zendrak {
namespace Ostral {

// True when the device reports the capability; false for any value outside 0 .. 31.
bool HasPlatformCapability(tPlatformCaps capability);

}  // namespace Ostral
}  // namespace Zendrak
