// Frame holder of an animation whose frames carry their own textures
// (storage mode 0): it reads the frame's block from the texel file (inflating
// packed blocks), checks that the tile data and image fit it, and uploads the
// image into its own texture. A block shared with the frame before is not
// read again, and the frame shown already is neither read nor uploaded.
#pragma once

#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/TileAnimFrame.h"

#include <cstdint>
#include <vector>

namespace ka {

class CartAnimFrame : public TileAnimFrame {
public:
    // Buffers at the sizes the data's header announces; its own texture
    // allocated, or the data's shared texture with the shared-texture option.
    explicit CartAnimFrame(TileAnimData& data);
    ~CartAnimFrame() override;

    bool LoadFrame(std::uint16_t sequence, std::uint16_t frame) override;
    // Nothing without a current frame or with an empty image; an image of the
    // texture's size replaces its texels in place.
    void UploadTextures() override;
    GLTexture* GetTexture() override;
    // Forgets the current frame, so that it is read and uploaded again, and
    // frees its own texture.
    void UnloadOffscreenResources() override;
    // Brings the frame's block into the unpack buffer (sets the block and its
    // unpacked size); false, with a debug line, when it is larger than the
    // header allows, lies outside the file, is cut short or does not inflate.
    virtual bool LoadToBuffer(std::uint16_t sequence, std::uint16_t frame);

protected:
    // Prints a failure once per frame entry, so a broken frame shown for many
    // frames does not flood the debug output.
    void ReportFailure(AnimFile::FrameEntry const* entry, char const* reason);
    bool CheckStoredSize(AnimFile::FrameEntry const& entry);
    // Inflates size bytes into the unpack buffer.
    bool Inflate(AnimFile::FrameEntry const& entry, std::uint8_t const* packed, std::uint32_t size);

    bool m_bUsesSharedTexture;
    std::vector<std::uint8_t> m_UnpackAllocation;
    std::uint8_t* m_pUnpackBuffer;    // first 16-byte boundary of the allocation
    std::uint32_t m_uUnpackCapacity;  // the header's largest unpacked size
    std::uint8_t const* m_pBlock;     // the current block: the unpack buffer, or texels in place
    std::uint32_t m_uUnpackedSize;    // of the current block
    std::vector<std::uint8_t> m_ReadBuffer;
    GLTexture* m_pTexture;  // in use: its own or the data's shared texture
    GLTexture m_OwnTexture;
    std::uint8_t const* m_pImage;  // the current frame's image in the block
    AnimFile::FrameEntry const* m_pFailedEntry;  // reported already
};

}  // namespace ka
