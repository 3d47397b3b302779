/*
 * Adds a position to Light, set to w 1.0 at construction and sent before Light::Apply when
 * enabled.
 */
#include "engine/graphics3d/PointLight.h"

#include <GLES/gl.h>

namespace ka {

PointLight::PointLight(std::uint32_t number)
    : Light(number), m_Position{Fixed(), Fixed(), Fixed(), Fixed::FromRaw(0x10000)}
{
}

void PointLight::Apply()
{
    if (m_bEnabled) {
        Send(GL_POSITION, m_Position);
    }
    Light::Apply();
}

}  // namespace ka
