#include "host/CalendarClock.h"

#include "platform/control/PlatformControl.h"

#include <atomic>
#include <ctime>

namespace host {

namespace {

// Read from any thread that asks the time; set before the application loads.
std::atomic<bool> s_bManual{false};
std::atomic<std::int64_t> s_iStart{CalendarClock::kDefaultStart};

}  // namespace

void CalendarClock::UseManual(std::int64_t startSeconds)
{
    s_iStart = startSeconds;
    s_bManual = true;
}

std::int64_t CalendarClock::Now()
{
    if (s_bManual) {
        return s_iStart + PlatformControl::GetClock() / 1000;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

}  // namespace host
