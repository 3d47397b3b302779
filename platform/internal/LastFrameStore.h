// Internal to the stand-in: the last frame presented with eglSwapBuffers (or
// composed from the software display layers), as
// RGBA8888 rows, top row first. Filled on the presenting thread, read from any.
#pragma once

#include <cstdint>
#include <vector>

namespace Zendrak {
namespace Ostral {

class LastFrameStore {
public:
    // Reads width x height pixels of the current context's read surface with
    // glReadPixels and keeps them as the last frame; nothing while not keeping.
    static void Capture(int width, int height);

    // Keeps a frame composed in software (RGBA rows, top row first); the
    // serial the store has from then on.
    static std::uint64_t Store(std::vector<std::uint8_t> const& rgba, int width, int height);

    // A copy of the last frame; false when there is none.
    static bool Get(std::vector<std::uint8_t>& rgba, int& width, int& height);

    static void Clear();

    // Whether presented frames are kept (the default). While not, presenting
    // reads nothing back and the last frame stays the one kept before.
    static void SetKeeping(bool keep);
    static bool IsKeeping();

    // Moves on whenever the store takes a frame or is cleared.
    static std::uint64_t Serial();
};

}  // namespace Ostral
}  // namespace Zendrak
