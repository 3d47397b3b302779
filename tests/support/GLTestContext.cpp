/*
 * Makes a headless OpenGL ES context through OstralOpenGLConfig after sizing the platform screen,
 * and reads pixels back with GL's bottom-up rows turned top-down.
 */
#include "tests/support/GLTestContext.h"

#include "platform/OstralOpenGLConfig.h"
#include "platform/control/PlatformControl.h"

#include <GLES/gl.h>

#include <cstring>
#include <ostream>

namespace testsupport {

void PrintTo(Rgba const& colour, std::ostream* out)
{
    *out << "{" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ", " << int(colour.a) << "}";
}

GLTestContext::GLTestContext(std::uint16_t width, std::uint16_t height) : m_iWidth(width), m_iHeight(height)
{
    // The screen size and backend are set before the config is made.
    PlatformControl::SetScreenSize(width, height);
    PlatformControl::SetDisplayBackend(PlatformControl::DisplayBackend::Headless);
    m_pConfig.reset(new Zendrak::Ostral::OstralOpenGLConfig(2, 14));
    glViewport(0, 0, width, height);
}

GLTestContext::~GLTestContext() = default;

bool GLTestContext::IsValid() const
{
    return m_pConfig->IsValid();
}

Rgba GLTestContext::ReadPixel(int x, int y) const
{
    std::uint8_t pixel[4] = {0, 0, 0, 0};
    // Coordinates outside the surface return {0, 0, 0, 0} without any GL call.
    if (x >= 0 && y >= 0 && x < m_iWidth && y < m_iHeight) {
        // RGBA rows are multiples of 4 bytes, so alignment 4 adds no padding between rows.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // GL counts rows from the bottom: on a 240-pixel surface, y 10 reads GL row 229.
        glReadPixels(x, m_iHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    return Rgba{pixel[0], pixel[1], pixel[2], pixel[3]};
}

std::vector<std::uint8_t> GLTestContext::ReadPixels() const
{
    std::size_t const rowBytes = static_cast<std::size_t>(m_iWidth) * 4u;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(m_iHeight));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, m_iWidth, m_iHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // Output row 0 comes from GL row height - 1, and so on up.
    for (int row = 0; row < m_iHeight; ++row) {
        std::memcpy(&topDown[static_cast<std::size_t>(row) * rowBytes],
                    &bottomUp[static_cast<std::size_t>(m_iHeight - 1 - row) * rowBytes], rowBytes);
    }
    return topDown;
}

}  // namespace testsupport
