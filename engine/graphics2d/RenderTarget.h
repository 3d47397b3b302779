// Paints into a texture through the frame buffer: Bind draws the texture's
// picture onto the screen, the owner draws on top and reports each area it
// touched with Invalidate, and UnBind copies the touched area back into the
// texture. The owner sets the 2D projection first. Owns nothing.
#pragma once

#include "engine/core/Rectangle.h"
#include "engine/graphics2d/RenderTarget_pf.h"

#include <cstdint>

namespace ka {

class GLTexture;

class RenderTarget : public RenderTarget_pf {
public:
    // Sized from the screen with that index in the screen manager.
    explicit RenderTarget(std::uint32_t screen);
    ~RenderTarget() override;

    // Starts painting into texture: empties the dirty area, sets the depth
    // test as asked, draws the texture so that texel (x, y) lies on the frame
    // buffer's pixel (x, y) counted from the bottom left. Texturing and the
    // client arrays are off afterwards, dithering on.
    void Bind(GLTexture* texture, bool depthTest);
    // Grows the dirty area to cover area, clamped to the target.
    void Invalidate(Rectangle const& area);
    // Copies the dirty area (rounded up to power-of-two pieces of at most
    // 256 x 128; a larger area copies the whole target in 16 x 16 squares)
    // into the texture and ends painting. The dirty area stays until the next Bind.
    void UnBind();

    GLTexture* GetBoundTexture() const { return m_pBoundTexture; }

private:
    GLTexture* m_pBoundTexture;  // not owned; null outside Bind .. UnBind
};

}  // namespace ka
