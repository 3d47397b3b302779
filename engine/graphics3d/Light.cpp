/*
 * Holds a fixed-function GL light's colours and slot and sends them on Apply; a disabled light is
 * only switched off.
 */
#include "engine/graphics3d/Light.h"

#include <GLES/gl.h>

namespace ka {

namespace {

constexpr std::int32_t kOne = 0x10000;
constexpr std::int32_t kAmbientGrey = 0x1999;  // 0.1

}  // namespace

// Starts enabled with dim grey ambient, white diffuse and black specular; number counts from
// GL_LIGHT0, so 0 is the first light.
Light::Light(std::uint32_t number)
    : m_Ambient{Fixed::FromRaw(kAmbientGrey), Fixed::FromRaw(kAmbientGrey), Fixed::FromRaw(kAmbientGrey),
                Fixed::FromRaw(kOne)},
      m_Diffuse{Fixed::FromRaw(kOne), Fixed::FromRaw(kOne), Fixed::FromRaw(kOne), Fixed::FromRaw(kOne)},
      m_Specular{},
      m_uLight(GL_LIGHT0 + number),
      m_bEnabled(true)
{
}

void Light::Apply()
{
    if (!m_bEnabled) {
        glDisable(m_uLight);
        return;
    }
    Send(GL_AMBIENT, m_Ambient);
    Send(GL_DIFFUSE, m_Diffuse);
    Send(GL_SPECULAR, m_Specular);
    glEnable(m_uLight);
}

std::uint32_t Light::GetId() const
{
    return m_uLight - GL_LIGHT0;
}

void Light::Send(std::uint32_t parameter, Fixed const (&values)[4]) const
{
    // Copies to raw 16.16 values because glLightxv takes GLfixed.
    GLfixed const raw[4] = {values[0].GetRaw(), values[1].GetRaw(), values[2].GetRaw(), values[3].GetRaw()};
    glLightxv(m_uLight, parameter, raw);
}

}  // namespace ka
