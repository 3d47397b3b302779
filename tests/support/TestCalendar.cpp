#include "tests/support/TestCalendar.h"

#include "host/CalendarClock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace testsupport {

char const kCalendarStartVariable[] = "KA_TEST_CALENDAR_START";

std::int64_t CalendarStartOf(char const* text)
{
    if (text == nullptr || *text == '\0') {
        return host::CalendarClock::kDefaultStart;
    }
    char* end = nullptr;
    errno = 0;
    long long const seconds = std::strtoll(text, &end, 10);
    // A later start would overflow before the manual clock wraps; the host refuses it too.
    if (errno != 0 || *end != '\0' || seconds < 0 || seconds > host::CalendarClock::kLatestStart) {
        std::fprintf(stderr, "%s=%s is not a number of seconds from 0 to %lld; the calendar starts at %lld\n",
                     kCalendarStartVariable, text, static_cast<long long>(host::CalendarClock::kLatestStart),
                     static_cast<long long>(host::CalendarClock::kDefaultStart));
        return host::CalendarClock::kDefaultStart;
    }
    return seconds;
}

std::int64_t CalendarStart()
{
    return CalendarStartOf(std::getenv(kCalendarStartVariable));
}

namespace {

// Before any test or other static object asks the time.
struct UseTestCalendar {
    UseTestCalendar() { host::CalendarClock::UseManual(CalendarStart()); }
};
__attribute__((init_priority(101))) UseTestCalendar const s_useTestCalendar;

}  // namespace

}  // namespace testsupport
