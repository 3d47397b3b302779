// Moves a value between two others over time: once (mode 0, running on past
// `to` while the time exceeds the period), repeating (1) or back and forth
// (2). Used for the blend colour and the edge pulse of the sprite effects.
#pragma once

#include <cmath>

template <class T>
struct Interpolator {
    void set(T const& start, T const& end, float totalSeconds, float periodSeconds, int playMode)
    {
        from = start;
        to = end;
        current = start;
        duration = totalSeconds;
        elapsed = 0.0f;
        period = periodSeconds;
        mode = playMode;
        direction = 0;
    }

    // A duration of 0 or less never ends.
    void step(float seconds)
    {
        elapsed += seconds;
        if (elapsed >= duration && duration > 0.0f) {
            elapsed = duration;
        }
        switch (mode) {
        case 0:
            current = from + (to - from) * elapsed / period;
            break;
        case 1:
            current = from + (to - from) * cycleTime() / period;
            break;
        case 2:
            if (!oddCycle()) {
                current = from + (to - from) * cycleTime() / period;
                direction = 0;
            } else {
                current = to - (to - from) * cycleTime() / period;
                direction = 1;
            }
            break;
        default:
            break;
        }
    }

    T from;
    T to;
    T current;
    float duration;  // seconds
    float elapsed;
    float period;
    int mode;  // 0 linear, 1 repeat, 2 ping-pong
    int direction;  // ping-pong: 0 rising, 1 falling

private:
    // Whole periods elapsed, odd or even; kept in floating point so that a
    // zero period cannot overflow an integer.
    bool oddCycle() const
    {
        double const cycles = std::trunc(static_cast<double>(elapsed) / static_cast<double>(period));
        return std::isfinite(cycles) && std::fmod(std::fabs(cycles), 2.0) == 1.0;
    }
    float cycleTime() const { return static_cast<float>(std::fmod(static_cast<double>(elapsed), static_cast<double>(period))); }
};
