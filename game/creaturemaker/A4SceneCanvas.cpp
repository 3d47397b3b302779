// The creature maker's face canvas: the photo drawn on the creature every
// frame, and the picture of the whole creature composed for the gallery.
#include "game/creaturemaker/A4Scene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Rectangle.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"

#include <GLES/gl.h>

#include <algorithm>

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

const std::int64_t kPixelsPerSecond = 100;
// The face: this rectangle of the face canvas, drawn this far left of its place.
const std::uint32_t kFaceX = 132;
// Together these select texels 132 to 188 across and 41 to 119 down.
const std::uint32_t kFaceY = 41;
const std::uint32_t kFaceWidth = 56;
const std::uint32_t kFaceHeight = 78;
const Fixed kFaceOffset(3);
// Draw uses the first depth while a photo is on the face and the second otherwise.
const std::uint32_t kPhotoFaceDepth = 95;
const std::uint32_t kWhiteFaceDepth = 200;
// The small screen's layout lies this far right and down of the wide one's.
const Fixed kSmallLayoutX(80);
const Fixed kSmallLayoutY(16);
const Fixed kGalleryBackgroundDepth(19);
// Draw treats a mapping exactly this wide as the small screen.
const int kSmallMappingWidth = 320;

// Returns the screen manager's mapping, or a default-constructed rectangle when there is no screen
// manager.
ka::Rectangle VirtualPixelMapping()
{
    ka::Rectangle mapping;
    if (ka::ScreenManager::Get() != nullptr) {
        ka::ScreenManager::Get()->GetVirtualPixelMapping(mapping);
    }
    return mapping;
}

// The texture coordinate of a texel edge.
GLfixed TexelEdge(std::uint32_t texel, std::uint32_t size)
{
    return size == 0 ? 0 : static_cast<GLfixed>((static_cast<std::int64_t>(texel) << 16) / size);
}

// Six vertices of two-component fixed-point client arrays as triangles (by
// indices when given) under the texture, opaque white, blended, with the
// model-view matrix the identity translated to (x, y, z); then 2D texturing
// and both arrays off and the texture unbound. Blending stays on.
void DrawTranslated(ka::GLTexture& texture, GLfixed x, GLfixed y, GLfixed z, GLfixed const* positions,
                    GLfixed const* texcoords, GLubyte const* indices)
{
    texture.Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    GLfixed const one = Fixed(1).GetRaw();
    glColor4x(one, one, one, one);
    glMatrixMode(GL_MODELVIEW);
    // The matrix is pushed here and popped after the draw, so the caller's model-view matrix comes
    // back.
    glPushMatrix();
    glLoadIdentity();
    glTranslatex(x, y, z);
    // With no buffers bound, the pointers below are read as client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glVertexPointer(2, GL_FIXED, 0, positions);
    glTexCoordPointer(2, GL_FIXED, 0, texcoords);
    if (indices != nullptr) {
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, indices);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    ka::GLTexture::UnBind();
}

}  // namespace

// Draws the face before the world, both under a pushed orthographic projection with depth testing
// on, so their depths decide which covers which. The projection is restored before the overlays,
// so they draw under the caller's projection.
void A4Scene::Draw(kafw::ActivityView& view)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    ka::ApplyOrthographicProjection(&view, Fixed(0), Fixed(-1000));
    ka::Rectangle const mapping = VirtualPixelMapping();
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

    ka::Camera& camera = m_view.GetCamera();
    Fixed const cameraOffset = camera.GetPosition().x - camera.GetAbsolutePosition().x;
    // This is rewritten every frame, so DrawMonsterToCanvas sees the x of the last frame drawn.
    m_vFacePosition.x = cameraOffset;
    std::uint32_t const depth = m_bTookPicture ? kPhotoFaceDepth : kWhiteFaceDepth;
    // On the small screen the face is drawn at its own place and the world is moved by (-80, -16).
    // On the wide screen the world stays put and the face is moved by (+80, +16). Either way the
    // two keep the same relation to each other.
    bool const small = (mapping.right - mapping.left) == Fixed(kSmallMappingWidth);
    if (small) {
        CanvasDraw(&m_canvas, m_rQuiverOffset - kFaceOffset + cameraOffset, m_vFacePosition.y, depth, kFaceX, kFaceY,
                   kFaceWidth, kFaceHeight);
    } else {
        CanvasDraw(&m_canvas, m_rQuiverOffset + kSmallLayoutX - kFaceOffset + cameraOffset,
                   m_vFacePosition.y + kSmallLayoutY, depth, kFaceX, kFaceY, kFaceWidth, kFaceHeight);
    }
    // The face's matrix is dropped, and the world starts again from the identity plus the camera
    // alone.
    glPopMatrix();
    glPushMatrix();
    glLoadIdentity();
    camera.Apply();
    if (small) {
        glTranslatex(-kSmallLayoutX.GetRaw(), -kSmallLayoutY.GetRaw(), 0);
    }
    // The engine is told the screen area before it draws.
    m_animEngine.m_ScreenRect = mapping;
    m_animEngine.Draw();
    m_physicsEngine.Draw();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    m_overlayAnimEngine.Draw();
}

// The vertices lie at the texel coordinates themselves, so the translation maps texel to screen:
// the face's texel (132, 41) lands at (x + 132, y + 41). The two triangles (x0,y0)(x0,y1)(x1,y0)
// and (x1,y0)(x1,y1)(x0,y1) cover the rectangle. A null canvas or texture draws nothing.
void A4Scene::CanvasDraw(kafw::Canvas* canvas, Fixed x, Fixed y, std::uint32_t depth, std::uint32_t sx,
                         std::uint32_t sy, std::uint32_t width, std::uint32_t height)
{
    ka::GLTexture* const texture = canvas != nullptr ? canvas->GetTexture() : nullptr;
    if (texture == nullptr) {
        return;
    }
    std::uint32_t const tw = texture->GetWidth();
    std::uint32_t const th = texture->GetHeight();
    GLfixed const x0 = Fixed(static_cast<int>(sx)).GetRaw();
    GLfixed const y0 = Fixed(static_cast<int>(sy)).GetRaw();
    GLfixed const x1 = Fixed(static_cast<int>(sx + width)).GetRaw();
    GLfixed const y1 = Fixed(static_cast<int>(sy + height)).GetRaw();
    GLfixed const u0 = TexelEdge(sx, tw);
    GLfixed const v0 = TexelEdge(sy, th);
    GLfixed const u1 = TexelEdge(sx + width, tw);
    GLfixed const v1 = TexelEdge(sy + height, th);
    GLfixed const positions[12] = {x0, y0, x0, y1, x1, y0, x1, y0, x1, y1, x0, y1};
    GLfixed const texcoords[12] = {u0, v0, u0, v1, u1, v0, u1, v0, u1, v1, u0, v1};
    DrawTranslated(*texture, x.GetRaw(), y.GetRaw(), Fixed(static_cast<int>(depth)).GetRaw(), positions, texcoords,
                   nullptr);
}

// Clears to opaque white, then draws the background, the face (only with a photo) and the parts.
// Each is shifted by minus the mapping's top-left corner, so screen positions become canvas
// positions.
void A4Scene::DrawMonsterToCanvas()
{
    m_galleryCanvas.BeginPaint();
    m_galleryCanvas.Clear(ka::Vector3(Fixed(1), Fixed(1), Fixed(1)), Fixed(1));
    ka::Rectangle const mapping = VirtualPixelMapping();
    m_galleryCanvas.DrawAnimation(ka::Vector3(-mapping.left, -mapping.top, kGalleryBackgroundDepth), m_pBackground,
                                  Fixed(1));
    ka::AutomationPrintf("Took Picture: %d\n", m_bTookPicture ? 1 : 0);
    if (m_bTookPicture) {
        // The branch is chosen by m_bWideScreen rather than by the mapping width as in Draw. The
        // wide branch adds the same (80, 16) layout shift.
        if (m_bWideScreen) {
            CanvasDraw(&m_canvas, m_vFacePosition.x + kSmallLayoutX - kFaceOffset, m_vFacePosition.y + kSmallLayoutY,
                       kPhotoFaceDepth, kFaceX, kFaceY, kFaceWidth, kFaceHeight);
        } else {
            CanvasDraw(&m_canvas, m_vFacePosition.x - kFaceOffset, m_vFacePosition.y, kPhotoFaceDepth, kFaceX, kFaceY,
                       kFaceWidth, kFaceHeight);
        }
    }
    // Body, Mouth, Claw, Eye: the list holds Mouth, Claw, Eye, Body.
    std::size_t const order[] = {3, 0, 1, 2};
    for (std::size_t index : order) {
        // A missing index or part is skipped, so a shorter list still draws.
        partButton* const part = index < m_partButtons.size() ? m_partButtons[index] : nullptr;
        if (part == nullptr || part->m_pAnim == nullptr) {
            continue;
        }
        ka::Vector3 const at = part->m_pAnim->GetPosition();
        // Parts keep their own depth.
        m_galleryCanvas.DrawAnimation(ka::Vector3(at.x - mapping.left, at.y - mapping.top, at.z), part->m_pAnim,
                                      Fixed(1));
    }
    m_galleryCanvas.EndPaint();
}

void A4Scene::SlideCanvasUp(Fixed amount)
{
    // Only y moves here, since Draw rewrites x every frame. The scaling from seconds to pixels
    // matches SlidePartUp: raw 32768 (0.5 s) moves the face 50 pixels up.
    m_vFacePosition.y -= Fixed::FromRaw(static_cast<Fixed::RawType>(amount.GetRaw() * kPixelsPerSecond));
}

// Draws only the gallery texture, but the face texture is required too because its size gives the
// quad's width and height. Depth testing is switched on and left on.
void A4Scene::CanvasToGalleryDraw(int x, int y, int z, Fixed scale)
{
    ka::GLTexture* const gallery = m_galleryCanvas.GetTexture();
    ka::GLTexture* const face = m_canvas.GetTexture();
    if (gallery == nullptr || face == nullptr) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    // The corners are made once, so the scale of any later call has no effect.
    if (!m_bGalleryCornersMade) {
        // Both canvases have the same size; the face canvas's texture gives it.
        GLfixed const width = (Fixed(static_cast<int>(face->GetWidth())) * scale).GetRaw();
        GLfixed const height = (Fixed(static_cast<int>(face->GetHeight())) * scale).GetRaw();
        // The corners run in the order (0,0), (0,h), (w,h), (w,0). The indices make triangles
        // 0-1-3 and 3-1-2, and the texture coordinates map corner 0 to (0,0) and corner 2 to
        // (1,1).
        GLfixed const corners[8] = {0, 0, 0, height, width, height, width, 0};
        std::copy(corners, corners + 8, m_galleryCorners);
        m_bGalleryCornersMade = true;
    }
    GLfixed const one = Fixed(1).GetRaw();
    GLfixed const texcoords[8] = {0, 0, 0, one, one, one, one, 0};
    GLubyte const indices[6] = {0, 1, 3, 3, 1, 2};
    DrawTranslated(*gallery, Fixed(x).GetRaw(), Fixed(y).GetRaw(), Fixed(z).GetRaw(), m_galleryCorners, texcoords,
                   indices);
}

}  // namespace game
