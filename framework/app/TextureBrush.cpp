/*
 * Builds a disc mesh in 16.16 fixed-point arrays, loads a pattern texture for it, and stamps it
 * with OpenGL ES fixed-function calls. PushBrushContext sets blending, client arrays, texture
 * binding and repeat wrapping once. DrawBrush then stamps at each position through both the
 * texture and modelview matrices, and PopBrushContext turns that state off again. The texture
 * matrix is offset by the stamp position divided by the pattern scale, which is how the pattern
 * moves with the stamp.
 */
#include "framework/app/TextureBrush.h"

#include "engine/graphics3d/TextureFile.h"
#include "framework/app/TextureFileImage.h"

#include <GLES/gl.h>

#include <string>

namespace kafw {

namespace {

using ka::Fixed;

// 1.0 in the 16.16 fixed format that GL_FIXED uses.
GLfixed const kOne = 0x10000;
int const kRimVertices = 32;
// cos of 0 to 90 degrees in steps of 11.25, 16.16 truncated.
std::int32_t const kQuarterCosines[9] = {65536, 64276, 60547, 54491, 46340, 36409, 25079, 12785, 0};
Fixed const kPatternScale(15);  // canvas pixels per pattern unit of the texture matrix

}  // namespace

TextureBrush::TextureBrush()
    : m_Texture(ka::TextureFormat::eRGBA), m_Radius(0), m_uVertexCount(0), m_uTriangleCount(0)
{
}

TextureBrush::~TextureBrush() = default;

void TextureBrush::SetTextureFromFile(char const* name)
{
    std::string path;
    if (name == nullptr || !FindTextureFile(name, path)) {
        return;
    }
    ka::TextureFile file;
    LoadTextureImage(path, file, m_Texture);
}

void TextureBrush::SetRoundBrush(Fixed radius)
{
    ResetImpl();
    m_uVertexCount = kRimVertices + 1;
    m_uTriangleCount = kRimVertices;
    // Zeroed arrays hold 33 vertices of three coordinates, 33 texture pairs and 32 triangles of
    // three indices; bytes suffice as indices because the largest index is 32.
    m_pVertices.reset(new std::int32_t[m_uVertexCount * 3]());
    m_pTexCoords.reset(new std::int32_t[m_uVertexCount * 2]());
    m_pIndices.reset(new std::uint8_t[m_uTriangleCount * 3]());
    for (int k = 0; k <= kRimVertices; ++k) {
        Fixed cosine(0);
        Fixed sine(0);
        // Only rim vertices get an angle; vertex 32 keeps (0, 0) and becomes the centre.
        if (k < kRimVertices) {
            // The table covers one quadrant, and each further quadrant rotates (cos, sin) by 90
            // degrees. E.g. k = 10 gives quadrant 1 and j = 2, so cosine = -b = -sin 22.5 and sine
            // = a = cos 22.5, which is the point at 112.5 degrees.
            int const quadrant = k / 8;
            int const j = k % 8;
            Fixed const a = Fixed::FromRaw(kQuarterCosines[j]);
            Fixed const b = Fixed::FromRaw(kQuarterCosines[8 - j]);
            Fixed const cosines[4] = {a, -b, -a, b};
            Fixed const sines[4] = {b, a, -b, -a};
            cosine = cosines[quadrant];
            sine = sines[quadrant];
        }
        m_pVertices[k * 3] = (cosine * radius).GetRaw();
        m_pVertices[k * 3 + 1] = (sine * radius).GetRaw();
        m_pVertices[k * 3 + 2] = 0;
        // Texture coordinates run from 0 to 2 across the disc with the centre at (1, 1), so before
        // the texture matrix the disc spans two repeats of the pattern.
        m_pTexCoords[k * 2] = (cosine + Fixed(1)).GetRaw();
        m_pTexCoords[k * 2 + 1] = (sine + Fixed(1)).GetRaw();
    }
    for (int k = 0; k < kRimVertices; ++k) {
        m_pIndices[k * 3] = static_cast<std::uint8_t>(k);
        // Each triangle joins rim vertex k, the next rim vertex (31 wraps to 0) and the centre,
        // 32.
        m_pIndices[k * 3 + 1] = static_cast<std::uint8_t>((k + 1) % kRimVertices);
        m_pIndices[k * 3 + 2] = static_cast<std::uint8_t>(kRimVertices);
    }
    // The radius is kept for the dirty rectangle each stamp reports.
    m_Radius = radius;
}

void TextureBrush::ResetImpl()
{
    // With the index array gone, DrawBrush still reports its rectangle but draws nothing.
    m_pVertices.reset();
    m_pTexCoords.reset();
    m_pIndices.reset();
    m_uVertexCount = 0;
    m_uTriangleCount = 0;
}

void TextureBrush::PushBrushContext()
{
    // The blend function is the caller's; the brush only switches blending.
    if (GetParameter(kAlpha).value == Fixed(1)) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
    }
    // Unbinding the buffer objects makes the pointers below client memory addresses rather than
    // buffer offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // These pointers refer to the current arrays, so SetRoundBrush or ResetImpl between push and
    // pop would replace what GL reads.
    glVertexPointer(3, GL_FIXED, 0, m_pVertices.get());
    glTexCoordPointer(2, GL_FIXED, 0, m_pTexCoords.get());
    glEnable(GL_TEXTURE_2D);
    m_Texture.Bind();
    // Repeat wrapping tiles the pattern for coordinates outside 0 to 1, which the disc's 0 to 2
    // range and the translation both produce.
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void TextureBrush::PopBrushContext()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    ka::GLTexture::UnBind();
}

void TextureBrush::DrawBrush(Fixed x, Fixed y)
{
    // Every parameter that is on is evaluated, in this order, so that the
    // generated ones advance; colour and frame are not applied by this kind.
    Fixed const scale = IsOn(kScale) ? GetScale() : Fixed(0);
    Fixed const rotation = IsOn(kRotation) ? GetRotation() : Fixed(0);
    Fixed const alpha = IsOn(kAlpha) ? GetAlpha() : Fixed(0);
    if (IsOn(kColour)) {
        GetColor();
    }
    if (IsOn(kFrame)) {
        GetFrame();
    }

    // The dirty rectangle is the unscaled disc bounds around the stamp.
    m_ExitRect = ka::Rectangle(x - m_Radius, y - m_Radius, x + m_Radius, y + m_Radius);
    Invalidate(m_ExitRect);
    if (m_pIndices == nullptr) {
        return;
    }
    glColor4x(kOne, kOne, kOne, alpha.GetRaw());

    GLfixed const depth = GetDepth().GetRaw();
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    // The pattern offset is the position over 15; e.g. a stamp at x = 30 shifts the pattern by 2
    // units. Depth is passed as z in both matrices.
    glTranslatex((x / kPatternScale).GetRaw(), (y / kPatternScale).GetRaw(), depth);
    if (IsOn(kScale)) {
        glScalex(scale.GetRaw(), scale.GetRaw(), kOne);
    }
    if (IsOn(kRotation)) {
        glRotatex(rotation.GetRaw(), 0, 0, kOne);
    }
    // The modelview gets only translation and scale, so rotation turns the pattern inside the disc
    // rather than the mesh.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatex(x.GetRaw(), y.GetRaw(), depth);
    if (IsOn(kScale)) {
        glScalex(scale.GetRaw(), scale.GetRaw(), kOne);
    }
    // Draws 32 triangles (96 indices) for the round brush. The modelview is popped before the
    // texture matrix, and modelview mode is left current.
    glDrawElements(GL_TRIANGLES, m_uTriangleCount * 3, GL_UNSIGNED_BYTE, m_pIndices.get());
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace kafw
