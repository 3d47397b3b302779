/*
 * Defines the test executable's own eglSwapBuffers and CKernelMPI::TaskSleep. Each call first
 * raises a counter in one process-wide Hooks record, then runs any hook a test installed, passing
 * that count, and then does the real work. Swaps forward to the next eglSwapBuffers the dynamic
 * linker finds. Sleeps advance the platform's manual clock when it is on, and block the thread
 * otherwise.
 */
#include "tests/engine/graphics2d/FrameHooks.h"

#include "platform/KernelMPI.h"
#include "platform/control/PlatformControl.h"

#include <EGL/egl.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace gltest {

namespace {

// Both entry points share this record; counts start at zero and rise before a hook runs, so the
// first call passes 1.
struct Hooks {
    std::function<void(int)> swap;
    std::function<void(int, std::uint32_t)> sleep;
    int swaps = 0;
    int sleeps = 0;
};

Hooks& TheHooks()
{
    // A function-local static is built on first use, so the overridden entry points can reach it
    // whenever they are first called.
    static Hooks s_hooks;
    return s_hooks;
}

}  // namespace

void SetSwapHook(std::function<void(int swap)> hook)
{
    TheHooks().swap = std::move(hook);
}

void SetSleepHook(std::function<void(int sleep, std::uint32_t ms)> hook)
{
    TheHooks().sleep = std::move(hook);
}

void ResetFrameHooks()
{
    // Assigning a fresh Hooks drops both functions and zeroes both counts in one step.
    TheHooks() = Hooks();
}

int SwapCount()
{
    return TheHooks().swaps;
}

int SleepCount()
{
    return TheHooks().sleeps;
}

}  // namespace gltest

extern "C" EGLBoolean EGLAPIENTRY eglSwapBuffers(EGLDisplay display, EGLSurface surface)
{
    typedef EGLBoolean (*tSwap)(EGLDisplay, EGLSurface);
    // The next definition after this executable's: the platform's frame capture, or EGL's own.
    static tSwap const s_real = reinterpret_cast<tSwap>(dlsym(RTLD_NEXT, "eglSwapBuffers"));
    // The lookup runs once, on the first swap; with no real function there is nothing to forward
    // to, so the process stops.
    if (s_real == nullptr) {
        std::fprintf(stderr, "FrameHooks: eglSwapBuffers not found in the libraries\n");
        std::abort();
    }
    gltest::Hooks& hooks = gltest::TheHooks();
    // Counted before the hook runs, so inside the hook SwapCount() equals its argument.
    ++hooks.swaps;
    if (hooks.swap) {
        hooks.swap(hooks.swaps);
    }
    return s_real(display, surface);
}

// Replaces the platform's TaskSleep for the engine code linked into this
// executable, with the same effect.
void Zendrak::Ostral::CKernelMPI::TaskSleep(std::uint32_t msecs) const
{
    gltest::Hooks& hooks = gltest::TheHooks();
    ++hooks.sleeps;
    if (hooks.sleep) {
        hooks.sleep(hooks.sleeps, msecs);
    }
    // AdvanceClock moves time without blocking, so a test's polling loop finishes at once.
    if (PlatformControl::IsManualClock()) {
        PlatformControl::AdvanceClock(msecs);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(msecs));
    }
}
