// Basic types of the device platform stand-in: the device's 32-bit words and
// the small enums its services take. Nothing here allocates or calls out.
#pragma once

#include <cstdint>

namespace Zendrak {
namespace Ostral {

typedef std::uint32_t tErrType;      // 0 = success
typedef std::uint32_t tDebugLevel;   // 0 (silent) .. 4 (everything)
typedef std::uint16_t tDebugSignature;
typedef std::uint32_t tEventType;
typedef std::uint32_t tEventStatus;  // kEventStatusOK or kEventStatusOKConsumed
typedef int tPlatformCaps;

// Opaque handle of a software display layer (see CDisplayMPI); null is none.
typedef void* tDisplayHandle;

const tErrType kNoErr = 0;
const tErrType kErr = 1;
const tEventStatus kEventStatusOK = 0;
const tEventStatus kEventStatusOKConsumed = 1;

}  // namespace Ostral
}  // namespace Zendrak

// A player of the device; -1 is no player, -2 names the folders all players share.
typedef std::int32_t tPlayerID;
