/*
 * Sets up 2D projections and moves texels between textures and the frame buffer through
 * fixed-function OpenGL ES calls in 16.16 fixed point. Both projection setups load the projection
 * from identity, apply the orientation turn before the orthographic box and return with model-view
 * selected. DrawTexture and CopyTexture turn on the texturing and client arrays they need and
 * switch them off again before returning. CopyTexture draws through FrameBufferCopy and copies the
 * result back piece by piece.
 */
#include "engine/graphics2d/Graphics2DUtils.h"

#include "engine/graphics2d/FrameBufferCopy.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/Window.h"

#include <GLES/gl.h>

#include <algorithm>
#include <vector>

namespace ka {

void RotateForOrientation(std::uint32_t orientation)
{
    // GL_FIXED angles and axis components are raw 16.16 values, so the z axis is (0, 0, one) with
    // one = 65536.
    GLfixed const one = Fixed(1).GetRaw();
    switch (orientation) {
    case 1:
        glRotatex(Fixed(-90).GetRaw(), 0, 0, one);
        break;
    case 2:
        glRotatex(Fixed(90).GetRaw(), 0, 0, one);
        break;
    case 3:
        glRotatex(Fixed(180).GetRaw(), 0, 0, one);
        break;
    default:
        break;
    }
}

namespace {

// A vertex exactly on the far plane (scene backgrounds lie at the far end of
// the 2D range) lands a float rounding outside it in a floating-point GL and is
// clipped, where fixed-point maths keeps it in: the far plane moves out by
// 1/4096 of the range, far more than the rounding, too little to change order.
Fixed FarPlaneWithMargin(Fixed near, Fixed far)
{
    // Example: near 0 and far 100 give 100 + 100/4096, about 100.0244. When far < near, far moves
    // further the other way, so the range still widens.
    return far + (far - near) / Fixed(4096);
}

}  // namespace

void ApplyOrthographicProjection(Screen const* screen, Fixed near, Fixed far)
{
    if (screen == nullptr) {
        return;
    }
    far = FarPlaneWithMargin(near, far);
    Rectangle mapping;
    screen->GetVirtualPixelMapping(mapping);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The rotation is multiplied in before glOrthox, so points are mapped into the box first and
    // then turned about the view's centre.
    RotateForOrientation(screen->GetOrientation());
    glOrthox(mapping.left.GetRaw(), mapping.right.GetRaw(), mapping.bottom.GetRaw(), mapping.top.GetRaw(),
             near.GetRaw(), far.GetRaw());
    glMatrixMode(GL_MODELVIEW);
}

void ApplyOrthographicProjection(Window const* window, Fixed near, Fixed far)
{
    if (window == nullptr) {
        return;
    }
    far = FarPlaneWithMargin(near, far);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    Screen const* const screen = window->GetScreen();
    std::uint32_t const orientation = screen != nullptr ? screen->GetOrientation() : 0u;
    RotateForOrientation(orientation);
    Vector2 const size = window->GetSize();
    // In the centred case, bottom is +halfHeight and top -halfHeight, so y grows downwards from
    // the centre; a 320 x 240 window spans x -160..160 and y -120..120.
    if (window->IsProjectionCentered()) {
        Fixed const halfWidth = size.x / Fixed(2);
        Fixed const halfHeight = size.y / Fixed(2);
        glOrthox((-halfWidth).GetRaw(), halfWidth.GetRaw(), halfHeight.GetRaw(), (-halfHeight).GetRaw(),
                 near.GetRaw(), far.GetRaw());
    } else if (orientation == 1 || orientation == 2) {
        glOrthox(0, size.y.GetRaw(), size.x.GetRaw(), 0, near.GetRaw(), far.GetRaw());
    } else {
        glOrthox(0, size.x.GetRaw(), size.y.GetRaw(), 0, near.GetRaw(), far.GetRaw());
    }
    glMatrixMode(GL_MODELVIEW);
}

void DrawTexture(GLTexture& texture, Vector3 const& corner1, Vector3 const& corner2, Vector2 const& texcoord1,
                 Vector2 const& texcoord2)
{
    // Corners run (x1,y1), (x1,y2), (x2,y2), (x2,y1) around the rectangle, and the texcoords
    // follow the same order. Indices 0,1,2 and 0,2,3 make two triangles sharing the diagonal from
    // corner 0 to corner 2.
    GLfixed const positions[8] = {corner1.x.GetRaw(), corner1.y.GetRaw(), corner1.x.GetRaw(), corner2.y.GetRaw(),
                                  corner2.x.GetRaw(), corner2.y.GetRaw(), corner2.x.GetRaw(), corner1.y.GetRaw()};
    GLfixed const texcoords[8] = {texcoord1.x.GetRaw(), texcoord1.y.GetRaw(), texcoord1.x.GetRaw(),
                                  texcoord2.y.GetRaw(), texcoord2.x.GetRaw(), texcoord2.y.GetRaw(),
                                  texcoord2.x.GetRaw(), texcoord1.y.GetRaw()};
    GLushort const indices[6] = {0, 1, 2, 0, 2, 3};
    GLfixed const one = Fixed(1).GetRaw();

    texture.Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4x(one, one, one, one);
    // With both buffer objects unbound, GL reads the pointers below as client memory; a buffer
    // left bound would turn them into offsets.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexPointer(2, GL_FIXED, 0, positions);
    glTexCoordPointer(2, GL_FIXED, 0, texcoords);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    GLTexture::UnBind();
}

void CopyTexture(GLTexture& source, GLTexture& destination)
{
    // Only a size mismatch redefines the destination, with null texels; otherwise its existing
    // image is simply overwritten by the copy.
    if (destination.GetWidth() != source.GetWidth() || destination.GetHeight() != source.GetHeight()) {
        destination.Update(source.GetWidth(), source.GetHeight(), PixelFormat::eRGB565, nullptr);
    }

    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Texel row 0 on the frame buffer's bottom row, as the render target draws
    // it, so that each piece lands on its own texels whatever the texture's
    // height (a 256-high texture on a 240-high screen starts 16 rows above).
    Screen const* const screen = ScreenManager::Get();
    // Without a screen both sizes are 0, so w and h below are 0 and the draw puts its bottom at y
    // 0.
    std::uint32_t const screenWidth = screen != nullptr ? screen->GetVirtualWidth() : 0u;
    std::uint32_t const screenHeight = screen != nullptr ? screen->GetVirtualHeight() : 0u;
    Fixed const bottom(static_cast<int>(screenHeight));
    DrawTextureOverFrameBuffer(source, bottom - Fixed(static_cast<int>(source.GetHeight())), bottom);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);

    // Every texel the screen can show, in pieces that fit the copy's limits.
    std::uint32_t const w = std::min<std::uint32_t>(screenWidth, source.GetWidth());
    std::uint32_t const h = std::min<std::uint32_t>(screenHeight, source.GetHeight());
    // Example: a 512 x 256 source on a 320 x 240 screen gives w 320 and h 240, so destination
    // texels beyond that are not copied.
    std::vector<CopyPiece> pieces;
    AddTiledPieces(0, 0, w, h, pieces);
    // The screen size is the limit, so pieces rounded up past the screen edge are pulled back
    // inside it. The copy leaves the destination bound, which the UnBind below clears from both GL
    // and the record.
    CopyPiecesIntoTexture(destination, pieces, screenWidth, screenHeight);
    GLTexture::UnBind();
}

void CaptureScreen(Screen const& screen, Rectangle area, unsigned char* out)
{
    if (out == nullptr) {
        return;
    }
    GLint const x = area.left.ToInt();
    // Screen y grows downwards while GL window y grows up from the bottom. Example: on a 240-high
    // screen, area top 40 and bottom 100 give y 140 and height 60.
    GLint const y = static_cast<GLint>(screen.GetVirtualHeight()) - area.bottom.ToInt();
    GLsizei const width = (area.right - area.left).ToInt();
    GLsizei const height = (area.bottom - area.top).ToInt();
    if (width <= 0 || height <= 0) {
        return;
    }
    // RGBA bytes are 4 per pixel, so rows need no padding at GL's default pack alignment of 4.
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

}  // namespace ka
