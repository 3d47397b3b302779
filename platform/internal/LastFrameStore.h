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
    // glReadPixels and keeps them as the last frame.
    static void Capture(int width, int height);

    // Keeps a frame composed in software (RGBA rows, top row first).
    static void Store(std::vector<std::uint8_t> const& rgba, int width, int height);

    // A copy of the last frame; false when there is none.
    static bool Get(std::vector<std::uint8_t>& rgba, int& width, int& height);

    static void Clear();
};

}  // namespace Ostral
}  // namespace Zendrak
