/*
 * Sets up the canvas's two textures and its CPU mirror, brackets paint sections, keeps the
 * one-step undo, and moves pixels between the mirror and the current texture. Undo swaps the
 * texture pointers instead of copying, so CacheUndo must run before a change for Undo to bring the
 * old picture back. The mirror is refreshed lazily: drawing and Undo set m_bMirrorStale, and
 * CaptureBuffer reads back only while it is set. Every render-target use goes through
 * BindTargetOverScreen and ReleaseTarget, which save and restore the GL matrices and viewport.
 */
#include "framework/app/Canvas.h"

#include "engine/graphics2d/FrameBufferCopy.h"
#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kafw {

namespace {

ka::Fixed const kScreenNear = ka::Fixed(0);
ka::Fixed const kScreenFar = ka::Fixed(-1000);

bool HasMirrorFormat(ka::PixelFormat::ePixelFormat format)
{
    return format == ka::PixelFormat::eRGBA8888 || format == ka::PixelFormat::eRGBA4444 ||
           format == ka::PixelFormat::eRGB565;
}

}  // namespace

Canvas::Canvas(ka::PixelFormat::ePixelFormat pixelFormat, ka::TextureFormat::eTextureFormat textureFormat)
    : m_ePixelFormat(pixelFormat),
      m_eTextureFormat(textureFormat),
      m_RenderTarget(0),
      m_TextureA(textureFormat),
      m_TextureB(textureFormat),
      m_pCurrentTexture(&m_TextureA),
      m_pUndoTexture(&m_TextureB),
      m_uWidth(0),
      m_uHeight(0),
      m_DrawTexture(textureFormat),
      m_bMirrorStale(false),
      m_SavedViewport{0, 0, 0, 0}
{
}

Canvas::~Canvas() = default;

void Canvas::Initialize(std::uint16_t width, std::uint16_t height)
{
    m_TextureA.Allocate();
    m_TextureB.Allocate();

    ka::Screen const* const screen = ka::ScreenManager::Get();
    std::uint32_t const screenWidth = screen != nullptr ? screen->GetVirtualWidth() : 0u;
    std::uint32_t const screenHeight = screen != nullptr ? screen->GetVirtualHeight() : 0u;
    // The mirror is clamped to the screen's virtual size, and with no screen both dimensions
    // become 0; for example, a 600x400 request on a 480x320 screen gives a 480x320 mirror.
    m_uWidth = static_cast<std::uint16_t>(std::min<std::uint32_t>(screenWidth, width));
    m_uHeight = static_cast<std::uint16_t>(std::min<std::uint32_t>(screenHeight, height));

    m_pMirror.reset();
    if (HasMirrorFormat(m_ePixelFormat)) {
        std::uint32_t const pixels = static_cast<std::uint32_t>(m_uWidth) * m_uHeight;
        // Four bytes a pixel for every format, because CaptureBuffer reads RGBA bytes into it
        // before packing; the trailing () zero-fills it.
        m_pMirror.reset(new std::uint8_t[static_cast<std::size_t>(pixels) * 4u]());
        // Opaque black; format 3 is all zero already.
        std::uint32_t const black = m_ePixelFormat == ka::PixelFormat::eRGBA8888 ? 0x000000FFu
                                    : m_ePixelFormat == ka::PixelFormat::eRGBA4444 ? 0x000Fu
                                                                                   : 0u;
        for (std::uint32_t i = 0; i < pixels && black != 0; ++i) {
            WritePixel(i, black);
        }
    }

    // Textures are rounded up from the unclamped request, so they can be larger than the mirror;
    // for example, 480x320 gives 512x512.
    std::uint16_t const textureWidth = static_cast<std::uint16_t>(ka::RoundUpToPowerOfTwo(width));
    std::uint16_t const textureHeight = static_cast<std::uint16_t>(ka::RoundUpToPowerOfTwo(height));
    m_TextureA.Update(textureWidth, textureHeight, UploadFormat(), nullptr);
    m_TextureB.Update(textureWidth, textureHeight, UploadFormat(), nullptr);
    // SendBuffer fills only the mirror-sized corner from texel (0, 0), and without a mirror it
    // returns without uploading.
    SendBuffer(&m_TextureA);
    SendBuffer(&m_TextureB);

    m_pCurrentTexture = &m_TextureA;
    m_pUndoTexture = &m_TextureB;
    m_bMirrorStale = false;
}

void Canvas::BeginPaint()
{
    // The current texture is bound, then the target; the projection then gives one unit per texel
    // and the viewport covers the whole texture, so drawing coordinates are texels.
    m_pCurrentTexture->Bind();
    BindTargetOverScreen();
    glEnableClientState(GL_VERTEX_ARRAY);

    GLfixed const width = ka::Fixed(m_pCurrentTexture->GetWidth()).GetRaw();
    GLfixed const height = ka::Fixed(m_pCurrentTexture->GetHeight()).GetRaw();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Near 0 and far -1000 take in the z of 1 at which CanvasDrawing places its vertices.
    glOrthox(0, width, 0, height, 0, ka::Fixed(-1000).GetRaw());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, m_pCurrentTexture->GetWidth(), m_pCurrentTexture->GetHeight());
}

void Canvas::EndPaint()
{
    glDisableClientState(GL_VERTEX_ARRAY);
    // Pops the matrices and restores the viewport that BeginPaint's BindTargetOverScreen saved.
    ReleaseTarget();
}

void Canvas::EnterScreenSpace()
{
    // Only one viewport is saved, so Enter and Leave must pair and must not nest.
    glGetIntegerv(GL_VIEWPORT, m_SavedViewport);
    ka::Screen const* const screen = ka::ScreenManager::Get();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // Without a screen, the pushed projection and the viewport stay as they were.
    if (screen != nullptr) {
        ka::ApplyOrthographicProjection(screen, kScreenNear, kScreenFar);
        glViewport(0, 0, screen->GetDeviceWidth(), screen->GetDeviceHeight());
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void Canvas::LeaveScreenSpace()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glViewport(m_SavedViewport[0], m_SavedViewport[1], m_SavedViewport[2], m_SavedViewport[3]);
}

void Canvas::BindTargetOverScreen()
{
    EnterScreenSpace();
    m_RenderTarget.Bind(m_pCurrentTexture, false);
}

void Canvas::ReleaseTarget()
{
    LeaveScreenSpace();
    m_RenderTarget.UnBind();
    // Also unbinds the texture that BeginPaint bound, so nothing stays bound after a section.
    ka::GLTexture::UnBind();
}

void Canvas::CacheUndo()
{
    EnterScreenSpace();
    // Overwrites the undo picture, so only the most recently cached state can be restored.
    ka::CopyTexture(*m_pCurrentTexture, *m_pUndoTexture);
    LeaveScreenSpace();
}

void Canvas::Undo()
{
    // Only the pointers swap; the mirror still shows the other picture, so it is marked stale.
    std::swap(m_pCurrentTexture, m_pUndoTexture);
    m_bMirrorStale = true;
}

void Canvas::CaptureBuffer()
{
    // No read-back when nothing was drawn since the last capture, or when the format has no
    // mirror.
    if (!m_bMirrorStale || m_pMirror == nullptr) {
        return;
    }
    BindTargetOverScreen();
    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    // Alignment 1 packs rows of any width tightly into the mirror; the previous setting is put
    // back afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_uWidth, m_uHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_pMirror.get());
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    ReleaseTarget();

    // Pixel i's four bytes lie at or after where its packed value goes, so
    // packing in place from the front never overwrites bytes still unread.
    std::uint32_t const pixels = static_cast<std::uint32_t>(m_uWidth) * m_uHeight;
    std::uint8_t const* const bytes = m_pMirror.get();
    for (std::uint32_t i = 0; i < pixels; ++i) {
        std::uint32_t const r = bytes[i * 4];
        std::uint32_t const g = bytes[i * 4 + 1];
        std::uint32_t const b = bytes[i * 4 + 2];
        std::uint32_t const a = bytes[i * 4 + 3];
        switch (m_ePixelFormat) {
        case ka::PixelFormat::eRGB565:
            // Each channel is scaled by truncation; for example, r 255, g 128, b 0 gives (31 <<
            // 11) | (31 << 5) | 0 = 0xFBE0.
            WritePixel(i, ((r * 31 / 255) << 11) | ((g * 63 / 255) << 5) | (b * 31 / 255));
            break;
        case ka::PixelFormat::eRGBA4444:
            // For example, r 255, g 0, b 0, a 255 gives 0xF00F.
            WritePixel(i, ((r * 15 / 255) << 12) | ((g * 15 / 255) << 8) | ((b * 15 / 255) << 4) | (a * 15 / 255));
            break;
        default:
            // Format 0 stores a 0xRRGGBBAA word in native order, which SendBuffer splits back into
            // bytes.
            WritePixel(i, (r << 24) | (g << 16) | (b << 8) | a);
            break;
        }
    }
    m_bMirrorStale = false;
}

void Canvas::SendBuffer(ka::GLTexture* texture)
{
    if (texture == nullptr || m_pMirror == nullptr || m_uWidth == 0 || m_uHeight == 0) {
        return;
    }
    std::uint8_t const* texels = m_pMirror.get();
    std::vector<std::uint8_t> bytes;
    if (m_ePixelFormat == ka::PixelFormat::eRGBA8888) {
        // GL reads RGBA bytes; the mirror holds 0xRRGGBBAA words.
        std::uint32_t const pixels = static_cast<std::uint32_t>(m_uWidth) * m_uHeight;
        bytes.resize(static_cast<std::size_t>(pixels) * 4u);
        for (std::uint32_t i = 0; i < pixels; ++i) {
            std::uint32_t const value = ReadPixel(i);
            // Taking the most significant byte first yields R, G, B, A bytes whatever the host
            // byte order.
            bytes[i * 4] = static_cast<std::uint8_t>(value >> 24);
            bytes[i * 4 + 1] = static_cast<std::uint8_t>(value >> 16);
            bytes[i * 4 + 2] = static_cast<std::uint8_t>(value >> 8);
            bytes[i * 4 + 3] = static_cast<std::uint8_t>(value);
        }
        texels = bytes.data();
    }
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // 16-bit formats upload straight from the mirror's first half in their own format.
    texture->UpdateSubRegion(0, 0, m_uWidth, m_uHeight, UploadFormat(), texels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
}

std::uint32_t Canvas::BytesPerPixel() const
{
    return m_ePixelFormat == ka::PixelFormat::eRGBA8888 ? 4u : 2u;
}

ka::PixelFormat::ePixelFormat Canvas::UploadFormat() const
{
    // Format 0 goes up as eByte4 because SendBuffer hands over RGBA bytes rather than packed
    // words.
    return m_ePixelFormat == ka::PixelFormat::eRGBA8888 ? ka::PixelFormat::eByte4 : m_ePixelFormat;
}

std::uint32_t Canvas::ReadPixel(std::uint32_t index) const
{
    if (BytesPerPixel() == 4u) {
        std::uint32_t value = 0;
        // memcpy avoids alignment requirements; the index is not range-checked, so callers must
        // keep it below width x height.
        std::memcpy(&value, m_pMirror.get() + index * 4u, sizeof value);
        return value;
    }
    std::uint16_t value = 0;
    std::memcpy(&value, m_pMirror.get() + index * 2u, sizeof value);
    return value;
}

void Canvas::WritePixel(std::uint32_t index, std::uint32_t value)
{
    if (BytesPerPixel() == 4u) {
        std::memcpy(m_pMirror.get() + index * 4u, &value, sizeof value);
        return;
    }
    std::uint16_t const narrow = static_cast<std::uint16_t>(value);
    std::memcpy(m_pMirror.get() + index * 2u, &narrow, sizeof narrow);
}

}  // namespace kafw
