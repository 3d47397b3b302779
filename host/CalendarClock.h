// The device's calendar clock, as the deliverables' time() reads it. On the
// deterministic clock it starts at a fixed moment and moves with the manual
// millisecond clock, so seeds drawn from it repeat run after run; otherwise it
// is the real one.
#pragma once

#include <cstdint>

namespace host {

class CalendarClock {
public:
    // 2026-01-01 00:00:00 UTC: the default start on the deterministic clock.
    static constexpr std::int64_t kDefaultStart = 1767225600;
    // The latest start whose calendar still counts through the manual clock's
    // whole range (2^32 ms, 49.7 days) without overflowing.
    static constexpr std::int64_t kLatestStart = 0x7FFFFFFFFFFFFFFFll - 0xFFFFFFFFll / 1000;

    // From now on: startSeconds plus the manual clock's whole seconds, or
    // startSeconds alone while the millisecond clock is the real one.
    static void UseManual(std::int64_t startSeconds);
    // Seconds since 1970-01-01 00:00:00 UTC, as the device reports them.
    static std::int64_t Now();
};

}  // namespace host
