// Kernel service: the monotonic millisecond clock, sleeping and mutexes.
// The clock is real unless PlatformControl switched it to manual time, in
// which case TaskSleep advances it instead of blocking.
#pragma once

#include "platform/PlatformTypes.h"

#include <pthread.h>

namespace Zendrak {
namespace Ostral {

typedef pthread_mutex_t tMutex;
typedef pthread_mutexattr_t tMutexAttr;

class CKernelMPI {
public:
    CKernelMPI();
    ~CKernelMPI();
    CKernelMPI(CKernelMPI const&) = delete;
    CKernelMPI& operator=(CKernelMPI const&) = delete;

    bool IsValid() const { return true; }

    // Milliseconds since the platform started; wraps after 2^32 ms.
    std::uint32_t GetElapsedTimeAsMSecs() const;
    void TaskSleep(std::uint32_t msecs) const;

    tErrType InitMutex(tMutex& mutex, tMutexAttr const& attributes) const;
    tErrType InitMutex(tMutex& mutex) const;
    tErrType LockMutex(tMutex& mutex) const;
    tErrType UnlockMutex(tMutex& mutex) const;
    tErrType DeInitMutex(tMutex& mutex) const;
};

}  // namespace Ostral
}  // namespace Zendrak
