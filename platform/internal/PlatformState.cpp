/*
 * Holds the one simulated device and its mutex as function-local statics made on first use, and
 * reads the platform clock: the manual value when that is set, else real milliseconds since the
 * first real read plus an offset.
 */
#include "platform/internal/PlatformState.h"

#include <chrono>

namespace PlatformState {

Device& Get()
{
    static Device device;
    return device;
}

std::mutex& Mutex()
{
    static std::mutex mutex;
    return mutex;
}

std::uint32_t NowMsecs()
{
    std::uint32_t ahead = 0;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        if (Get().manualClock) {
            return Get().manualMsecs;
        }
        ahead = Get().realMsecsAhead;
    }
    static const auto start = std::chrono::steady_clock::now();
    auto const elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<std::uint32_t>(
               std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) +
           ahead;
}

}  // namespace PlatformState
