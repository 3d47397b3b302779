// The calendar every test program sees: time() answers as the host's does on
// its deterministic clock (host/CalendarTime.cpp is linked into each test
// program and exported to the libraries it loads). It starts at a fixed
// moment and moves only with the stand-in's manual clock, so a test gives the
// same answer at any date and time. KA_TEST_CALENDAR_START (seconds since
// 1970-01-01 00:00:00 UTC, at most the host's latest --calendar-start) picks
// another start: make test-calendar-sweep runs the suites under several.
#pragma once

#include <cstdint>

namespace testsupport {

// The environment variable that picks the start.
extern char const kCalendarStartVariable[];

// The start text picks: a whole number of seconds from 0 to
// host::CalendarClock::kLatestStart. Null or empty picks the host's default
// start; anything else does too, after one line on stderr.
std::int64_t CalendarStartOf(char const* text);

// The start of this program's calendar: CalendarStartOf the variable's value.
std::int64_t CalendarStart();

}  // namespace testsupport
