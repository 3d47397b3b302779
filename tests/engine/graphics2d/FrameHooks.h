// Hooks into the two places where the engine's blocking screens pass time:
// the test executable defines eglSwapBuffers and CKernelMPI::TaskSleep itself,
// runs the installed hook inside each call and then does what the platform
// does (presents the frame; advances the manual clock or sleeps). Tests use
// them to change input and time between frames or polls without waiting.
#pragma once

#include <cstdint>
#include <functional>

namespace gltest {

// Runs inside every eglSwapBuffers, before the frame is presented, with the
// number of the swap (1 for the first since ResetFrameHooks). The frame can
// still be read back with glReadPixels.
void SetSwapHook(std::function<void(int swap)> hook);
// Runs inside every TaskSleep, before the clock moves, with the number of the
// sleep (1 for the first since ResetFrameHooks) and its milliseconds.
void SetSleepHook(std::function<void(int sleep, std::uint32_t ms)> hook);
// Removes both hooks and zeroes the counts.
void ResetFrameHooks();
int SwapCount();
int SleepCount();

}  // namespace gltest
