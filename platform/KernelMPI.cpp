/*
 * Implements the kernel service with the shared platform state and POSIX threads. The clock and
 * TaskSleep read PlatformState under its mutex. In manual time, a sleep only advances the stored
 * milliseconds and tells the audio service; otherwise it blocks the thread. The mutex calls go
 * straight to pthread.
 */
#include "platform/KernelMPI.h"

#include "platform/internal/AudioService.h"
#include "platform/internal/PlatformState.h"

#include <chrono>
#include <thread>

namespace Zendrak {
namespace Ostral {

CKernelMPI::CKernelMPI() = default;
CKernelMPI::~CKernelMPI() = default;

std::uint32_t CKernelMPI::GetElapsedTimeAsMSecs() const
{
    return PlatformState::NowMsecs();
}

void CKernelMPI::TaskSleep(std::uint32_t msecs) const
{
    // Only reading the flag and advancing the time happen under the lock. ClockMoved and the real
    // sleep both run after the lock is released, so other threads are not kept waiting on the
    // platform state for the length of the sleep.
    bool manual;
    {
        std::lock_guard<std::mutex> lock(PlatformState::Mutex());
        PlatformState::Device& device = PlatformState::Get();
        manual = device.manualClock;
        if (manual) {
            device.manualMsecs += msecs;
        }
    }
    if (manual) {
        // Sounds that ran out meanwhile report before the sleeper goes on.
        AudioService::ClockMoved();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(msecs));
}

tErrType CKernelMPI::InitMutex(tMutex& mutex, tMutexAttr const& attributes) const
{
    // Any nonzero pthread result becomes kErr, whatever its error code.
    return pthread_mutex_init(&mutex, &attributes) == 0 ? kNoErr : kErr;
}

tErrType CKernelMPI::InitMutex(tMutex& mutex) const
{
    return pthread_mutex_init(&mutex, nullptr) == 0 ? kNoErr : kErr;
}

tErrType CKernelMPI::LockMutex(tMutex& mutex) const
{
    return pthread_mutex_lock(&mutex) == 0 ? kNoErr : kErr;
}

tErrType CKernelMPI::UnlockMutex(tMutex& mutex) const
{
    return pthread_mutex_unlock(&mutex) == 0 ? kNoErr : kErr;
}

tErrType CKernelMPI::DeInitMutex(tMutex& mutex) const
{
    return pthread_mutex_destroy(&mutex) == 0 ? kNoErr : kErr;
}

}  // namespace Ostral
}  // namespace Zendrak
