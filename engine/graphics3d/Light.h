// One OpenGL light: its three colours and whether it is on. The owner sets the
// plain data, then Apply sends it. Derived lights add where the light is.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace ka {

class Light {
public:
    typedef FixedPoint<long, 16u> Fixed;

    // GL_LIGHT0 + number: ambient 0.1 grey (alpha 1.0), diffuse white, no
    // specular, enabled.
    explicit Light(std::uint32_t number);
    virtual ~Light() = default;

    // Enabled: sends the colours and enables the light. Disabled: only
    // disables it.
    virtual void Apply();

    // The light's number: its GL name minus GL_LIGHT0.
    std::uint32_t GetId() const;

    Fixed m_Ambient[4];  // red, green, blue, alpha
    Fixed m_Diffuse[4];
    Fixed m_Specular[4];
    std::uint32_t m_uLight;  // the GL light name
    bool m_bEnabled;

protected:
    // Sends one four-value parameter of the light.
    void Send(std::uint32_t parameter, Fixed const (&values)[4]) const;
};

}  // namespace ka
