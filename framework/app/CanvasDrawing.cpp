// The canvas's drawing operations, issued inside a paint section: each draws
// into the frame buffer over the canvas's picture and marks what it touched.
#include "framework/app/Canvas.h"

#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/AnimationStamp.h"

#include <GLES/gl.h>

#include <algorithm>

namespace kafw {

namespace {

using ka::Fixed;

// 1.0 in 16.16 fixed point, used as the z of drawn vertices and as a unit axis and scale.
GLfixed const kOne = 0x10000;
Fixed const kRootHalf = Fixed::FromRaw(0xB4FD);       // about the square root of 1/2
Fixed const kDegreesPerRadian = Fixed::FromRaw(0x394BBB);  // 57.2958

void SetVertices(GLfixed const* positions)
{
    // Client arrays are read from memory only while no buffer object is bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // A brush or animation drawn in the same section may have switched it off.
    glEnableClientState(GL_VERTEX_ARRAY);
    // Three tightly packed fixed-point coordinates a vertex; the array must outlive the draw call
    // that follows.
    glVertexPointer(3, GL_FIXED, 0, positions);
}

void SetColour(ka::Vector3 const& colour, Fixed alpha)
{
    // The alpha goes to GL with the colour, so blending reads it as the source alpha.
    glColor4x(colour.x.GetRaw(), colour.y.GetRaw(), colour.z.GetRaw(), alpha.GetRaw());
}

}  // namespace

void Canvas::BeginBlend(Fixed alpha, bool replace)
{
    if (alpha == Fixed(1)) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // With replace, the destination factor is zero and the texel becomes colour times alpha;
    // otherwise it blends over, so black at alpha 0.5 over white gives 0.5 grey.
    glBlendFunc(GL_SRC_ALPHA, replace ? GL_ZERO : GL_ONE_MINUS_SRC_ALPHA);
}

void Canvas::EndBlend()
{
    glDisable(GL_BLEND);
}

void Canvas::Mark(Fixed x1, Fixed y1, Fixed x2, Fixed y2)
{
    // Invalidate records the touched area for the render target, and the stale flag makes the next
    // CaptureBuffer read back.
    m_RenderTarget.Invalidate(ka::Rectangle(x1, y1, x2, y2));
    m_bMirrorStale = true;
}

void Canvas::Clear(ka::Vector3 const& colour, Fixed alpha)
{
    GLfixed const w = Fixed(m_pCurrentTexture->GetWidth()).GetRaw();
    GLfixed const h = Fixed(m_pCurrentTexture->GetHeight()).GetRaw();
    // Covers the whole texture, not only the mirror-sized corner: (0,0), (0,h), (w,h) and (w,0) at
    // z 1, as two triangles.
    GLfixed const positions[12] = {0, 0, kOne, 0, h, kOne, w, h, kOne, w, 0, kOne};
    GLubyte const indices[6] = {0, 1, 2, 0, 2, 3};

    bool const blended = alpha != Fixed(1);
    if (blended) {
        // Writes the alpha as given instead of blending with it.
        glEnable(GL_BLEND);
        // Source factor one and destination factor zero store colour and alpha as given, so
        // clearing at alpha 0.5 stores 0.5 instead of mixing.
        glBlendFunc(GL_ONE, GL_ZERO);
    } else {
        glDisable(GL_BLEND);
    }
    SetColour(colour, alpha);
    SetVertices(positions);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, indices);
    if (blended) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    EndBlend();
    // Inclusive bounds over the whole texture; for example, 512 wide gives 0 to 511.
    Mark(Fixed(0), Fixed(0), Fixed(m_pCurrentTexture->GetWidth() - 1), Fixed(m_pCurrentTexture->GetHeight() - 1));
}

void Canvas::DrawPoint(ka::Vector3 const& position, Fixed size, ka::Vector3 const& colour, Fixed alpha,
                       bool replace)
{
    GLfixed const positions[3] = {position.x.GetRaw(), position.y.GetRaw(), kOne};
    BeginBlend(alpha, replace);
    SetColour(colour, alpha);
    glPointSizex(size.GetRaw());
    SetVertices(positions);
    glDrawArrays(GL_POINTS, 0, 1);
    EndBlend();
    // Marks size on each side of the point, which is more than the half-size a GL point of that
    // size extends.
    Mark(position.x - size, position.y - size, position.x + size, position.y + size);
}

void Canvas::DrawSolidTriangle(ka::Vector3 const& a, ka::Vector3 const& b, ka::Vector3 const& c,
                               ka::Vector3 const& colour, Fixed alpha, bool replace)
{
    GLfixed const positions[9] = {a.x.GetRaw(), a.y.GetRaw(), a.z.GetRaw(), b.x.GetRaw(), b.y.GetRaw(),
                                  b.z.GetRaw(), c.x.GetRaw(), c.y.GetRaw(), c.z.GetRaw()};
    GLubyte const indices[3] = {0, 1, 2};
    BeginBlend(alpha, replace);
    SetColour(colour, alpha);
    SetVertices(positions);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_BYTE, indices);
    EndBlend();
    Fixed const one(1);
    // The triangle's bounding box, grown by one on every side so edge pixels are included.
    Mark(std::min({a.x, b.x, c.x}) - one, std::min({a.y, b.y, c.y}) - one, std::max({a.x, b.x, c.x}) + one,
         std::max({a.y, b.y, c.y}) + one);
}

void Canvas::DrawLine(ka::Vector3 const& from, ka::Vector3 const& to, Fixed width, ka::Vector3 const& colour,
                      Fixed alpha, bool replace)
{
    DrawLineMesh(from, to, width, nullptr, colour, alpha, replace);
}

void Canvas::DrawTexturedLine(ka::Vector3 const& from, ka::Vector3 const& to, Fixed width,
                              ka::GLTexture const& texture, Fixed alpha, bool replace)
{
    // A texture without an image has no pattern to uncover.
    if (texture.GetWidth() == 0 || texture.GetHeight() == 0) {
        return;
    }
    DrawLineMesh(from, to, width, &texture, ka::Vector3(Fixed(1), Fixed(1), Fixed(1)), alpha, replace);
}

void Canvas::DrawTexturedLine(ka::Vector3 const& from, ka::Vector3 const& to, Fixed width, Fixed alpha,
                              bool replace)
{
    // Uses the canvas's m_DrawTexture; while it has no image, the line draws nothing.
    DrawTexturedLine(from, to, width, m_DrawTexture, alpha, replace);
}

void Canvas::DrawLineMesh(ka::Vector3 const& from, ka::Vector3 const& to, Fixed width, ka::GLTexture const* texture,
                          ka::Vector3 const& colour, Fixed alpha, bool replace)
{
    // Half the width is the cap radius, and d places the octagon's diagonal corners; for example,
    // width 8 gives r 4 and d about 2.83.
    Fixed const r = Fixed::FromRaw(width.GetRaw() / 2);
    Fixed const d = r * kRootHalf;
    Fixed const length = ka::Vector3(to.x - from.x, to.y - from.y, to.z - from.z).magnitude();
    Fixed const angle = ka::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;

    // The far end cap (0 to 4), the near end cap (5 to 9) and the body between.
    Fixed const corners[10][2] = {{length, r},  {length + d, d}, {length + r, 0}, {length + d, -d}, {length, -r},
                                  {0, -r},      {-d, -d},        {-r, 0},         {-d, d},          {0, r}};
    // Vertices are built along +x from the origin, then placed by the model-view translate and
    // rotate below.
    GLfixed positions[30];
    GLfixed texcoords[20];
    for (int i = 0; i < 10; ++i) {
        positions[i * 3] = corners[i][0].GetRaw();
        positions[i * 3 + 1] = corners[i][1].GetRaw();
        positions[i * 3 + 2] = from.z.GetRaw();
        if (texture != nullptr) {
            // Texture coordinates are the corner positions in texture units, so one texel of the
            // pattern covers one canvas unit before the texture matrix moves it.
            texcoords[i * 2] = (corners[i][0] / Fixed(texture->GetWidth())).GetRaw();
            texcoords[i * 2 + 1] = (corners[i][1] / Fixed(texture->GetHeight())).GetRaw();
        }
    }
    // Eight triangles: three fan the far cap from vertex 0, two make the body 0-4-5-9, and three
    // fan the near cap.
    GLubyte const indices[24] = {0, 1, 2, 2, 3, 4, 0, 2, 4, 0, 4, 5, 0, 5, 9, 5, 7, 9, 5, 6, 7, 7, 8, 9};

    BeginBlend(alpha, replace);
    SetColour(colour, alpha);
    SetVertices(positions);
    if (texture != nullptr) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_TEXTURE_2D);
        texture->Bind();
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexCoordPointer(2, GL_FIXED, 0, texcoords);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        // The texture matrix repeats the vertex placement in texture units (rotate, then translate
        // by from) and then flips t, so each vertex samples the pattern at its canvas position and
        // the pattern does not turn with the line.
        glScalex(kOne, -kOne, kOne);
        glTranslatex((from.x / Fixed(texture->GetWidth())).GetRaw(), (from.y / Fixed(texture->GetHeight())).GetRaw(),
                     0);
        glRotatex(angle.GetRaw(), 0, 0, kOne);
    }
    // The texture branch left the texture stack current, so the mode goes back to model-view
    // before pushing.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatex(from.x.GetRaw(), from.y.GetRaw(), 0);
    glRotatex(angle.GetRaw(), 0, 0, kOne);
    // The pushed model-view is popped right after the draw, restoring the section's identity.
    glDrawElements(GL_TRIANGLES, 24, GL_UNSIGNED_BYTE, indices);
    glPopMatrix();
    if (texture != nullptr) {
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        // Leaves no texture bound and texturing off for the operations that follow.
        ka::GLTexture::UnBind();
    }
    EndBlend();

    // Both end points' bounds grown by the full width, which covers caps of radius width / 2.
    Mark(std::min(from.x, to.x) - width, std::min(from.y, to.y) - width, std::max(from.x, to.x) + width,
         std::max(from.y, to.y) + width);
}

void Canvas::DrawAnimation(ka::Vector3 const& position, ka::TileAnimation* animation, Fixed /*alpha*/)
{
    if (animation == nullptr) {
        return;
    }
    // Saved and restored at the end, so stamping leaves the animation's own position unchanged.
    ka::Vector3 const home = animation->GetPosition();
    animation->SetPosition(position);
    DrawAnimationStamp(*animation);
    // The animation's draw switches the client arrays off; the section keeps
    // the vertex array on for the operations after it.
    glEnableClientState(GL_VERTEX_ARRAY);
    // Marks the animation's bounds while it is still at the stamped position.
    m_RenderTarget.Invalidate(animation->GetRect(ka::AnimInfo::kBoundsRect, -1, ka::AnimInfo::kCurrentSequence));
    m_bMirrorStale = true;
    animation->SetPosition(home);
}

}  // namespace kafw
