// The canvas's files: its record, thumbnails, texture files loaded into it,
// and the picture filed in the device's gallery.
#include "framework/app/Canvas.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/BackupFile.h"
#include "engine/core/FileSystem.h"
#include "engine/core/LittleEndian.h"
#include "engine/graphics2d/FrameBufferCopy.h"
#include "framework/app/ColourFields.h"
#include "framework/app/TextureFileImage.h"
#include "platform/GalleryIO.h"

#include <GLES/gl.h>

#include <vector>

namespace kafw {

namespace {

// Thumbnail files hold two bytes per pixel, so only these two 16-bit formats are thumbnailed; for
// any other format SaveThumbnail writes no file and LoadThumbnail returns leaving the texture as
// it was.
bool IsThumbnailFormat(ka::PixelFormat::ePixelFormat format)
{
    return format == ka::PixelFormat::eRGBA4444 || format == ka::PixelFormat::eRGB565;
}

// The average of four 16-bit pixels, field by field (fields summed, shifted
// right by 2); a format-1 average leaves the alpha nibble 0.
std::uint16_t AveragePixels(std::uint32_t const (&p)[4], ka::PixelFormat::ePixelFormat format)
{
    struct Field {
        std::uint32_t shift;
        std::uint32_t mask;
    };
    // Each field is summed over the four pixels and then shifted, so four reds of 31, 31, 0 and 0
    // give 62 >> 2 = 15.
    Field const rgb565[3] = {{11, 0x1F}, {5, 0x3F}, {0, 0x1F}};
    Field const rgba4444[3] = {{12, 0xF}, {8, 0xF}, {4, 0xF}};
    Field const* const fields = format == ka::PixelFormat::eRGB565 ? rgb565 : rgba4444;
    std::uint32_t result = 0;
    for (int f = 0; f < 3; ++f) {
        std::uint32_t sum = 0;
        for (std::uint32_t value : p) {
            sum += (value >> fields[f].shift) & fields[f].mask;
        }
        // Four fields sum to at most four times the mask, so after the shift the average fits its
        // own field and cannot carry into the next.
        result |= (sum >> 2) << fields[f].shift;
    }
    return static_cast<std::uint16_t>(result);
}

}  // namespace

bool Canvas::Save(std::string const& path)
{
    // The mirror is brought up to date with the drawing first; with no mirror there is nothing to
    // write and Save returns false.
    CaptureBuffer();
    if (m_pMirror == nullptr) {
        return false;
    }
    // The record is width x height x 4 bytes whatever the pixel format: a 320 x 240 canvas writes
    // 307200 bytes.
    ka::BackupFile file(path, static_cast<std::uint32_t>(m_uWidth) * m_uHeight * 4u, m_pMirror.get());
    return file.Write();
}

bool Canvas::Load(std::string const& path)
{
    bool loaded = false;
    if (m_pMirror != nullptr) {
        ka::BackupFile file(path, static_cast<std::uint32_t>(m_uWidth) * m_uHeight * 4u, m_pMirror.get());
        loaded = file.Read();
    }
    if (!loaded) {
        ka::AutomationPrintf("Load file failed\n");
        return false;
    }
    // Both the current and the undo texture are sent the loaded mirror, so neither keeps the
    // picture from before the load.
    SendBuffer(m_pCurrentTexture);
    SendBuffer(m_pUndoTexture);
    // The mirror now holds the picture the textures show.
    m_bMirrorStale = false;
    ka::AutomationPrintf("Load file succeded\n");
    return true;
}

bool Canvas::IsSaved(std::string const& path)
{
    if (m_pMirror == nullptr) {
        return false;
    }
    // A scratch record: the check must not put the saved picture in the
    // mirror, where a later save or gallery image would take it for the one shown.
    std::uint32_t const size = static_cast<std::uint32_t>(m_uWidth) * m_uHeight * 4u;
    std::vector<std::uint8_t> scratch(size);
    ka::BackupFile file(path, size, scratch.data());
    // True means a record of this canvas's size could be read; its bytes are not compared with the
    // picture.
    return file.Read();
}

void Canvas::SaveThumbnail(std::string const& path)
{
    CaptureBuffer();
    if (m_pMirror != nullptr && IsThumbnailFormat(m_ePixelFormat)) {
        // The thumbnail is a quarter of the canvas each way, rounded down: a 320 x 240 canvas
        // gives 80 x 60 pixels and 9600 bytes.
        std::uint32_t const thumbWidth = m_uWidth / 4u;
        std::uint32_t const thumbHeight = m_uHeight / 4u;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(thumbWidth) * thumbHeight * 2u);
        for (std::uint32_t ty = 0; ty < thumbHeight; ++ty) {
            for (std::uint32_t tx = 0; tx < thumbWidth; ++tx) {
                // Each thumbnail pixel averages only the top-left 2 x 2 of its 4 x 4 block; for tx
                // = ty = 1 on a 320-wide canvas, corner is 4 + 1280 = 1284, the pixel at (4, 4).
                std::uint32_t const corner = 4u * tx + 4u * ty * m_uWidth;
                std::uint32_t const block[4] = {ReadPixel(corner), ReadPixel(corner + 1), ReadPixel(corner + m_uWidth),
                                                ReadPixel(corner + m_uWidth + 1)};
                std::uint16_t const average = AveragePixels(block, m_ePixelFormat);
                // Low byte first, the order LoadThumbnail reads back with LittleEndian::ReadU16.
                bytes[(tx + ty * thumbWidth) * 2u] = static_cast<std::uint8_t>(average & 0xFFu);
                bytes[(tx + ty * thumbWidth) * 2u + 1u] = static_cast<std::uint8_t>(average >> 8);
            }
        }
        FILE* const file = ka::FileSystem::FileOpen(path, "w");
        if (file == nullptr) {
            ka::AutomationPrintf("Canvas::SaveThumbnail() cannot open %s", path.c_str());
        } else {
            ka::FileSystem::FileWrite(bytes.data(), 1, static_cast<std::uint32_t>(bytes.size()), file);
            ka::FileSystem::FileClose(file);
        }
    }
    // Sent on every path, including when no file was written.
    SendBuffer(m_pCurrentTexture);
}

void Canvas::LoadThumbnail(std::string const& path, ka::GLTexture& texture)
{
    if (!IsThumbnailFormat(m_ePixelFormat)) {
        return;
    }
    std::uint16_t const thumbWidth = static_cast<std::uint16_t>(m_uWidth / 4u);
    std::uint16_t const thumbHeight = static_cast<std::uint16_t>(m_uHeight / 4u);
    FILE* const file = ka::FileSystem::FileOpen(path, "r");
    if (file == nullptr) {
        ka::AutomationPrintf("Canvas::LoadThumbnail() cannot open %s", path.c_str());
        return;
    }
    // A short file leaves the rest of the thumbnail 0.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(thumbWidth) * thumbHeight * 2u, 0);
    ka::FileSystem::FileRead(bytes.data(), 1, static_cast<std::uint32_t>(bytes.size()), file);
    ka::FileSystem::FileClose(file);

    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(thumbWidth) * thumbHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = ka::LittleEndian::ReadU16(&bytes[i * 2u]);
    }
    // The texture is sized to the next powers of two with no pixel data passed, so an 80 x 60
    // thumbnail sits in the top-left of a 128 x 64 texture.
    texture.Update(static_cast<std::uint16_t>(ka::RoundUpToPowerOfTwo(thumbWidth)),
                   static_cast<std::uint16_t>(ka::RoundUpToPowerOfTwo(thumbHeight)), m_ePixelFormat, nullptr);
    // A canvas under 4 pixels wide or high gives an empty thumbnail: the texture is still resized
    // but nothing is uploaded.
    if (pixels.empty()) {
        return;
    }
    // Rows of 2-byte pixels need not be 4-byte aligned (a 75-wide thumbnail has 150-byte rows), so
    // unpacking is set to 2 for this upload and the previous setting restored after it.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    texture.UpdateSubRegion(0, 0, thumbWidth, thumbHeight, m_ePixelFormat, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
}

void Canvas::LoadFile(std::string const& name)
{
    // LoadFile and SetDrawTexture differ only in whether a found file is logged; both ignore the
    // result.
    LoadTextureFile(name, false);
}

void Canvas::SetDrawTexture(std::string const& name)
{
    LoadTextureFile(name, true);
}

bool Canvas::LoadTextureFile(std::string const& name, bool announce)
{
    std::string path;
    if (!FindTextureFile(name, path)) {
        return false;
    }
    if (announce) {
        ka::AutomationPrintf("Texture found: %s.tex\n", name.c_str());
    }
    // A file that fails its checks loads nothing; the picture stays.
    return LoadTextureImage(path, m_LoadedFile, *m_pCurrentTexture);
}

bool Canvas::SaveToGallery(bool flag)
{
    // Without a mirror the image is 0 x 0 and a null data pointer goes to the gallery.
    std::uint32_t const width = m_pMirror != nullptr ? m_uWidth : 0u;
    std::uint32_t const height = m_pMirror != nullptr ? m_uHeight : 0u;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3u);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // GetBufferColor runs CaptureBuffer and the bounds checks for every pixel.
            ka::Vector3 const colour = GetBufferColor(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
            std::uint8_t* const pixel = &rgb[(x + width * y) * 3u];
            // A channel of 0.5 (raw 32768) gives 32768 x 255 >> 16 = 127.
            pixel[0] = static_cast<std::uint8_t>(ChannelToField(colour.x, 255));
            pixel[1] = static_cast<std::uint8_t>(ChannelToField(colour.y, 255));
            pixel[2] = static_cast<std::uint8_t>(ChannelToField(colour.z, 255));
        }
    }
    tMediaInfo info = {};
    info.width = width;
    info.height = height;
    info.pitch = width * 3u;
    info.data = rgb.empty() ? nullptr : rgb.data();
    info.format = CGalleryIO::kMediaFormatRGB888;
    CGalleryIO gallery;
    Glib::ustring const path = gallery.SaveFile(info, CGalleryIO::kContentTypePicture, "", flag);
    if (path.empty()) {
        ka::AutomationPrintf("Canvas::SaveToGallery() failed");
        return false;
    }
    ka::AutomationPrintf("Canvas::SaveToGallery() path:%s", path.c_str());
    return true;
}

}  // namespace kafw
