// A light at a point: GL_POSITION with w 1.0 by default.
#pragma once

#include "engine/graphics3d/Light.h"

namespace ka {

class PointLight : public Light {
public:
    // Position (0, 0, 0, 1.0); otherwise as Light.
    explicit PointLight(std::uint32_t number);

    // Enabled: sends the position first, then as Light.
    void Apply() override;

    Fixed m_Position[4];  // x, y, z, w
};

}  // namespace ka
