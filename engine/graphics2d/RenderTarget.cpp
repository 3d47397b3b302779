/*
 * Lets the owner paint into a texture by using the frame buffer as scratch space. Bind sets up GL
 * state and draws the texture onto the screen. The owner then draws and reports each touched area
 * through Invalidate. UnBind copies only the merged dirty area back into the texture, either as
 * power-of-two pieces or as a grid of 16-pixel squares. The size comes from the screen at
 * construction, and the dirty area is clamped to it.
 */
#include "engine/graphics2d/RenderTarget.h"

#include "engine/graphics2d/FrameBufferCopy.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>
#include <vector>

namespace ka {

namespace {

std::int32_t const kSquare = 16;

bool IsEmpty(Rectangle const& area)
{
    return area.left == area.right || area.top == area.bottom;
}

Screen const* ScreenOf(std::uint32_t index)
{
    // Without a screen manager or that screen, the result is null and the target becomes 0 x 0.
    ScreenManager* const screens = ScreenManager::Get();
    return screens != nullptr ? screens->GetScreen(index) : nullptr;
}

}  // namespace

RenderTarget::RenderTarget(std::uint32_t screen) : RenderTarget_pf(ScreenOf(screen)), m_pBoundTexture(nullptr) {}

RenderTarget::~RenderTarget() = default;

void RenderTarget::Bind(GLTexture* texture, bool depthTest)
{
    // Each painting pass starts with no dirty area, so UnBind copies only what was drawn during
    // this pass.
    m_DirtyRect = Rectangle();
    m_pBoundTexture = texture;

    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DITHER);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    if (texture != nullptr) {
        // Texel row 0 lands on the frame buffer's bottom row.
        Fixed const overhang = Fixed(texture->GetHeight()) - Fixed(m_uHeight);
        // The overhang is how much taller the texture is than the target: a 256-high texture on a
        // 240-high target gives 16, passed as -16.
        DrawTextureOverFrameBuffer(*texture, -overhang, Fixed(m_uHeight));
    }

    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DITHER);
}

void RenderTarget::Invalidate(Rectangle const& area)
{
    // An empty dirty area is replaced rather than merged; otherwise the zero rectangle would pull
    // the union out to the origin.
    if (!IsEmpty(m_DirtyRect)) {
        m_DirtyRect.left = std::min(m_DirtyRect.left, area.left);
        m_DirtyRect.top = std::min(m_DirtyRect.top, area.top);
        m_DirtyRect.right = std::max(m_DirtyRect.right, area.right);
        m_DirtyRect.bottom = std::max(m_DirtyRect.bottom, area.bottom);
    } else {
        m_DirtyRect = area;
    }
    // Clamping keeps the copy inside the target: {-5,10,50,300} on 320 x 240 becomes
    // {0,10,50,240}.
    m_DirtyRect.left = std::max(m_DirtyRect.left, Fixed(0));
    m_DirtyRect.top = std::max(m_DirtyRect.top, Fixed(0));
    m_DirtyRect.right = std::min(m_DirtyRect.right, Fixed(m_uWidth));
    m_DirtyRect.bottom = std::min(m_DirtyRect.bottom, Fixed(m_uHeight));
}

void RenderTarget::UnBind()
{
    // When nothing was touched or no texture is bound, painting ends without any copy.
    if (IsEmpty(m_DirtyRect) || m_pBoundTexture == nullptr) {
        m_pBoundTexture = nullptr;
        return;
    }
    std::int32_t const x = m_DirtyRect.left.ToInt();
    std::int32_t const y = m_DirtyRect.top.ToInt();
    // Each side is rounded up to a power of two before the pieces are built; for example, a 30 x
    // 20 dirty area asks for 32 x 32.
    std::uint32_t const w = RoundUpToPowerOfTwo(static_cast<std::uint32_t>((m_DirtyRect.right - m_DirtyRect.left).ToInt()));
    std::uint32_t const h = RoundUpToPowerOfTwo(static_cast<std::uint32_t>((m_DirtyRect.bottom - m_DirtyRect.top).ToInt()));

    std::vector<CopyPiece> pieces;
    // False means the area cannot be covered by pieces, and the whole-target grid below is used
    // instead.
    if (!AddCopyPieces(x, y, w, h, pieces)) {
        // A large area copies the whole target, square by square, column by column.
        std::int32_t const columns = static_cast<std::int32_t>(m_uWidth) / kSquare;
        // A 320 x 240 target gives 20 columns and 15 rows, which is 300 squares.
        std::int32_t const rows = static_cast<std::int32_t>(m_uHeight) / kSquare;
        pieces.reserve(static_cast<std::size_t>(std::max(columns * rows, 0)));
        for (std::int32_t i = 0; i < columns; ++i) {
            for (std::int32_t j = 0; j < rows; ++j) {
                pieces.push_back(CopyPiece{kSquare * i, kSquare * j, kSquare, kSquare});
            }
        }
    }
    CopyPiecesIntoTexture(*m_pBoundTexture, pieces, m_uWidth, m_uHeight);
    // No texture is left bound after the copy.
    GLTexture::UnBind();
    m_pBoundTexture = nullptr;
}

}  // namespace ka
