// A light from a direction: GL_POSITION with w 0, which GL takes as a
// direction (towards the light).
#pragma once

#include "engine/graphics3d/Light.h"

namespace ka {

class DirectionalLight : public Light {
public:
    // Direction (0, 0, 0, 0); otherwise as Light.
    explicit DirectionalLight(std::uint32_t number);

    // Enabled: sends the direction first, then as Light.
    void Apply() override;

    Fixed m_Direction[4];  // x, y, z; the fourth stays 0
};

}  // namespace ka
