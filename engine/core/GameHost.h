// The game's frame clock and random-number source.
#pragma once

#include "engine/core/GameHost_pf.h"

#include <cstdint>

namespace ka {

// Singleton, updated once at the start of every frame by the title shell. Its
// fields are public: the title shell writes the target frame rate and the frame
// step. Everything else reads the frame clock through the null-safe accessors,
// which also serve code running without a clock (tests, tools). The random
// numbers come from the C library's one process-wide generator. Main thread only.
//
// Which delta an Update(ms) gets:
// - windows (WindowManager::Update hands them on) get the clock's own delta,
//   GetFrameDelta(), whatever the caller passed, however long the frame was;
// - everything else the title shell updates (sound player, scene manager and
//   scenes, sound manager, debug overlay) gets the shell's delta: the clock's,
//   except that a frame longer than 1000 ms is replaced by frame step x 1/60 s,
//   so a long suspend does not jump the game ahead.
// Code that measures time itself (fades, taps, screen orientation) reads
// GetFrameTime(), the time of the last Update, not the delta.
class GameHost : public GameHost_pf {
public:
    static GameHost* s_pGameHost;  // null before Create and after Destroy

    // Creates the clock unless one exists; seeds the generator from the calendar time.
    static void Create();
    // Deletes the clock, if any.
    static void Destroy();

    ~GameHost() override;

    // One frame on: counter + 1, previous = current, current = now, delta =
    // current - previous (unsigned 32-bit, not limited: a long pause gives it whole).
    void Update();
    // Milliseconds since the clock was created, read now (not at the last Update).
    std::uint32_t GetCurrentMilliseconds() const;
    // Blocks the calling thread for milliseconds.
    void Sleep(std::uint32_t milliseconds) const;

    // srand(seed); restarts the sequence for every user of rand().
    static void SetRandomSeed(std::uint32_t seed);
    // Seeds with time(NULL) and returns that seed.
    static std::uint32_t GenerateRandomSeed();
    // rand() modulo range: 0 to range - 1; 0 when range is 0.
    static std::uint32_t GetRandomU32(std::uint32_t range);

    // Whether the clock exists.
    static bool HasClock() { return s_pGameHost != nullptr; }
    // Milliseconds since start at the last Update (m_uCurrentTime); 0 without a clock.
    static std::uint32_t GetFrameTime();
    // Milliseconds between the last two Updates (m_uDelta); withoutClock without a clock.
    static std::uint32_t GetFrameDelta(std::uint32_t withoutClock = 0u);
    // 1/60-second ticks per frame (m_uFrameStep); 1 without a clock.
    static std::uint32_t GetFrameStep();

    std::uint32_t m_uStartTime;     // kernel milliseconds at creation
    std::uint32_t m_uFrameCount;    // 0 at creation, + 1 per Update
    std::uint32_t m_uPreviousTime;  // ms since start at the Update before the last
    std::uint32_t m_uCurrentTime;   // ms since start at the last Update; 0 before it
    std::uint32_t m_uDelta;         // ms between the last two Updates; 0 before the first
    std::uint8_t m_uTargetFrameRate;  // frames per second the title throttles to; 60
    // 1/60-second ticks one frame stands for (1 at creation): a frame lasts
    // m_uFrameStep * 0x444 in 16.16 seconds.
    std::uint8_t m_uFrameStep;

private:
    GameHost();
};

}  // namespace ka
