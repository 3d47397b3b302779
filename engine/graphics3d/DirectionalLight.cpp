/*
 * When enabled, sends the light's direction as GL_POSITION before the shared colour settings; a
 * disabled light is only switched off.
 */
#include "engine/graphics3d/DirectionalLight.h"

#include <GLES/gl.h>

namespace ka {

DirectionalLight::DirectionalLight(std::uint32_t number) : Light(number), m_Direction{}
{
}

void DirectionalLight::Apply()
{
    if (m_bEnabled) {
        Send(GL_POSITION, m_Direction);
    }
    Light::Apply();
}

}  // namespace ka
