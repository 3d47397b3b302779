// A playing animation's frame holder: before a frame draws, it makes the
// frame's tile data and texels available, and it keeps a cursor over the
// frame's layer blocks for the drawing loops and the exact hit test. Made by
// TileAnimData::GetNewFrameHolder; owned by its TileAnimation.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/graphics2d/AnimFile.h"
#include "engine/graphics2d/TexFile.h"

#include <cstdint>

namespace ka {

class GLTexture;
class TileAnimData;

// Must not outlive its data. Main thread only.
class TileAnimFrame : public NoCopy {
public:
    // Cursor indices when the frame has no layer blocks.
    static constexpr std::uint16_t kNoIndex = 0xFFFF;

    explicit TileAnimFrame(TileAnimData& data);
    ~TileAnimFrame() override;

    // Makes the frame current and resets the cursor; false when the frame
    // cannot be read, and nothing of it is drawn.
    virtual bool LoadFrame(std::uint16_t sequence, std::uint16_t frame) = 0;
    // Puts the current frame's image into the texture in use.
    virtual void UploadTextures() = 0;
    // The texture to draw the current frame with.
    virtual GLTexture* GetTexture() = 0;
    // Releases the per-frame texture; the base keeps everything.
    virtual void UnloadOffscreenResources();
    // Extent of one tile in normalised texture coordinates, less a quarter texel.
    virtual FixedPoint<long, 16u> GetTileUSize() const;
    virtual FixedPoint<long, 16u> GetTileVSize() const;

    TileAnimData& GetData() const { return m_Data; }
    // The sequence and frame entries last loaded; null before the first load.
    AnimFile::SequenceEntry const* GetSequenceEntry() const { return m_pSequenceEntry; }
    AnimFile::FrameEntry const* GetFrameEntry() const { return m_pFrameEntry; }

    // Cursor over the loaded frame's layer blocks, in drawing order.
    // Reset: to the first block, or cleared when the sequence has none.
    void ResetCursor();
    // Indices kNoIndex, no block.
    void ClearCursor();
    // To the next block; past the last one the frame is done.
    void NextLayer();
    bool IsFrameDone() const { return m_pLayer == nullptr; }
    std::uint16_t GetLayerIndex() const { return m_uLayerIndex; }
    std::uint16_t GetTileIndex() const { return m_uTileIndex; }
    // The current block (the frame must not be done).
    std::uint32_t GetLayerHash() const { return TexFile::LayerHash(m_pLayer); }
    std::uint32_t GetLayerTileCount() const { return TexFile::LayerTileCount(m_pLayer); }
    // tile must be below GetLayerTileCount().
    TexFile::TilePosition GetTilePosition(std::uint32_t tile) const
    {
        return TexFile::ReadTilePosition(m_pTilePositions, tile);
    }
    TexFile::TileTexCoord GetTileTexCoord(std::uint32_t tile) const
    {
        return TexFile::ReadTileTexCoord(m_pTileTexCoords, tile);
    }

protected:
    // Forgets the current frame (after a failed read has overwritten it).
    void ForgetFrame();

    TileAnimData& m_Data;
    std::uint8_t const* m_pTileData;  // the frame's first layer block, checked to fit
    std::uint8_t const* m_pLayer;     // cursor: current layer block, null when done
    AnimFile::SequenceEntry const* m_pSequenceEntry;
    std::uint8_t const* m_pTilePositions;
    std::uint8_t const* m_pTileTexCoords;
    AnimFile::FrameEntry const* m_pFrameEntry;
    std::uint16_t m_uLayerIndex;
    std::uint16_t m_uTileIndex;
    FixedPoint<long, 16u> m_TileUSize;
    FixedPoint<long, 16u> m_TileVSize;
};

}  // namespace ka
