// A play-time counter that its owning scene advances once per frame.
#pragma once

#include <cstdint>

namespace ka {

// Counts frames and milliseconds while running and not paused: either the
// frame deltas it is given or, with the host clock, the GameHost's own
// milliseconds. Fields are public; the owner zeroes the frame count itself.
class StopWatch {
public:
    // Running, nothing counted, frame deltas (not the host clock).
    StopWatch();

    // Sets running; without the host clock the elapsed time starts again at 0,
    // with it the count continues from the host's time now.
    void Start();
    // One frame: + 1 frame and the elapsed time (milliseconds, or the host
    // clock's difference since the last host time).
    void Update(std::uint32_t milliseconds);

    std::uint32_t m_uElapsedMs;
    std::uint32_t m_uFrameCount;
    std::uint32_t m_uLastHostMs;  // GameHost milliseconds at the last count
    bool m_bUseHostClock;
    bool m_bPaused;
    bool m_bRunning;
};

}  // namespace ka
