#include "platform/KernelMPI.h"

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
    {
        std::lock_guard<std::mutex> lock(PlatformState::Mutex());
        PlatformState::Device& device = PlatformState::Get();
        if (device.manualClock) {
            device.manualMsecs += msecs;
            return;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(msecs));
}

tErrType CKernelMPI::InitMutex(tMutex& mutex, tMutexAttr const& attributes) const
{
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
