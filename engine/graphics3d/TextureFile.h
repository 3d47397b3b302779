// One texture file (".tex") in memory: its header fields and its texels,
// unpacked, ready to hand to a GLTexture. The texels stay after the upload so
// that the owner can upload them again. Files may come from downloads: a file
// shorter than its header says, or whose packed stream does not inflate to
// exactly the texel array, loads nothing.
#pragma once

#include "engine/core/NoCopy.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ka {

class GLTexture;

class TextureFile : public NoCopy {
public:
    // Empty: format, width and height 0, no texels.
    TextureFile();
    ~TextureFile() override;

    // Reads the file at path (a full path; no search), replacing what the
    // object held. A file that cannot be read or fails the checks leaves the
    // object empty.
    void Load(std::string const& path);

    // Uploads the whole image to texture, width and height cut to their low
    // 16 bits. Format 0 files hold 8-bit RGBA and are uploaded as bytes. When
    // the texels are fewer than the texture's format reads (an unknown format,
    // or a texture format that does not match the file), the image is only
    // sized, without texels.
    void UpdateTexture(GLTexture& texture) const;

    std::uint32_t GetFormat() const { return m_uFormat; }
    std::uint32_t GetWidth() const { return m_uWidth; }
    std::uint32_t GetHeight() const { return m_uHeight; }
    // Null when nothing is loaded; an empty array (size 0) for an unknown format.
    std::uint8_t const* GetTexels() const { return m_pTexels.get(); }
    std::uint8_t* GetTexels() { return m_pTexels.get(); }
    // width x height x bytes per texel of the format.
    std::uint32_t GetTexelSize() const { return m_uTexelSize; }

private:
    void Clear();
    // Fills the texel array from the file bytes; false when they do not hold it.
    bool ReadTexels(std::uint8_t const* file, std::uint32_t fileSize, std::uint32_t packedSize);

    std::uint32_t m_uFormat;  // a PixelFormat code as the file gives it
    std::uint32_t m_uWidth;
    std::uint32_t m_uHeight;
    std::unique_ptr<std::uint8_t[]> m_pTexels;
    std::uint32_t m_uTexelSize;
};

}  // namespace ka
