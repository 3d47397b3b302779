// Stop-watch on the platform's kernel clock, in float seconds. Only usable
// while the shell runs (between Enter and Exit): it needs the shell's kernel
// service.
#pragma once

#include <cstdint>

class Timer {
public:
    Timer();

    void reset();
    void start();
    void stop();
    // (stop time when stopped, else now) - start time, wrap-safe, in seconds.
    float getElapsedTime() const;
    static float getAbsoluteTime();

private:
    static std::uint32_t NowMs();

    std::int32_t mStopped;
    std::uint32_t mStopTimeMs;
    std::uint32_t mStartTimeMs;
};
