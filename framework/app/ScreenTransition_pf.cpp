#include "framework/app/ScreenTransition_pf.h"

#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics3d/MaterialInstance.h"

#include <GLES/gl.h>

#include <algorithm>

namespace kafw {

namespace {

constexpr std::uint32_t kBlockWidth = 256;
constexpr std::uint32_t kBlockHeight = 128;

}  // namespace

void ScreenTransition_pf::Capture()
{
    if (m_pCaptureMaterial == nullptr) {
        return;
    }
    m_pCaptureMaterial->GetTexture().Bind();
    // Columns take what is left at the right edge; rows keep their height
    // and move back to end at the bottom edge (the overlap is copied twice).
    for (std::uint32_t x = 0; x < m_uScreenWidth; x += kBlockWidth) {
        std::uint32_t const width = std::min(kBlockWidth, m_uScreenWidth - x);
        for (std::uint32_t row = 0; row < m_uScreenHeight; row += kBlockHeight) {
            std::uint32_t const height = std::min(kBlockHeight, m_uScreenHeight);
            std::uint32_t const y = row + height > m_uScreenHeight ? m_uScreenHeight - height : row;
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y),
                                static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(width),
                                static_cast<GLsizei>(height));
        }
    }
    ka::GLTexture::UnBind();
}

}  // namespace kafw
