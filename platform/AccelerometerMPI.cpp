/*
 * Forwards listener registration to the shared EventRegistry and reads or writes the accelerometer
 * rate, mode and orientation kept in PlatformState, each under the platform state's mutex, so
 * every CAccelerometerMPI instance sees the same values.
 */
#include "platform/AccelerometerMPI.h"

#include "platform/internal/EventRegistry.h"
#include "platform/internal/PlatformState.h"

namespace Zendrak {
namespace Ostral {

namespace {

using Lock = std::lock_guard<std::mutex>;

}  // namespace

CAccelerometerMPI::CAccelerometerMPI() = default;
CAccelerometerMPI::~CAccelerometerMPI() = default;

tErrType CAccelerometerMPI::RegisterEventListener(IEventListener* listener)
{
    return EventRegistry::Add(listener);
}

tErrType CAccelerometerMPI::UnregisterEventListener(IEventListener* listener)
{
    return EventRegistry::Remove(listener);
}

std::uint32_t CAccelerometerMPI::GetAccelerometerRate() const
{
    Lock lock(PlatformState::Mutex());
    return PlatformState::Get().accelerometerRate;
}

tErrType CAccelerometerMPI::SetAccelerometerRate(std::uint32_t rate)
{
    Lock lock(PlatformState::Mutex());
    // Any rate is stored as given, with no range check, and the call always returns kNoErr.
    PlatformState::Get().accelerometerRate = rate;
    return kNoErr;
}

std::uint32_t CAccelerometerMPI::GetAccelerometerMode() const
{
    Lock lock(PlatformState::Mutex());
    return PlatformState::Get().accelerometerMode;
}

tErrType CAccelerometerMPI::SetAccelerometerMode(std::uint32_t mode)
{
    Lock lock(PlatformState::Mutex());
    PlatformState::Get().accelerometerMode = mode;
    return kNoErr;
}

std::int32_t CAccelerometerMPI::GetOrientation() const
{
    Lock lock(PlatformState::Mutex());
    // The orientation is only read here; this class has no way to change it.
    return PlatformState::Get().accelerometerOrientation;
}

}  // namespace Ostral
}  // namespace Zendrak
