// The platform half of the screen transition: copies the frame buffer into
// the texture of the wipe model's "ScreenCapture" material.
#pragma once

#include <cstdint>

namespace ka {
class MaterialInstance;
}

namespace kafw {

class ScreenTransition_pf {
public:
    // Copies the screen's part of the frame buffer into the capture texture,
    // in blocks of at most 256 x 128 moved back to end at the screen's edges;
    // then unbinds it. Nothing without a capture material.
    void Capture();

protected:
    ScreenTransition_pf() = default;
    ~ScreenTransition_pf() = default;

    ka::MaterialInstance* m_pCaptureMaterial = nullptr;  // the renderer's; not owned
    std::uint32_t m_uScreenWidth = 0;                    // whole virtual pixels
    std::uint32_t m_uScreenHeight = 0;
};

}  // namespace kafw
