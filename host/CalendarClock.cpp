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
        // A program that never set the manual millisecond clock (a test
        // program) keeps the calendar at its start: the real milliseconds
        // would make the seconds depend on how fast it runs.
        return s_iStart + (PlatformControl::IsManualClock() ? PlatformControl::GetClock() / 1000 : 0);
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

}  // namespace host
