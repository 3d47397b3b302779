/*
 * Frame holder for animations whose frames share one texture. The constructor derives each tile's
 * texture-coordinate extent from the shared texture's size. LoadFrame only points the cursor at
 * the frame's layer inside the data, and the texture is always the data's own, so nothing is
 * uploaded per frame.
 */
#include "engine/graphics2d/VRAMAnimFrame.h"

#include "engine/graphics2d/TileAnimData.h"

namespace ka {

VRAMAnimFrame::VRAMAnimFrame(TileAnimData& data) : TileAnimFrame(data)
{
    AnimFile::Header const& header = data.GetHeader();
    // A zero texture dimension would divide by zero, so the tile sizes are left as the base
    // constructor set them.
    if (header.m_uTextureWidth != 0 && header.m_uTextureHeight != 0) {
        FixedPoint<long, 16u> const quarter = FixedPoint<long, 16u>::FromRaw(0x4000);
        // A tile spans its size less a quarter texel, over the texture size, which keeps sampling
        // inside the tile: a 32-texel tile in a 256-texel texture gives 31.75 / 256, about 0.124.
        m_TileUSize = (FixedPoint<long, 16u>(data.GetTileWidth()) - quarter) / FixedPoint<long, 16u>(header.m_uTextureWidth);
        m_TileVSize = (FixedPoint<long, 16u>(data.GetTileHeight()) - quarter) / FixedPoint<long, 16u>(header.m_uTextureHeight);
    }
}

VRAMAnimFrame::~VRAMAnimFrame() = default;

bool VRAMAnimFrame::LoadFrame(std::uint16_t sequence, std::uint16_t frame)
{
    AnimFile::FrameEntry const* const entry = m_Data.GetFrameEntry(sequence, frame);
    if (entry == nullptr) {
        return false;
    }
    m_pSequenceEntry = m_Data.GetSequenceEntry(sequence);
    m_pFrameEntry = entry;
    // The data checked every frame's layer blocks against its texels at load.
    m_pTileData = m_Data.GetFrameLayer(sequence, frame);
    ResetCursor();
    // The frame and cursor are set in either case; the result reports only whether the data's
    // texture is ready.
    return m_Data.IsVRAMReady();
}

void VRAMAnimFrame::UploadTextures()
{
}

GLTexture* VRAMAnimFrame::GetTexture()
{
    return &m_Data.GetSharedTexture();
}

}  // namespace ka
