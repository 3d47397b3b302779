// The platform services the shell holds between Enter and Exit, one set per
// loaded library. Null outside that span; the touch listener takes a null
// event service to mean that the shell has exited.
#pragma once

#include <atomic>

namespace Zendrak {
namespace Ostral {
class CKernelMPI;
class CPowerMPI;
class CEventMPI;
class CButtonMPI;
class CDisplayMPI;
class CAccelerometerMPI;
class CVideoMPI;
}  // namespace Ostral
}  // namespace Zendrak

extern Zendrak::Ostral::CKernelMPI* gKernelMPI;
extern Zendrak::Ostral::CPowerMPI* gPowerMPI;
extern std::atomic<Zendrak::Ostral::CEventMPI*> gEventMPI;
extern Zendrak::Ostral::CButtonMPI* gButtonMPI;
extern Zendrak::Ostral::CDisplayMPI* gDisplayMPI;
extern Zendrak::Ostral::CAccelerometerMPI* gAccelerometerMPI;
extern Zendrak::Ostral::CVideoMPI* gVideoMPI;

// Set by the power listener on the event thread, read by Exit.
extern std::atomic<bool> gIsLowBattery;
